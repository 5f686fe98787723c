#pragma once
// The boss templates, one per boss level's tens: a root that moves and stages the entrance and the death,
// a body the shots hit, and the portal, explosion and weapons around them.

#include "platform/core/Template.h"

namespace scene {

// Boss 1, the rammer of level 10. Root "Jefe1": the agent and the entry and death staging. Child "Cuerpo"
// (tag "Boss"): its renderer and trigger, life, hit flash, mesh build-up and behaviour, with its outlines
// and the shock wave "Onda" (tag "Boss") under it. Further children of the root: "Portal" and "Explosion".
gs::TemplateRef boss1Template();
// Boss 2, the weaver of level 20. Root "Jefe2": the agent, the entry and death staging, its sweeps and
// the animator that leans the body into their turns, the muzzle "Boca" with the charge "Carga", the beam's
// glow "Juntos" and the beam "Rayo". Child "Cuerpo" (tag "Boss"): renderer, trigger, life, the hit counter
// for its defence, the hit flash, and the lens "Lente" the beam needs. Further children: "Llegada",
// "Portal" and "Explosion".
gs::TemplateRef boss2Template();
// Boss 3, the swarm of level 30. Root "Jefe3": the squad's manager, with the appearance and merge sparks
// "Particulas", the explosions "Explosion" (a commander's) and "Estallido" (a clone's), and the first
// commander "comandante3", inactive: a root with its agent over its body "Cuerpo" (tag "Boss": renderer,
// trigger, life, hit flash, build-up and behaviour). The manager makes the clones from cloneTemplate and
// the merged commanders from copies of the first, all under the root.
gs::TemplateRef boss3Template();
// A clone of boss 3: root "Clone", inactive, with its agent over its body "Cuerpo" (tag "Boss"), drawn as
// the commander's and scaled down by the commander that buds it.
gs::TemplateRef boss3CloneTemplate();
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
// Boss 7, the roamer of level 70. Root "Jefe7": the agent, the end of the fight (Comandante7_Manager), the
// body's arrival, the beam emitters "Emisor0" to "Emisor4" (each with its "Rayo"), the arrival's flare
// "Aparicion" and "Explosion". Child "Cuerpo" (tag "Boss"): renderer, trigger, life, hit flash, build-up and
// behaviour, with its four prongs "Punta" (untagged hit zones at their tips) and the trails "Estela0" and
// "Estela1" under it.
gs::TemplateRef boss7Template();

}  // namespace scene
