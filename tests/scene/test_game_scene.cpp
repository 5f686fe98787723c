// The real scene at start-up: the game state is loaded before any other component looks at it.

#include "game/Globals.h"
#include "platform/storage/PreferenceStore.h"
#include "scene/GameScene.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

// Reads the game state in its own awake, as the screens and the language texts do.
class EarlyReader : public Component {
    GS_COMPONENT(EarlyReader, Component)
  public:
    int nivelSeen = -1;
    int idiomaSeen = -1;

  protected:
    void awake() override {
        nivelSeen = Globals::Nivel;
        idiomaSeen = Globals::Idioma;
    }
};
GS_METHODS(EarlyReader)

class GameSceneTest : public test::WorldTest {
  protected:
    ~GameSceneTest() override { world.reset(); }
    PreferenceStore store;
    test::StaticStateGuard guard{&store};
};

}  // namespace

TEST_F(GameSceneTest, TheGameStateLoadsAheadOfEveryOtherComponent) {
    store.setInt("Gemas", 120);
    EarlyReader* reader = nullptr;
    world->loadScene([&](World& w) {
        reader = w.createObject("Menu")->addComponent<EarlyReader>();  // created first, woken second
        buildGameScene(w);
    });
    EXPECT_EQ(reader->nivelSeen, 1);
    EXPECT_EQ(reader->idiomaSeen, 1);
    EXPECT_EQ(Globals::Gemas, 120);
    EXPECT_TRUE(Globals::Automatico);
    EXPECT_EQ(Globals::TiempoPorStage.size(), 100u);
    EXPECT_GT(Globals::PuntosPorStage[0], 0);
    frames(1);
    EXPECT_NE(world->find("Globals"), nullptr);
}
