#pragma once
// The won screen's template: the screen the screen manager opens when a level is won, "GameWonMenu".

#include "platform/core/Template.h"

namespace ui {

// Over a dark shade: the level's points, the rank badges now and next, the four bars, the missions won,
// return and next, and the (hidden) rank-up backdrop.
gs::TemplateRef gameWonMenuTemplate();

}  // namespace ui
