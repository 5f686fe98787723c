#pragma once
// The main menu's template: the first screen the screen manager opens, "MenuPrincipal".

#include "platform/core/Template.h"

namespace ui {

// The game's title, play, the shop, the leaderboard and the maker's page, a notice line, and the pilot's
// rank at the bottom left.
gs::TemplateRef menuPrincipalTemplate();

}  // namespace ui
