#pragma once
// The templates of the enemy ships "N1" to "N5" and of the gem pickup, each with its own neon look.

#include "platform/core/Template.h"

namespace scene {

// Ship type 1 to 5: the ship's life, its type's movement, a trigger capsule, an agent riding at flight
// height (all but the sweeper), and its children: 0 the model (with the materialise effect), 1 the
// explosion (which rings the grid and shows the level's points), 2 the arrival portal.
gs::TemplateRef shipTemplate(int type);
// A gem pickup: child 0 its visual, a trail on itself.
gs::TemplateRef gemTemplate();

}  // namespace scene
