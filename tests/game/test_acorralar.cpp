// The cornered detector on the real scene: enemy ships and walls closing every way out of the ship, a ship
// touching it, and the emergency item the game controller gives for it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/poolCreator.h"
#include "game/Acorralar.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameSceneFixture.h"

namespace gs::test {
namespace {

// The ship fires all the while along its heading (+z): ahead of it stands a wall, never an enemy ship, so
// no blocker is shot down before the touch.
class Cornered : public GameSceneTest {
  protected:
    void SetUp() override {
        store.setInt("Vidas", 5);
        loadGame();
        startQuietLevel(3);
        // Play has run past the first rescue's wait, and the ship's spawn shield is down.
        seconds(GameController::kEmergencyGap + 1);
    }
    static void put(GameObject* o, glm::vec3 p) {
        o->transform().setPosition(p);
        if (auto* body = o->getComponent<Rigidbody>()) body->setPosition(p);
    }
    // An enemy ship from its pool, its entry done as far as its hit collider goes but not yet sent on its
    // way, so it stands where it is put.
    GameObject* newShip() {
        GameObject* s = gc()->manager->navesInvasoras[2]->getComponent<poolCreator>()->getObject();
        s->setActive(true);
        s->getComponent<Collider>()->setEnabled(true);
        return s;
    }
    // The ship at `at`, enemy ships 8 units out along the detector's directions `shut`, then one more ship
    // brought in to touch the detector but not the hull: what the game controller placed, if anything.
    GameObject* corner(glm::vec3 at, const std::vector<int>& shut) {
        while (blockers.size() < shut.size()) blockers.push_back(newShip());
        if (!toucher) toucher = newShip();
        put(toucher, {0, 2, -60});
        const auto placeAll = [&] {
            put(gc()->Player.get(), at);
            for (size_t k = 0; k < blockers.size(); ++k)
                put(blockers[k],
                    k < shut.size()
                        ? at + 8.0f * glm::normalize(Acorralar::kDirections[shut[k]]) + glm::vec3(0, 2, 0)
                        : glm::vec3(-100, 2, -60 + 5.0f * static_cast<float>(k)));
        };
        const size_t before = world->findAllWithTag("Bomba").size();
        // The detector follows the ship and looks out from there; the touch waits for one of the ship's shots
        // in the way of the look ahead, flying to the wall or spent against it.
        for (int f = 0; f < 3 || (!shotAhead(at) && f < 100); ++f) {
            placeAll();
            frames(1);
        }
        EXPECT_TRUE(shotAhead(at));
        placeAll();
        put(toucher, at + glm::vec3(-3.5f, 2, 0));
        frames(1);
        EXPECT_TRUE(gc()->Player->activeSelf()) << "the touch is the detector's, not the hull's";
        const std::vector<GameObject*> bombs = world->findAllWithTag("Bomba");
        return bombs.size() > before ? bombs.back() : nullptr;
    }
    bool shotAhead(glm::vec3 at) const {
        for (GameObject* shot : world->findAllWithTag("Shoot")) {
            const glm::vec3 p = shot->transform().position() - at;
            if (std::abs(p.x) < 0.7f && p.z > 0 && p.z < 6) return true;
        }
        return false;
    }
    static void rate(int rating) {
        Globals::mal = rating == 1;
        Globals::regular = rating == 2;
        Globals::bien = rating == 3;
    }

    std::vector<GameObject*> blockers;
    GameObject* toucher = nullptr;
};

// Against the Up wall, which shuts the ways ahead and both diagonals ahead; ships can shut the other five.
constexpr glm::vec3 kUpWall{0, 0, 75};
const std::vector<int> kOtherFive{1, 2, 3, 5, 7};
// The ship's own limit in the corner of the Right and Up walls, which shut five ways.
constexpr glm::vec3 kCorner{175, 0, 75};

struct Layout {
    const char* what;
    std::vector<int> shut;  // the directions enemy ships shut
    int rating;
    bool given;  // the big rescue bomb, from stock 0
};

TEST_F(Cornered, OnlyEveryWayShutBringsTheRescueTheRatingAsksForAheadOfTheShipInsideTheArena) {
    const Layout layouts[] = {
        {"seven ways shut, the last free", {1, 2, 3, 5}, 1, false},
        {"a pilot doing well", kOtherFive, 3, false},
        {"every way shut", kOtherFive, 1, true},
    };
    for (const Layout& c : layouts) {
        SCOPED_TRACE(c.what);
        rate(c.rating);
        const std::vector<int> stocks = gc()->cantidad;
        GameObject* item = corner(kUpWall, c.shut);
        if (!c.given) {
            EXPECT_EQ(item, nullptr);
            EXPECT_EQ(gc()->cantidad, stocks);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name(), "BombaEmergencia(Clone)");
        // Two units ahead would be past the arena's inner edge.
        EXPECT_LT(glm::distance(item->transform().position(), glm::vec3(0, 2, 70)), 1e-4f);
        EXPECT_EQ(gc()->cantidad[0], stocks[0] - 1);
    }
}

TEST_F(Cornered, AMiddlingPilotCorneredInTheCornerGetsABombInsideTheArena) {
    rate(2);
    const int bombs = gc()->cantidad[2];
    GameObject* item = corner(kCorner, {1, 3, 7});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), "Bomba(Clone)");
    EXPECT_LT(glm::distance(item->transform().position(), glm::vec3(170, 2, 70)), 1e-4f);
    EXPECT_EQ(gc()->cantidad[2], bombs - 1);
}

TEST_F(Cornered, ARescueWaitsForTheLastOneToGoAndFifteenSecondsAndTheStockIsNeverRefilled) {
    rate(1);
    ASSERT_EQ(gc()->cantidad[0], 2);
    GameObject* first = corner(kUpWall, kOtherFive);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(corner(kUpWall, kOtherFive), nullptr) << "its bomb is still in play";
    first->setActive(false);
    seconds(GameController::kEmergencyGap - 2);
    EXPECT_EQ(corner(kUpWall, kOtherFive), nullptr) << "within 15 s of the last";
    seconds(2);
    GameObject* second = corner(kUpWall, kOtherFive);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(gc()->cantidad[0], 0);
    second->setActive(false);
    seconds(GameController::kEmergencyGap + 1);
    EXPECT_EQ(corner(kUpWall, kOtherFive), nullptr) << "the stock is spent";
}

}  // namespace
}  // namespace gs::test
