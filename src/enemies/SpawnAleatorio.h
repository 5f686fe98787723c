#pragma once
// The hordes director: waves with pre-waves, kill quotas per ship type, then the win.

#include <array>

#include "enemies/Spawn.h"
#include "platform/core/Event.h"
#include "platform/core/Saturating.h"

// A component added to the game controller's object at each hordes level; it ends the level itself.
class SpawnAleatorio : public Spawn {
    GS_COMPONENT(SpawnAleatorio, Spawn)
  public:
    SpawnAleatorio() = default;
    // A director set up at once, as SetValues does, for use on its own or before it joins an object.
    SpawnAleatorio(gs::GameObject* c, int porcent, int oleadas, int n1P, int n2P, int n3P, int n4P, int n5P,
                   int total);
    void SetValues(gs::GameObject* c, int porcent, int oleadas, int n1P, int n2P, int n3P, int n4P, int n5P,
                   int total);
    gs::Sequence spawnear();
    // The level is lost or quit: the waves stop and the director leaves. A second call does nothing more.
    void Perder();
    void StopSpawn();
    void dispose() override { Perder(); }

    void descontar1() { naves[0] = gs::saturatingSub(naves[0], 1); }
    void descontar2() { naves[1] = gs::saturatingSub(naves[1], 1); }
    void descontar3() { naves[2] = gs::saturatingSub(naves[2], 1); }
    void descontar4() { naves[3] = gs::saturatingSub(naves[3], 1); }
    void descontar5() { naves[4] = gs::saturatingSub(naves[4], 1); }
    void DestroyNave(int id);
    // The highest type whose quota is not 0, else 1.
    int maxnave() const;
    // `cantidad` ships of type `id`, or of the lowest type still owed when `id` is not.
    void AyudaSpawn(int id, int cantidad);
    void spawn(int id, int cantidad);
    int CantidadOleada(int oleada) const;
    int previoOleada(int oleada) const;
    void MaxPreOleada();
    void MaxInOleada();
    void Suscribirse();

    std::array<int, 5> naves{};  // kill quota per ship type; may go below 0
    int oleadas = 0;
    int oleadaAnterior = 1;  // the wave whose pre-wave comes next
    int restantes = 0;
    int total = 0;
    int maxOleada = 10;
    int maxPreOleada = 5;
    float initialTime = 0, FinalTime = 0, time = 0;

  private:
    // Everything of the set-up but the game controller and the queue.
    void setWaves(int oleadas, const std::array<int, 5>& shares, int total);
    int quotaLeft() const;
    gs::Sequence untilClear();
    gs::Sequence whileAbove(int limit);
    std::array<gs::Subscription, 6> subscriptions_;
};
