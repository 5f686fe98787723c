#pragma once
// One of the two side guns of the multi-shot item: two muzzles and a pool of its own.

#include <array>

#include "game/WeaponTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class poolCreator;

// While shown with a single-shot weapon (0 to 2 and 6) it fires both muzzles every `Tiempo` seconds of
// the weapon; with a volley weapon it only shows. `id` fans the muzzles outward.
class Disparos1 : public gs::Component {
    GS_COMPONENT(Disparos1, gs::Component)
  public:
    gs::Ref<gs::GameObject> pos1, pos2;
    gs::Ref<poolCreator> creator;
    float factor = 1;
    std::array<float, WeaponTable::kCount> Tiempo = WeaponTable::sideGunPeriods();
    int id = 1;

    void Disparar();
    void Disparar2();

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void fireFrom(const gs::Ref<gs::GameObject>& muzzle);
};

// True for the weapons that fire one shot at a time (0, 1, 2 and 6); the others fire volleys.
bool firesSingleShots(int weapon);
