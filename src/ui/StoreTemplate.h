#pragma once
// The shop's template: the screen the screen manager opens for the shop, "Store".

#include "platform/core/Template.h"

namespace scene {

// Laid out on the 1280x720 canvas: the page tabs and the gem counter along the top, the back button, and
// three pages: the weapons (carousel of previews, stat bars, price, rank needed), the items (a grid of
// nine, the shown item's details and price) and the lives.
gs::TemplateRef storeTemplate();

}  // namespace scene
