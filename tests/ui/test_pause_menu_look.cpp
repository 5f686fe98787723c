// The pause menu's quit question drawn over a running level, on a 16:9 and a wider screen.

#include <tuple>

#include "game/Globals.h"
#include "platform/input/Input.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "run/LevelLaunch.h"
#include "scene/GameScene.h"
#include "support/RenderFixture.h"
#include "support/StaticStateGuard.h"
#include "ui/JuegoMenu.h"

namespace gs::test {
namespace {

struct ScreenShape {
    int w, h;
    const char* shot;  // the variable naming where to keep its picture
};

class PauseMenuLook : public GlRenderTest,
                      public ::testing::WithParamInterface<std::tuple<ScreenShape, GlApi>> {
  protected:
    GlApi glApi() const override { return std::get<1>(GetParam()); }
    void press(GameObject* button) {
        canvas()->layOut();
        const glm::vec2 at = button->getComponentInChildren<Button>()->screenCenter();
        Input::pushPointer({5, PointerPhase::Down, at});
        frames(1);
        Input::pushPointer({5, PointerPhase::Up, at});
        frames(1);
    }
    Canvas* canvas() const { return world->find("Canvas")->getComponent<Canvas>(); }
    // Pixels in `colour` on the screen's row `y`, between two canvas x positions (canvas units from the
    // centre, so the same place on either screen).
    int onRow(float canvasY, float fromX, float toX, glm::ivec3 colour) const {
        const glm::vec2 a = canvas()->canvasToScreen({fromX, canvasY});
        const glm::vec2 b = canvas()->canvasToScreen({toX, canvasY});
        int hits = 0;
        for (int x = int(a.x); x <= int(b.x); ++x)
            for (int dy = -3; dy <= 3; ++dy) hits += near(at(x, int(a.y) + dy), colour, 60);
        return hits;
    }
    PreferenceStore store;
    StaticStateGuard guard{&store};
};

}  // namespace

TEST_P(PauseMenuLook, TheQuitQuestionSitsOverThePanelWithItsTwoAnswers) {
    const ScreenShape& s = std::get<0>(GetParam());
    setSize(s.w, s.h);
    world->system<InputSystem>();
    world->loadScene([](World& w) { buildGameScene(w); });
    frames(1);
    run::launchLevel(1);
    frames(60 * 2);
    GameObject* display = world->find("Juego(Clone)");
    ASSERT_NE(display, nullptr);
    press(display->getComponent<JuegoMenu>()->pausaButton.get());
    press(&display->transform().find("PanelPausa/Quit")->gameObject());
    frames(30);
    keepPictureIfAsked(s.shot);

    const glm::ivec3 magenta{255, 77, 217}, dim{140, 191, 217};
    // The question's frame: its top and bottom edges in magenta, above the panel's title and below its
    // buttons, none of which shows past it.
    EXPECT_GT(onRow(239, -300, 300, magenta), 500);
    EXPECT_GT(onRow(-199, -300, 300, magenta), 500);
    // The answers: quit outlined in magenta on the left, back in the dim colour on the right.
    EXPECT_GT(onRow(-80 + 39, -250, -30, magenta), 300);
    EXPECT_GT(onRow(-80 + 39, 30, 250, dim), 300);
    EXPECT_EQ(onRow(-80 + 39, 30, 250, magenta), 0);
    EXPECT_EQ(onRow(250, -300, 300, {77, 242, 255}), 0) << "the title is covered";
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, PauseMenuLook,
                         ::testing::Combine(::testing::Values(ScreenShape{1280, 720, "GRIDSTORM_QUIT_SHOT"},
                                                              ScreenShape{2400, 1080,
                                                                          "GRIDSTORM_QUIT_WIDE_SHOT"}),
                                            ::testing::Values(GlApi::Core, GlApi::Es)));

}  // namespace gs::test
