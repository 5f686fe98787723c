#pragma once
// The in-play display's template: the screen the screen manager opens for play, "Juego".

#include "platform/core/Template.h"

namespace scene {

// Laid out on its own 1280x720 canvas: the two touch panels with their sticks (move on the left, aim and
// manual fire on the right), score, gems and lives, the star bar, the countdown, three item buttons, the
// mission banner, the pause button and the (hidden) pause panel.
gs::TemplateRef juegoTemplate();

}  // namespace scene
