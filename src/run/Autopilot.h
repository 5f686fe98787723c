#pragma once
// The autopilot: plays the ship for headless runs, demos and end-to-end tests.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "game/SceneLinks.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

class Movement3;
namespace gs {
class GameObject;
}

// Each frame the autopilot tries a fan of stick directions, flies each one a second ahead against where the
// enemy ships are heading (a sweeper's flight is worked out step by step), and takes the one that stays clear
// of them and of the sweepers' rows while keeping a shooting distance from its target and catching the gems.
// It aims where its shots meet the nearest ship not yet covered by the shots in flight (a boss's body too,
// while it can be hurt), keeps well clear of every part of a boss and of a whirlpool's centre (reckoning
// with its pull), and leaves the firing to the automatic fire. It draws no random numbers, so for a seed a
// run is always the same.
class Autopilot : public gs::InputSource {
  public:
    bool sample(glm::vec2& move, glm::vec2& aim) override;

    // An enemy ship as the autopilot sees it: where it is, how fast it moves, and whether shots can hit it
    // now (a ship arriving or teleporting cannot be hit, but it soon can hit the player).
    struct Enemy {
        glm::vec2 pos{0, 0};
        glm::vec2 vel{0, 0};
        bool hittable = true;
        // Hits it still takes after the shots already flying at it have landed.
        int health = 1;
        // Where it will be at each sample of the look-ahead (kSteps * kSub of them), when that is known
        // better than by its speed.
        std::vector<glm::vec2> path;
        // A sweeper flies its whole row (or column) from wall to wall: this is the row's direction.
        glm::vec2 sweepAxis{0, 0};
        // A boss's part is big, and may grow (a shock wave spreading): its reach from `pos` now, and how
        // fast that reach grows a second.
        float radius = 0;
        float growth = 0;
        bool boss = false;
    };
    struct Gem {
        glm::vec2 pos{0, 0};
        glm::vec2 vel{0, 0};
    };
    // Everything one choice of stick depends on.
    struct Situation {
        glm::vec2 ship{0, 0};
        glm::vec2 shipVel{0, 0};
        std::vector<Enemy> enemies;
        std::vector<Gem> gems;    // gems still floating, not yet pulled in
        glm::vec2 heading{0, 1};  // where the guns point now
        bool shielded = false;    // the spawn shield holds for a while yet: ships touching it die
        // A whirlpool in play: its centre swallows the ship, and within its reach it pulls the ship toward
        // the centre by `pull` times the distance each second.
        struct Vortex {
            glm::vec2 centre{0, 0};
            float reach = 0;  // 0: no whirlpool
            float pull = 0;
        } vortex;
    };

    // Tuning.
    float shipSpeed = 30;       // the ship's top speed
    float response = 8;         // how fast (per second) the ship's velocity follows the stick
    float shotSpeed = 95;       // the speed of the ship's shots
    float standOff = 17;        // the distance kept from the target: shots land, its gems reach the ship
    float gemReach = 25;        // gems this close fly to the ship
    float gemWeight = 3;        // how much a gem out of reach counts against a choice, per unit
    float safeDistance = 5;     // nearer than this to a ship is a collision
    float dangerDistance = 14;  // ships nearer than this weigh on the choice
    static constexpr int kSteps = 10;        // steps of the look-ahead
    static constexpr int kStepsPerLook = 3;  // physics steps between two looks
    static constexpr int kSub = 5;           // samples of a known path within each step
    float lookAhead = 1.0f;                  // seconds each candidate is flown ahead
    float sweepBand = 7;                     // half the width of a sweeper's row kept clear
    glm::vec2 bounds{175, 75};               // where the ship is stopped
    float wallMargin = 12;                   // the band along the bounds the ship avoids
    float bossStandOff = 42;                 // the distance kept from a boss being shot: it lunges when hit
    float bossClear = 34;                    // nearer than this to any part of a boss weighs on every choice
    float vortexClear = 30;  // nearer than this to a whirlpool's centre weighs on every choice
    // A candidate's cost stops adding up once it passes the best so far: every term is non-negative, so
    // it could not win. Off only to check that the choices are the same without it.
    bool cutCandidates = true;

