// The item slots played from a desktop, through SDL's events as the window hands them over: keys 1, 2 and
// 3 and a controller's X, Y and A press the slots' own buttons, and the mouse or a finger on a button of
// the display leaves the ship's aim where it was.

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "platform/input/Input.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "support/ItemSlotsFixture.h"
#include "support/SdlEvents.h"

namespace gs::test {
namespace {

class ItemKeys : public ItemSlotsTest {
  protected:
    ItemKeys() { resetSdlInput(); }
    ~ItemKeys() override { resetSdlInput(); }

    Button* button(int k) const {
        return menu->ItemsButtons[k]->transform().find("Boton")->gameObject().getComponent<Button>();
    }
    // The centre of slot k's button on the screen (origin bottom left).
    glm::vec2 centre(int k) const {
        display->getComponent<Canvas>()->layOut();
        return button(k)->screenCenter();
    }
    // A screen point as SDL gives the mouse: window pixels from the top left.
    static glm::ivec2 window(glm::vec2 screen) {
        return {int(screen.x), int(float(Screen::height) - screen.y)};
    }
    static glm::vec2 aim() { return {Input::getAxis("Mouse X"), Input::getAxis("Mouse Y")}; }
    int itemsUsedInAll() const { return std::accumulate(gc()->itemsUsed.begin(), gc()->itemsUsed.end(), 0); }
    void click(glm::ivec2 at) {
        sdl::mouseMotion(at.x, at.y);
        frames(1);
        sdl::mouseButton(true, at.x, at.y);
        frames(1);
        sdl::mouseButton(false, at.x, at.y);
        frames(1);
    }
};

// Each road presses the slot's button, so the button's rules hold: an empty slot has none to press, a
// cooling one ignores the press, and one that takes no presses takes no key either.
TEST_F(ItemKeys, EachKeyAndControllerButtonPressesItsSlotsOwnButton) {
    const struct {
        const char* road;
        std::function<void(int slot)> press;
    } roads[] = {
        {"keys 1 2 3",
         [](int k) {
             sdl::numberKey(k + 1, true);
             sdl::numberKey(k + 1, false);
         }},
        {"controller X Y A",
         [](int k) {
             const sdl::PadButton pads[3] = {sdl::PadButton::X, sdl::PadButton::Y, sdl::PadButton::A};
             sdl::controllerButton(pads[k], true);
             sdl::controllerButton(pads[k], false);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        world = std::make_unique<World>();
        play({0, kEmpty, 6});
        auto press = [&](int k) {
            road.press(k);
            frames(2);
        };

        press(1);
        EXPECT_EQ(itemsUsedInAll(), 0) << "the empty slot shows no button";
        button(2)->interactable = false;
        press(2);
        EXPECT_EQ(itemsUsedInAll(), 0) << "a button that takes no presses takes no key";
        button(2)->interactable = true;

        press(0);
        EXPECT_EQ(gc()->itemsUsed[0], 1);
        EXPECT_TRUE(menu->coolingDown(0));
        press(0);
        EXPECT_EQ(gc()->itemsUsed[0], 1) << "a cooling slot ignores the press";
        press(2);
        EXPECT_EQ(gc()->itemsUsed[6], 1);
        EXPECT_TRUE(menu->coolingDown(2));
        EXPECT_EQ(itemsUsedInAll(), 2) << "one use a press, none at the release";
    }
}

// A key held down repeats; only its first down is a press.
TEST_F(ItemKeys, AKeyRepeatAloneIsNoPress) {
    play({0, kEmpty, kEmpty});
    sdl::numberKey(1, true, /*repeat=*/true);
    frames(2);
    EXPECT_EQ(itemsUsedInAll(), 0);
}

// The mouse aims from the ship toward the pointer; on its way to an item button and while clicking it the
// aim holds, and a click anywhere else aims as before. A finger on a button does not take the aim either.
TEST_F(ItemKeys, APressOnAnItemButtonLeavesTheAimAndAPressElsewhereAims) {
    play({0, 1, 6});
    sdl::mouseMotion(1100, 200);  // up and to the right of the ship
    frames(1);
    const glm::vec2 aimed = aim();
    ASSERT_GT(aimed.x, 0.5f);

    const glm::ivec2 onButton = window(centre(1));
    sdl::mouseMotion(onButton.x, onButton.y);
    frames(1);
    sdl::mouseButton(true, onButton.x, onButton.y);
    frames(1);
    EXPECT_NEAR(aim().x, aimed.x, 0.02f);
    EXPECT_NEAR(aim().y, aimed.y, 0.02f);
    sdl::mouseButton(false, onButton.x, onButton.y);
    frames(1);
    EXPECT_EQ(gc()->itemsUsed[1], 1) << "the click pressed the button";
    EXPECT_NEAR(aim().x, aimed.x, 0.02f);
    EXPECT_NEAR(aim().y, aimed.y, 0.02f);

    click({150, 200});  // up and to the left, over the move panel
    const glm::vec2 elsewhere = aim();
    EXPECT_LT(elsewhere.x, -0.5f) << "a click off the buttons aims";

    const glm::vec2 fingerAt = centre(2);
    const float x = fingerAt.x / float(Screen::width), y = 1 - fingerAt.y / float(Screen::height);
    sdl::finger(true, 41, x, y);
    frames(1);
    EXPECT_NEAR(aim().x, elsewhere.x, 0.02f) << "a finger on a button does not take the aim";
    EXPECT_NEAR(aim().y, elsewhere.y, 0.02f);
    sdl::finger(false, 41, x, y);
    frames(1);
    EXPECT_EQ(gc()->itemsUsed[6], 1) << "the tap pressed the button";
    EXPECT_NEAR(aim().x, elsewhere.x, 0.02f);
    EXPECT_NEAR(aim().y, elsewhere.y, 0.02f);
}

}  // namespace
}  // namespace gs::test
