/*
 * Steers the agent to `positionPlayer`, which lags behind the player at a distance and follows the
 * player's own position up close. Each physics step records where the player is; a far step also
 * schedules seguirPlayer `timeFollow` seconds ahead, and that call searches the record for the
 * point to head for. BeginMove draws the lag and stores a first sample before scheduling the first
 * look-up.
 */
#include "enemies/Movement4.h"

#include "enemies/MovementCommon.h"
#include "game/SceneLinks.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"

GS_METHODS(Movement4, GS_METHOD(BeginMove), GS_METHOD(seguirPlayer), GS_METHOD(Movement))

void Movement4::start() {
    // Until the first look-up or close approach replaces it, the ship heads for this random point.
    const float x = static_cast<float>(gs::gameRandom().range(-100, 100));
    const float z = static_cast<float>(gs::gameRandom().range(-100, 100));
    positionPlayer = {x, movement::kPlaneY, z};
}

void Movement4::getParameter() {
    gs::GameObject& ship = *gameObject();
    movement::beginSetUp(*this);
    move = false;
    Player = links::playerShip();
    movement::showPart(ship, movement::kExplosion, false);
    if (gs::NavAgent* a = movement::agent(*this)) {
        // Here the factors are the agent's values themselves, not multipliers of a draw as in
        // drawAgentTuning.
        a->speed = FactorVelocidad;
        a->acceleration = FactorAceleracion;
        a->angularSpeed = FactorVelocidadAngular;
    }
    movement::placeOnMesh(ship);
    // The previous life's lagged look-ups must not steer this one.
    cancelInvoke();
    historyCount_ = 0;
    ship.setActive(true);
    movement::scheduleBegin(*this);
}

void Movement4::BeginMove() {
    timeFollow = gs::gameRandom().range(1.0f, 2.5f);
    movement::setCollider(*gameObject(), true);
    if (gs::GameObject* p = links::playerShip()) recordPlayer(p->transform().position());
    invoke("seguirPlayer", timeFollow);
    movement::showPart(*gameObject(), movement::kPortal, false);
    move = true;
}

void Movement4::recordPlayer(const glm::vec3& p) {
    history_[historyNext_] = {gs::Time::micros(), p};
    historyNext_ = (historyNext_ + 1) % kHistory;
    if (historyCount_ < kHistory) ++historyCount_;
}

glm::vec3 Movement4::playerBack(const glm::vec3& fallback) const {
    if (historyCount_ == 0) return fallback;
    const int64_t wanted = gs::Time::micros() - static_cast<int64_t>(timeFollow * 1e6f);
    // The samples are in time order, oldest first: the newest one old enough is where the player stood
    // then; with none old enough, the oldest kept.
    const auto at = [this](size_t i) -> const Sample& {
        // Adding kHistory keeps the unsigned sum from going below zero: with next 3 and a full
        // 256, i 0 maps to slot 3, the oldest, due to be overwritten next.
        return history_[(historyNext_ + kHistory - historyCount_ + i) % kHistory];
    };
    size_t lo = 0, hi = historyCount_;  // the first sample newer than wanted lies in [lo, hi]
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (at(mid).micros <= wanted)
            lo = mid + 1;
        else
            hi = mid;
    }
    // For samples at 100, 200 and 300 and a wanted time of 250 the search ends at lo 2, so index
    // 1, the sample at 200, is returned.
    return at(lo == 0 ? 0 : lo - 1).position;
}

void Movement4::seguirPlayer() {
    move = true;
    gs::GameObject* p = links::playerShip();
    if (p) {
        const glm::vec3 now = p->transform().position();
        if (glm::distance(transform().position(), now) > distance) positionPlayer = playerBack(now);
        follow = true;
    }
    movement::showPart(*gameObject(), movement::kPortal, false);
}

void Movement4::fixedUpdate() {
    if (!Player || !move) return;
    if (gs::GameObject* p = links::playerShip()) {
        Player = p;
        recordPlayer(p->transform().position());
        if (gs::NavAgent* a = movement::agent(*this)) a->setDestination(positionPlayer);
    }
    const glm::vec3 target = Player->transform().position();
    if (glm::distance(transform().position(), target) > distance) {
        // With a lag of 1.5 s, a look-up scheduled at 10 s runs at 11.5 s and asks for the
        // position at 10 s.
        invoke("seguirPlayer", timeFollow);
        follow = false;
    } else {
        positionPlayer = target;
    }
}

void Movement4::Movement(float b) {
    movement::chaserMovement(*gameObject(), movement::agent(*this), Player.get(), move, b);
}

void Movement4::onDisable() {
    movement::setCollider(*gameObject(), false);
    move = false;
    follow = false;
}
