#pragma once
// A boss level on the real scene, started as the menus start it: the boss's parts by name, shots that
// strike its body, the pause button, and what a fight leaves running.

#include <optional>
#include <string>
#include <vector>

#include "bosses/BossFixture.h"
#include "bosses/CMDAnimationController.h"
#include "bosses/ComandanteManager.h"
#include "enemies/poolCreator.h"
#include "missions/MissionManager.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"
#include "support/GameSceneFixture.h"
#include "ui/JuegoMenu.h"

namespace gs::test {

// Counts the bullets a pool sends into play: each read gives those that came into play since the last,
// also those that ended and were handed out again within the same frame (they jump back to a muzzle), so
// it is read every frame.
class BulletCount {
  public:
    explicit BulletCount(const poolCreator& pool) : pool_(pool) { fired(); }
    int fired() {
        int n = 0;
        last_.resize(pool_.ObjectList.size());
        for (size_t i = 0; i < pool_.ObjectList.size(); ++i) {
            const GameObject* b = pool_.ObjectList[i].get();
            std::optional<glm::vec3> now;
            if (b && b->activeSelf()) now = b->transform().position();
            n += now && (!last_[i] || glm::distance(*now, *last_[i]) > kJump);
            last_[i] = now;
        }
        return n;
    }

  private:
    static constexpr float kJump = 20;  // far more than a bullet flies in a frame
    const poolCreator& pool_;
    std::vector<std::optional<glm::vec3>> last_;
};

class BossLevelTest : public GameSceneTest {
  protected:
    explicit BossLevelTest(int level) : level_(level) {}
    void SetUp() override {
        store.setInt("Vidas", 6);
        loadGame();
    }
    // Starts the level as the menus do, stepping frame by frame up to the frame that placed the boss.
    void startBossLevel() {
        run::launchLevel(level_);
        for (int i = 0; i < 10 && !gc()->jef; ++i) frames(1);
        ASSERT_NE(gc()->jef.get(), nullptr);
        ASSERT_EQ(gc()->levelStarted(), level_);
    }
    // The game built anew, for the next case of a table.
    void freshGame() {
        world = std::make_unique<World>();
        Globals::restoreInitialState();
        MissionManager::restoreInitialState();
        store.setInt("Vidas", 6);
        loadGame();
    }
    // Through the entrance with the shield up: the frame after "Iniciar".
    void toTheFight() {
        startBossLevel();
        shield();
        for (int f = 0; f < 50 * 7 && !staging()->entered(); ++f) frames(1);
        ASSERT_TRUE(staging()->entered());
    }
    // The shield item's shield, held for as long as a test needs, and the ship's own fire held, so that
    // only the test's shots strike the boss.
    void shield() {
        ship()->shieldActive(3600);
        ship()->cancelInvoke(PlayerController::kDispararCall);
        ship()->cancelInvoke("shootGuns");
    }
    PlayerController* ship() const { return gc()->Player->getComponent<PlayerController>(); }
    GameObject* root() const { return gc()->jef.get(); }
    GameObject* part(const char* path) const { return &root()->transform().find(path)->gameObject(); }
    GameObject* body() const { return part("Cuerpo"); }
    ComandanteManager* life() const { return body()->getComponent<ComandanteManager>(); }
    NavAgent* agent() const { return root()->getComponent<NavAgent>(); }
    CMDAnimationController* staging() const { return root()->getComponent<CMDAnimationController>(); }
    poolCreator* bullets() const { return part("Balas")->getComponent<poolCreator>(); }
    glm::vec3 where() const { return root()->transform().position(); }
    static float flatDistance(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
    // Each strike puts the shot on the body for one physics step.
    void strike(TestShot& s, int n = 1) {
        for (int i = 0; i < n; ++i) {
            s.shot->transform().setPosition(body()->transform().position());
            s.shot->setActive(true);
            frames(1);
            s.shot->setActive(false);
        }
    }
    // Hits enough to bring on a defence.
    void provokeDefence() {
        TestShot one(*world, 1);
        strike(one, life()->ContadorDisparos - life()->CotadorDisparosContador);
    }
    void kill() {
        TestShot big(*world, 100000);
        strike(big);
        ASSERT_TRUE(life()->murio);
    }
    // The pause button of the in-play display, as a player presses it, and the panel's resume.
    void pauseByButton() {
        auto* display = world->find("Juego(Clone)")->getComponent<JuegoMenu>();
        press(display->pausaButton->getComponentInChildren<Button>()->gameObject());
        ASSERT_TRUE(Globals::Pause);
    }
    void resumeByButton() {
        press(at(world->find("Juego(Clone)"), "PanelPausa/Resume"));
        ASSERT_FALSE(Globals::Pause);
    }
    // The bullets fired over the next `s` seconds, read frame by frame.
    int firedOver(BulletCount& count, float s) {
        int n = 0;
        for (int f = 0; f < static_cast<int>(s * 50 + 0.5f); ++f) {
            frames(1);
            n += count.fired();
        }
        return n;
    }
    // Paused by the button, the boss neither moves nor turns, however fast the display runs; resumed, it
    // goes on.
    void expectHeldByThePause() {
        pauseByButton();
        const glm::vec3 p = where();
        const glm::quat q = root()->transform().rotation();
        for (const int fps : {30, 60, 144}) frames(fps, fps);
        EXPECT_EQ(where(), p);
        EXPECT_EQ(root()->transform().rotation(), q);
        resumeByButton();
        seconds(0.5f);
        EXPECT_TRUE(where() != p || root()->transform().rotation() != q);
    }
    // Whether anything of `c` is still due: a delayed call or a running sequence.
    static bool pending(const Component& c) { return c.isInvoking() || c.runningSequenceCount() > 0; }

  private:
    int level_;
};

}  // namespace gs::test
