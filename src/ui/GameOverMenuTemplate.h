#pragma once
// The lost screen's template: the screen the screen manager opens when a level is lost, "GameOverMenu".

#include "platform/core/Template.h"

namespace ui {

// Over a dark shade: the title, restart, back to the level map, home, and the way to the crystal exchange
// with its (hidden) pop-up.
gs::TemplateRef gameOverMenuTemplate();

}  // namespace ui
