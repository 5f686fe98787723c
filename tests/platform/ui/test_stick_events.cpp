// The window's path from SDL events to the sticks: fingers and the mouse pushed as SDL events, pumped
// through the input layer, steer an on-screen joystick.

#include <SDL.h>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "support/CanvasFixture.h"

namespace gs::test {
namespace {

class StickEvents : public CanvasTest {
  protected:
    static void SetUpTestSuite() {
        // The last argument 0 keeps a driver that the environment has already chosen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // CI has no display
        // Comes before SDL_Init so that the hints are in force when the subsystems start.
        configureSdlInputHints();
        // The result is only stored here; SetUp turns a failure into a failed test with SDL's own
        // message.
        ready_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    StickEvents() {
        resetSdlInput();
        stick = make("MoveStick", canvas->gameObject())->addComponent<Joystick>();
        stick->anchoredPosition = {-400, -200};
        stick->sizeDelta = {200, 200};
        stick->range = 100;
    }
    void SetUp() override {
        ASSERT_TRUE(ready_) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // SDL speaks in window pixels from the top left; the canvas point is from the centre, y up.
    glm::vec2 sdlPixel(glm::vec2 canvasPoint) const {
        const glm::vec2 s = canvas->canvasToScreen(canvasPoint);
        // Screen y grows upwards and SDL's grows downwards. At 1280 x 720 the stick's centre
        // (-400, -200) is screen (240, 160), which is SDL pixel (240, 560).
        return {s.x, Screen::height - s.y};
    }
    void finger(Uint32 type, SDL_FingerID id, glm::vec2 canvasPoint) {
        const glm::vec2 p = sdlPixel(canvasPoint);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, not pixels: 240 / 1280 = 0.1875.
        e.tfinger.x = p.x / Screen::width;
        e.tfinger.y = p.y / Screen::height;
        SDL_PushEvent(&e);
    }
    void mouseButton(bool down, glm::vec2 canvasPoint) {
        const glm::vec2 p = sdlPixel(canvasPoint);
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        // Mouse positions are whole pixels. The cut loses less than one pixel, under 0.01 of the
        // stick's range, which the tests' 0.02 tolerance covers.
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        SDL_PushEvent(&e);
    }
    void mouseMove(glm::vec2 canvasPoint) {
        const glm::vec2 p = sdlPixel(canvasPoint);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // Marks the left button as held during the motion, as in a real drag.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<int>(p.x);
        e.motion.y = static_cast<int>(p.y);
        SDL_PushEvent(&e);
    }
    // Pumps as the window loop does, then runs the frame that reads them.
    void pumpAndRun() {
        // The queue is emptied before the frame, so everything pushed since the last pump is
        // handled in one frame.
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleSdlInputEvent(e);
        frames(1);
    }
    glm::vec2 move() const { return {Input::getAxisRaw("Horizontal"), Input::getAxisRaw("Vertical")}; }

    static inline bool ready_ = false;
    Joystick* stick = nullptr;
};

}  // namespace

TEST_F(StickEvents, AFingerOnTheStickSteersItAndKeepsSteeringWhenItSlidesOff) {
    finger(SDL_FINGERDOWN, 77, {-400, -200});
    finger(SDL_FINGERMOTION, 77, {-350, -200});
    pumpAndRun();
    EXPECT_NEAR(move().x, 0.5f, 0.02f);
    EXPECT_NEAR(move().y, 0.0f, 0.02f);

    finger(SDL_FINGERMOTION, 77, {100, -200});  // far right of the stick: still its finger
    pumpAndRun();
    // The finger is 500 units from the centre, five times the range, and the axis stops at 1.
    EXPECT_NEAR(move().x, 1.0f, 1e-3f);

    finger(SDL_FINGERUP, 77, {100, -200});
    pumpAndRun();
    EXPECT_EQ(move(), glm::vec2(0, 0));
}

TEST_F(StickEvents, TheMouseDragsTheStickLikeAFinger) {
    mouseButton(true, {-400, -200});
    // Up on the canvas is a smaller SDL y, so a positive vertical axis shows that both flips
    // agree.
    mouseMove({-400, -150});
    pumpAndRun();
    EXPECT_NEAR(move().y, 0.5f, 0.02f);
    mouseButton(false, {-400, -150});
    pumpAndRun();
    EXPECT_EQ(move(), glm::vec2(0, 0));
}

TEST_F(StickEvents, TypedTextAndEditingKeysReachTheFocusedField) {
    auto* field = make("Name", canvas->gameObject())->addComponent<InputField>();
    auto* other = make("Other", canvas->gameObject())->addComponent<InputField>();
    field->setFocused(true);
    auto typed = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a fixed-size buffer; snprintf cuts longer text to fit and keeps the
        // ending zero.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        SDL_PushEvent(&e);
    };
    auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    };
    // The backspace takes the u and must leave the two bytes of Ñ together.
    typed("Ñu");
    key(SDLK_BACKSPACE);
    pumpAndRun();
    EXPECT_EQ(field->text, "Ñ");
    EXPECT_EQ(other->text, "");  // only the focused field takes what is typed
    key(SDLK_RETURN);
    typed("x");  // the text comes first, then the keys
    pumpAndRun();
    EXPECT_EQ(field->text, "Ñx");
    // Return was pushed before the x. Handled in order of arrival, it would have taken the focus
    // first and the x would be lost.
    EXPECT_FALSE(field->focused());
}

}  // namespace gs::test
