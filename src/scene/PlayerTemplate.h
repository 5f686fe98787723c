#pragma once
// The player ship's template and the shot template of each of the seven weapons.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Template.h"

namespace gs {
class GameObject;
}
class poolCreator;

namespace scene {

// Weapon 0 to 6's shape on the play plane as its shots fly, `scale` times as large: the loadout shows the
// same shape larger.
std::vector<glm::vec2> weaponOutline(int weapon, float scale = 1);

// Weapon 0 to 6's shot: tag "Shoot", a trigger sphere, a body, the visible part, a trail and a hit burst.
gs::TemplateRef shotTemplate(int weapon);

// The ship "Player", inactive as built: the hull (child "Hull", with the muzzles, the volley fan and the
// two side guns), the shot pool "ShootController", and the shield bubble "Shield".
gs::TemplateRef playerTemplate();

// The ship's bullet pools: the main one, then the side guns'.
std::vector<poolCreator*> playerShotPools(const gs::GameObject& ship);

}  // namespace scene
