#pragma once
// The life of a boss body: the player's shots wear it down, every few hits the boss is told to defend, and
// the last hit pays the boss's points and tells the boss it is dead.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace gs {
class Collider;
}
class BalaManager;

// On the body (the object the player's shots hit). `Padre` carries the boss's behaviour: it hears
// "ActivarDefensa" and "DestoyComandante".
class ComandanteManager : public gs::Component {
    GS_COMPONENT(ComandanteManager, gs::Component)
  public:
    gs::Ref<gs::GameObject> Padre;
    float y = 2;  // the height the body is put at on the floor when shown
    float Vida = 100;
    int Puntuacion = 1000;
    int ContadorDisparos = 10;  // accepted hits between two defences
    int CotadorDisparosContador = 0;
    bool setLife = true;  // while clear, shots pass unnoticed
    float ActualLife = 0;
    bool DEFENSA = false;  // the boss is defending: shots do nothing and show nothing
    bool murio = false;
    int defencesSent = 0;  // "ActivarDefensa" messages sent, for the run's report
    // Set where other hit zones pass their hits here too (boss 7's tips): a shot then counts once in its
    // flight, however many of the zones it crosses.
    bool oneHitAShot = false;

    // One hit by the shot `col`, past the checks of the body's own contact; "onShoot" also reaches it.
    void onShoot(gs::Collider* col);
    void Pruebas();
    void Desactivar();

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void awake() override;
    void onEnable() override;

  private:
    // Whether this flight of the shot has been taken already; if not, it is from now on.
    bool takenBefore(BalaManager& shot);

    struct Taken {
        gs::Ref<BalaManager> shot;
        uint32_t flight = 0;
    };
    std::vector<Taken> taken_;
};

// Counts boss 2's hits toward its defence: each accepted shot is reported to `padre` as "contar".
class AuxDenfensa : public gs::Component {
    GS_COMPONENT(AuxDenfensa, gs::Component)
  public:
    gs::Ref<gs::GameObject> padre;
    bool contar = true;

    void onTriggerEnter(gs::Collider& other) override;
};

// Switches the whole boss (`CmdPadre`) off when the part it sits on is switched off, except while the game
// is shutting down.
class AsistenteDestructorComandante : public gs::Component {
    GS_COMPONENT(AsistenteDestructorComandante, gs::Component)
  public:
    gs::Ref<gs::GameObject> CmdPadre;
    bool quit = false;

  protected:
    void onApplicationQuit() override { quit = true; }
    void onDisable() override;
};