    // The stick for a situation (exposed for tests); `target` is the ship to keep in range, if any.
    glm::vec2 steer(const Situation& s, const Enemy* target) const;
    // The ship to shoot: of those that can be hit and are not yet covered by shots in flight, the one
    // soonest reached (near, and little to turn); else null.
    static const Enemy* pickTarget(const Situation& s);
    // Which enemy a shot at `pos` flying at `vel` will hit, if any (an index into `enemies`, or -1).
    static int shotTarget(glm::vec2 pos, glm::vec2 vel, const std::vector<Enemy>& enemies);
    // The unit direction to fire so a shot from `ship` meets `target` as it moves.
    glm::vec2 lead(glm::vec2 ship, const Enemy& target) const;

  private:
    // The gems a look weighs, nearest first: prepare() and cost() must agree on it.
    static constexpr size_t kMaxGems = 32;
    struct Track {
        glm::vec2 pos{0, 0};
        glm::vec2 vel{0, 0};
        float radius = 0;
    };
    // The tracks of the things seen at the last look, by object. A look builds its own set from the last
    // one's, in storage kept from look to look, so a look allocates nothing once the crowd stops growing.
    class Tracks {
      public:
        // The track `g` carries into this look: the last look's, if it saw `g` (`known`), else a new one.
        Track& carry(const gs::GameObject* g, bool& known);
        // This look's tracks replace the last look's.
        void endLook();

      private:
        using Entry = std::pair<const gs::GameObject*, Track>;
        std::vector<Entry> last_;  // sorted by object, for a binary search
        std::vector<Entry> next_;
    };
    // Adds every active part tagged "Boss": its body (to be shot while it can be hurt), and whatever else
    // of it kills on contact.
    void observeBosses(Situation& s, float dt);
    // Adds the bonus targets standing and the mystic stone, if one is out.
    void observePickups(Situation& s);
    // What the autopilot sees this frame, into `situation_`; `dt` is the simulated time since the last look.
    const Situation& observe(const gs::GameObject& player, float dt);
    // Moves a track to `p`, its speed from the last position if it had one.
    static void follow(Track& tr, glm::vec2 p, bool known, float dt);
    // Fills in a sweeper's row and, while it flies, its path over the look-ahead.
    void predictSweep(const Movement3& m, Enemy& e) const;
    // The cost of flying the stick `stick` from the situation; lower is better.
    // `near` holds the enemies that can come within dangerDistance during the look-ahead; the others cannot
    // weigh on the step-by-step danger, whatever the stick.
    struct Reach {
        const Enemy* enemy;
        glm::vec2 centre;  // a circle holding its whole look-ahead path
        float radius;
        // How far each step's samples stray from where the step begins.
        std::array<float, kSteps> stepRadius{};
    };
    // What every candidate of one look reads alike, worked out once for the look.
    struct Look {
        std::vector<glm::vec2> gemAt;   // gem i at the end of step k (1 to kSteps): [(k - 1) * gems + i]
        std::vector<glm::vec2> gemEnd;  // each gem at the end of the look-ahead
        std::vector<glm::vec2> crowd;   // each enemy at the end of the look-ahead
        const Enemy* coming = nullptr;  // with no target: the nearest ship not a boss
    };
    void prepare(const Situation& s, Look& look) const;
    // Stops, with a cost not less than `bound`, as soon as its cost reaches `bound`.
    float cost(const Situation& s, const std::vector<Reach>& near, const Look& look, const Enemy* target,
               glm::vec2 stick, float bound) const;
    // Fills `near` with the enemies that can weigh on some stick.
    void reachable(const Situation& s, std::vector<Reach>& near) const;

    Tracks tracks_;
    Tracks gemTracks_;
    // Kept from look to look with their storage: the last situation, the sweepers' path buffers it frees,
    // and the reachable enemies of the last choice.
    Situation situation_;
    std::vector<std::vector<glm::vec2>> sparePaths_;
    mutable std::vector<Reach> near_;
    mutable Look look_;
    Track shipTrack_;
    bool haveShip_ = false;
    int64_t lastStep_ = -1;
    float shieldSince_ = -1;                      // when the current shield came up; -1 while there is none
    glm::vec2 move_{0, 0}, decidedAim_{0, 0};     // the last choice, kept until something moves
    gs::TaggedObject player_{links::kPlayerTag};  // the ship, held between frames
    gs::TaggedObject vortex_{"Remolino"};         // the whirlpool, while one shows
    bool decided_ = false;
    glm::vec2 aim_{0, 1};  // the last aim given
};
