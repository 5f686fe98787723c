// The one-shot sprite explosion: 24 frames of a sheet, then "Destruir" to the parent.

#include "effects/SpriteGenerator.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

class Ship : public Component {
    GS_COMPONENT(Ship, Component)
  public:
    int destruir = 0;
    void Destruir() { ++destruir; }
};
GS_METHODS(Ship, GS_METHOD(Destruir))

class Explosion : public test::WorldTest {
  protected:
    Explosion() {
        ship = make("N1(Clone)")->addComponent<Ship>();
        boom = make("Explosion", ship->gameObject());
        boom->setActive(false);
        renderer = boom->addComponent<SpriteRenderer>();
        boom->addComponent<SpriteGenerator>();
    }
    Ship* ship;
    GameObject* boom;
    SpriteRenderer* renderer;
};

}  // namespace

TEST_F(Explosion, PlaysItsSheetThenTellsTheParentToFinish) {
    boom->setActive(true);
    EXPECT_EQ(renderer->material().mainTextureOffset, glm::vec2(0, 0));
    EXPECT_EQ(renderer->material().mainTextureScale, glm::vec2(1.0f / 24, 1));
    EXPECT_EQ(renderer->sprite.uvScale, glm::vec2(1.0f / 24, 1));  // the sprite shows the same frame
    frames(28);  // 0.56 s: the last frame shows, the message is not sent yet
    EXPECT_NEAR(renderer->material().mainTextureOffset.x, 23.0f / 24, 1e-6);
    EXPECT_EQ(renderer->material().mainTextureOffset.y, 0);
    EXPECT_EQ(ship->destruir, 0);
    frames(2);  // past 24 x 0.024 = 0.576 s
    EXPECT_EQ(ship->destruir, 1);
    frames(50);
    EXPECT_EQ(ship->destruir, 1);

    boom->setActive(false);  // a pooled explosion replays from frame 0
    boom->setActive(true);
    EXPECT_EQ(renderer->material().mainTextureOffset, glm::vec2(0, 0));
    frames(30);
    EXPECT_EQ(ship->destruir, 2);
}

TEST_F(Explosion, AParentWithoutReceiverOnlyLogs) {
    GameObject* bare = make("Bare");
    boom->transform().setParent(&bare->transform());
    LogCapture cap;
    boom->setActive(true);
    frames(30);
    EXPECT_TRUE(cap.contains("SendMessage Destruir has no receiver!"));
}

TEST_F(Explosion, RowsOfATallerSheetCountFromTheTop) {
    auto* gen = boom->getComponent<SpriteGenerator>();
    gen->uvAnimationTileX = 6;
    gen->uvAnimationTileY = 4;
    boom->setActive(true);
    EXPECT_EQ(renderer->material().mainTextureOffset, glm::vec2(0, 0.75f));
    EXPECT_EQ(renderer->material().mainTextureScale, glm::vec2(1.0f / 6, 0.25f));
    frames(9);  // 0.18 s: frame 7 (shown at 0.168 s), second row, second column
    EXPECT_NEAR(renderer->material().mainTextureOffset.x, 1.0f / 6, 1e-6);
    EXPECT_NEAR(renderer->material().mainTextureOffset.y, 0.5f, 1e-6);
}
