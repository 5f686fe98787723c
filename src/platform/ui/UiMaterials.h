#pragma once
// The shared materials UI widgets draw with: no depth test, so sibling order alone decides what is on top.

#include "platform/render/Material.h"

namespace gs {

const Material& uiImageMaterial();
const Material& uiTextMaterial();

}  // namespace gs
