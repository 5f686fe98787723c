#pragma once
// Shootable objects of the arena: the splitting orb, which circles where it was placed and splits into two
// counter-circling orbs when a layer-1 or layer-2 orb is shot, and the orbiting target, which runs an
// ellipse until it is shot and blinks out after 5 s.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

class ItemX2;

class ResistenciaItem : public gs::Component {
    GS_COMPONENT(ResistenciaItem, gs::Component)
  public:
    static constexpr float kRadius = 5, kSpeed = 5;

    int capa = 1;  // layer: 1 and 2 split, any other leaves play whole
    int vida = 4;
    gs::Ref<ItemX2> padre;
    gs::Ref<ResistenciaItem> hijo1, hijo2;
    float time_ = 0;
    float Direccion = 1;  // orbit sense
    glm::vec3 posInicial{0, 0, 0};

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void start() override;
    void update() override;
};

class RotationItem : public gs::Component {
    GS_COMPONENT(RotationItem, gs::Component)
  public:
    static constexpr float kHalfWidth = 12, kHalfDepth = 20, kSpeed = 2, kBlinkAfter = 5;

    float V = 0, t = 0;
    int vida = 4;
    float Deltatime = 0;
    float time_ = 0;
    int Direccion = 1;
    glm::vec3 posInicial{0, 0, 0};
    gs::Ref<gs::GameObject> mesh, particulas;
    bool murio = false;

    void parpadear();

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void onEnable() override;
    void start() override;
    void update() override;
};
