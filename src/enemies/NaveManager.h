#pragma once
// The life of an enemy ship: it takes the player's shots, dies once, pays, drops gems and returns to its
// pool.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class CreatorManager;
class GameController;
namespace gs {
class TextMesh;
}

// On every enemy ship, whatever its type. Children: 0 the model, 1 the explosion, 2 the arrival portal.
class NaveManager : public gs::Component {
    GS_COMPONENT(NaveManager, gs::Component)
  public:
    int Vida = 7;
    int Puntos = 5;
    gs::Ref<gs::TextMesh> TextMesh;
    float TimeCongelado = 3.5f;
    int vida1 = 7;
    gs::Ref<CreatorManager> NaveCreatorManager;
    gs::Ref<::GameController> GameController;
    // The drag of the body each life's set-up gives the ship: a ship the whirlpool pulled slows back to its
    // own pace once out of it, instead of coasting into the walls.
    float arrastre = 0;

    // One kill event per ship type, raised in hordes levels; subscribers stay across ships.
    using nave1 = gs::Event<>;
    using nave2 = gs::Event<>;
    using nave3 = gs::Event<>;
    using nave4 = gs::Event<>;
    using nave5 = gs::Event<>;
    static inline nave1 N1;
    static inline nave2 N2;
    static inline nave3 N3;
    static inline nave4 N4;
    static inline nave5 N5;

    void DestruccionOnTriger();
    // Back to the pool.
    void Destruir();
    void DontMove(float id);
    void Move();
    void Avisar();
    void createNave();
    void prueba();

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

  private:
    void showChild(int index, bool on);
    void disableCollider();
    bool killed_ = false;  // a ship pays, drops and counts once per life
};
