#pragma once
// Picks the shot template of the equipped weapon for the shot pool on the same object.

#include <array>

#include "game/WeaponTable.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

class poolCreator;

// Sits next to a poolCreator. When switched on it hands the pool the equipped weapon's template; when
// switched off while some of its shots are in flight, the pool is emptied.
class ChangeShoot : public gs::Component {
    GS_COMPONENT(ChangeShoot, gs::Component)
  public:
    int idArma = -1;                                           // the weapon whose template the pool makes
    std::array<gs::TemplateRef, WeaponTable::kCount> Shoot{};  // the shot template per weapon id

    // Weapon i's template from now on. A different weapon empties the pool first, so no copy of the old
    // weapon's shot is ever handed out again.
    void Cambiar(int i);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    poolCreator* pool() const;
};
