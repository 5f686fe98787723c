#pragma once
// The boss templates, one per boss level's tens: a root that moves and stages the entrance and the death,
// a body the shots hit, and the portal, explosion and weapons around them.

#include "platform/core/Template.h"

namespace scene {

// Boss 1, the rammer of level 10. Root "Jefe1": the agent and the entry and death staging. Child "Cuerpo"
// (tag "Boss"): its renderer and trigger, life, hit flash, mesh build-up and behaviour, with its outlines
// and the shock wave "Onda" (tag "Boss") under it. Further children of the root: "Portal" and "Explosion".
gs::TemplateRef boss1Template();
// Boss 4, the gunner of level 40. Root "Jefe4": the agent, the entry and death staging, its behaviour,
// the bullet pool "Balas" and the muzzles "Canon0" to "Canon4". Child "Cuerpo" (tag "Boss"): renderer,
// trigger, life, hit flash and mesh build-up, with the wave's reach "Alcance" and the wave "Onda" (tag
// "Boss") under it. Further children of the root: the defence's burst "Estallido", "Portal" and
// "Explosion".
gs::TemplateRef boss4Template();

// Boss 5, the sentry of level 50. Root "Jefe5": the agent, the corner round and the entry and death
// staging, the muzzles "Canon" ahead. Child "Cuerpo" (tag "Boss"): renderer, trigger, life and hit flash.
// Further children: "Portal" and "Explosion".
gs::TemplateRef boss5Template();
// Boss 6, the lancer of level 60, arranged as boss 5 with its eight muzzles "Canon" all round and a prong
// "Punta" at each side of the body.
gs::TemplateRef boss6Template();
// Boss 8, the twin lance of level 80, arranged as boss 6: its two beams "Rayo" at the tips of its twin
// hulls, each with its charge "Carga" and its flash "Destello" (both hidden until the beams come), and
// its volley's muzzles "Canon" ahead.
gs::TemplateRef boss8Template();
// Boss 9, the mine-runner of level 90. Root "Jefe9": the agent, the entry and death staging, the bullet
// pool "Balas" and the guns "Canon" all round. Child "Cuerpo" (tag "Boss"): renderer, trigger, both its
// lives, hit flash and behaviour, with its shield "Shield" (hidden until a defence raises it).
// Further children of the root: "Portal" and "Explosion".
gs::TemplateRef boss9Template();

}  // namespace scene
