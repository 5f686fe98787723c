#pragma once
// The mode menu's template: the screen the screen manager opens after the main menu's play, "MenuModoJuego".

#include "platform/core/Template.h"

namespace ui {

// Three cards, the level map, the current level at once and the endless level, each with its picture,
// name and help, and the back button.
gs::TemplateRef menuModoJuegoTemplate();

}  // namespace ui
