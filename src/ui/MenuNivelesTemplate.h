#pragma once
// The level map's template: the screen the screen manager opens to choose a level, "MenuNiveles".

#include "platform/core/Template.h"

namespace ui {

// Laid out on the 1280x720 canvas: the overview with the pilot's title and rank and a tab per batch, back
// and the way to the shop's items, the batch page with its level buttons, and the locked-batch pop-up.
gs::TemplateRef menuNivelesTemplate();

}  // namespace ui
