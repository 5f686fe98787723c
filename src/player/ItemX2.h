#pragma once
// A bonus target of the bonus grid: it opens as a portal, shows its body, and from the portal's close on
// it can be shot for gems, and kills the ship that touches it (its tag is "ItemX2").

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/Material.h"

namespace gs {
class Light;
class MeshRenderer;
class ParticleSystem;
class SphereCollider;
class SpriteRenderer;
}  // namespace gs

class ItemX2 : public gs::Component {
    GS_COMPONENT(ItemX2, gs::Component)
  public:
    static constexpr const char* kTag = "ItemX2";

    bool golpe = false;  // already hit
    gs::Ref<gs::ParticleSystem> Explotion;
    gs::Ref<gs::Light> luz;
    gs::Ref<gs::GameObject> portal;
    std::vector<gs::Ref<gs::SpriteRenderer>> sprites;
    gs::Ref<gs::GameObject> particulas;  // the break
    gs::Ref<gs::MeshRenderer> render;
    gs::Ref<gs::GameObject> item;  // the body
    float t1 = 0.4f, t2 = 0.9f;    // seconds until the body shows and until the portal closes
    std::vector<gs::Color> colores1, Organizacion;
    std::vector<gs::MaterialRef> colores;
    gs::MaterialRef Actual;

    // Shot, or broken by the grid: drops 1 to 3 gems and goes 0.5 s later.
    void Destroy();
    void SetColors(int c);
    // Fades the target out without gems.
    void desaparecer();

    void AparecerItem();
    void DesaparecerProtal();
    void destruir();

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void onEnable() override;

  private:
    void apagar();
    void setCollider(bool on);
};
