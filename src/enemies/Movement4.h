#pragma once
// Enemy ship type 4: stalks the player ship a little behind the times.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace gs {
class NavAgent;
}

// The stalker: from afar it heads for where the player ship was `timeFollow` seconds earlier; within
// `distance` it heads straight for the player.
class Movement4 : public gs::Component {
    GS_COMPONENT(Movement4, gs::Component)
  public:
    float distance = 5;
    float FactorVelocidad = 1;
    float FactorAceleracion = 1;
    float FactorVelocidadAngular = 1;
    bool follow = false;
    bool move = false;
    gs::Ref<gs::GameObject> Player;
    glm::vec3 positionPlayer{0, 0, 0};
    gs::Ref<gs::NavAgent> navmesh;
    float timeFollow = 0;

    // The creation run's set-up of a new life: the agent tuned from the factors, motion in 2 s.
    void getParameter();
    void BeginMove();
    // Takes the player's position from `timeFollow` seconds ago as the point to head for, unless the
    // player is already close.
    void seguirPlayer();
    // -1 stops the ship, another non-zero t shakes it for t seconds and stops it, 0 resumes the stalk.
    void Movement(float b);

  protected:
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

  private:
    void recordPlayer(const glm::vec3& p);
    // Where the player stood `timeFollow` seconds before now, as far back as the record goes.
    glm::vec3 playerBack(const glm::vec3& fallback) const;

    // A record of the player's positions, one a physics step, long enough for the longest lag.
    struct Sample {
        int64_t micros = 0;
        glm::vec3 position{0};
    };
    static constexpr size_t kHistory = 256;
    std::array<Sample, kHistory> history_{};
    size_t historyNext_ = 0;
    size_t historyCount_ = 0;
};
