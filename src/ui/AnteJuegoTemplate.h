#pragma once
// The loadout's template: the screen the screen manager opens between the level map and play, "AnteJuego".

#include "platform/core/Template.h"

namespace ui {

// The level's mission title, the weapon carousel's frame between its arrows, the current missions, the
// three item slots with their arrows, the two ways into the shop, back and play.
gs::TemplateRef anteJuegoTemplate();

}  // namespace ui
