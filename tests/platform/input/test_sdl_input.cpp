// SDL events through handleSdlInputEvent: keys, the mouse, fingers and controllers, pushed with
// SDL_PushEvent and pumped as the window loop does.

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/sdl/SdlInput.h"
#include "platform/services/Vibration.h"
#include "support/WorldFixture.h"

using namespace gs;
using gs::test::WorldTest;

namespace {

// Feeds hand-made SDL events through the real SDL queue into handleSdlInputEvent and checks what
// the game then reads from Input. SDL starts once for the whole suite, while the Input and
// SDL-side state is reset for each test. The static helpers build one event each and queue it;
// pump hands the queue to the handler, and frames then lets the world's InputSystem turn it into
// axes, pointer events and presses. A test therefore has to push, pump and run a frame, in that
// order, before it reads. The last test attaches a virtual controller to follow a vibration
// request to it.
class SdlInputTest : public WorldTest {
  protected:
    static void SetUpTestSuite() {
        // Must come before SDL_Init, which picks the video driver. The final 0 keeps a driver
        // already named in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // CI has no display
        configureSdlInputHints();
        // The result is stored instead of asserted here, so that SetUp can fail each test with
        // SDL's own message.
        initialised_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) == 0;
    }
    static void TearDownTestSuite() {
        // Controllers are closed first, because SDL_Quit shuts down the subsystem their handles
        // belong to.
        closeSdlControllers();
        SDL_Quit();
    }

    SdlInputTest() {
        Input::reset();
        resetSdlInput();
        world->system<InputSystem>();
    }
    ~SdlInputTest() override { Input::reset(); }

    // The checks live here and not in the constructor because ASSERT macros return from the
    // enclosing function, which a constructor does not allow. The flush drops events queued by
    // SDL's start or left by an earlier test, which the first pump would otherwise deliver.
    void SetUp() override {
        ASSERT_TRUE(initialised_) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // SDL copies the event into its queue, so the local copy may die on return. 1 means queued; 0
    // means an event filter dropped it, and a negative value is an error.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleSdlInputEvent(e);
    }
    // Carries both the physical key (code) and the layout's symbol (sym). Tests of movement give
    // just the scancode, and the zeroed event leaves the repeat flag at 0, so each call is a fresh
    // press or release.
    static void key(SDL_Scancode code, bool down, SDL_Keycode sym = SDLK_UNKNOWN) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        push(e);
    }
    // x and y are fractions of the window from 0 to 1, with y growing downwards, as SDL reports
    // touches. The default touch id stands for an ordinary touch device; SDL_MOUSE_TOUCHID marks a
    // touch made from the mouse.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // x and y are window pixels counted from the top left. A which of SDL_TOUCH_MOUSEID marks a
    // click made from a touch.
    static void mouseButton(bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    static glm::vec2 axes(const char* x, const char* y, bool raw) {
        return raw ? glm::vec2(Input::getAxisRaw(x), Input::getAxisRaw(y))
                   : glm::vec2(Input::getAxis(x), Input::getAxis(y));
    }

    // Static because SetUpTestSuite runs before any fixture object exists.
    static inline bool initialised_ = false;
};

void expectEvent(const PointerEvent& e, int id, PointerPhase phase, glm::vec2 position) {
    EXPECT_EQ(e.pointerId, id);
    EXPECT_EQ(e.phase, phase);
    EXPECT_NEAR(e.position.x, position.x, 1e-3);
    EXPECT_NEAR(e.position.y, position.y, 1e-3);
}

}  // namespace

// With these hints on, SDL would report one touch as a finger and as a mouse too, and the game
// would get two pointers for it.
TEST_F(SdlInputTest, TheHintsStopTouchAndMouseFromStandingInForEachOther) {
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

// At three units a second a 0.02 s frame moves the smoothed axis by 0.06. Seventeen frames would
// give 1.02, so it must stop at 1; the first frame after release gives 0.94, and twenty more would
// overshoot zero if it did not stop there.
TEST_F(SdlInputTest, MoveKeysSetTheRawAxisAtOnceAndTheSmoothedOneAtThreeUnitsASecond) {
    struct Case {
        SDL_Scancode code;
        glm::vec2 direction;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, {-1, 0}}, {SDL_SCANCODE_D, {1, 0}},     {SDL_SCANCODE_W, {0, 1}},
        {SDL_SCANCODE_S, {0, -1}}, {SDL_SCANCODE_LEFT, {-1, 0}}, {SDL_SCANCODE_RIGHT, {1, 0}},
        {SDL_SCANCODE_UP, {0, 1}}, {SDL_SCANCODE_DOWN, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        key(c.code, true);
        pump();
        frames(1);  // 0.02 s
        const glm::vec2 raw = axes("Horizontal", "Vertical", true);
        const glm::vec2 smooth = axes("Horizontal", "Vertical", false);
        EXPECT_EQ(raw, c.direction);
        EXPECT_NEAR(smooth.x, 0.06f * c.direction.x, 1e-5);
        EXPECT_NEAR(smooth.y, 0.06f * c.direction.y, 1e-5);
        frames(16);  // 0.34 s in all: full
        EXPECT_EQ(axes("Horizontal", "Vertical", false), c.direction);
        key(c.code, false);
        pump();
        frames(1);
        EXPECT_EQ(axes("Horizontal", "Vertical", true), glm::vec2(0, 0));
        // The length drops the sign and the axis, so one expectation serves all four directions.
        EXPECT_NEAR(glm::length(axes("Horizontal", "Vertical", false)), 0.94f, 1e-5);
        frames(20);
        EXPECT_EQ(axes("Horizontal", "Vertical", false), glm::vec2(0, 0));
    }
}

// The axis stands at 1 when the keys swap within one pump. It restarts from zero and takes one
// 0.06 step to the other side; without the snap it would read 0.94.
TEST_F(SdlInputTest, ReversingAKeySnapsTheSmoothedAxisThroughZero) {
    key(SDL_SCANCODE_D, true);
    pump();
    frames(20);
    key(SDL_SCANCODE_D, false);
    key(SDL_SCANCODE_A, true);
    pump();
    frames(1);
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.06f, 1e-5);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), -1.0f);
}

// No key-up is ever pushed: the focus event alone has to release W, or the axis would stay at 1.
TEST_F(SdlInputTest, LosingFocusLetsGoOfHeldKeys) {
    key(SDL_SCANCODE_W, true);
    pump();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    pump();
    frames(1);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 0.0f);
}

// Finger 7001 gets id 1 and finger 42 gets id 2, as 0 belongs to the mouse. The y axis is flipped
// on the way: 0.1 from the top becomes 0.9 of the height from the bottom.
TEST_F(SdlInputTest, FingersBecomePointersWithSmallStableIdsAndYUp) {
    const float w = float(Screen::width), h = float(Screen::height);
    finger(SDL_FINGERDOWN, 7001, 0.25f, 0.1f);
    finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    finger(SDL_FINGERMOTION, 42, 0.75f, 0.25f);
    finger(SDL_FINGERUP, 7001, 0.3f, 0.2f);
    finger(SDL_FINGERDOWN, 9, 0.0f, 1.0f);      // takes the freed id 1; the held finger keeps 2
    finger(SDL_FINGERMOTION, 555, 0.5f, 0.5f);  // never went down: nothing
    pump();
    frames(1);
    const std::vector<PointerEvent>& ev = Input::pointerEvents();
    // Six events go in and five come out, in the order they were pushed.
    ASSERT_EQ(ev.size(), 5u);
    expectEvent(ev[0], 1, PointerPhase::Down, {0.25f * w, 0.9f * h});
    expectEvent(ev[1], 2, PointerPhase::Down, {0.5f * w, 0.5f * h});
    expectEvent(ev[2], 2, PointerPhase::Drag, {0.75f * w, 0.75f * h});
    expectEvent(ev[3], 1, PointerPhase::Up, {0.3f * w, 0.8f * h});
    expectEvent(ev[4], 1, PointerPhase::Down, {0, 0});
    // Three fingers went down and one came up, which leaves 42 and 9.
    EXPECT_EQ(Input::fingersDown(), 2);
}

// Five SDL events give three pointer events, since motion without the button makes none. The last
// motion still moves the mouse position.
TEST_F(SdlInputTest, TheMouseIsPointerZeroAndMovingItWithTheButtonHeldIsADrag) {
    const float h = float(Screen::height);
    mouseMotion(10, 20);
    mouseButton(true, 10, 20);
    mouseMotion(30, 40);
    mouseButton(false, 30, 40);
    mouseMotion(50, 60);
    pump();
    frames(1);
    const std::vector<PointerEvent>& ev = Input::pointerEvents();
    ASSERT_EQ(ev.size(), 3u);
    expectEvent(ev[0], 0, PointerPhase::Down, {10, h - 20});
    expectEvent(ev[1], 0, PointerPhase::Drag, {30, h - 40});
    expectEvent(ev[2], 0, PointerPhase::Up, {30, h - 40});
    EXPECT_EQ(Input::mousePosition(), glm::vec2(50, h - 60));
}

// These events are pushed directly, so the hints cannot hold them back; the handler has to
// recognise them by their which or touch id.
TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAndTouchesMadeFromTheMouseAreIgnored) {
    mouseButton(true, 10, 10, SDL_TOUCH_MOUSEID);
    mouseMotion(20, 20, SDL_TOUCH_MOUSEID);
    mouseButton(false, 20, 20, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    pump();
    frames(1);
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_EQ(Input::getAxisRaw("Mouse X"), 0.0f);  // nor does a touch's mouse take the aim
    EXPECT_EQ(Input::getAxisRaw("Mouse Y"), 0.0f);
}

// Window y 300 becomes height - 300, which is 200 below the origin at height - 100. The offset (0,
// -200) is scaled to length 1, giving (0, -1).
TEST_F(SdlInputTest, TheMouseAimsFromTheShipsScreenPosition) {
    Input::setAimOrigin({100, float(Screen::height) - 100});
    mouseMotion(100, 300);  // 200 pixels below the ship on screen
    pump();
    frames(1);
    EXPECT_NEAR(Input::getAxis("Mouse X"), 0.0f, 1e-6);
    EXPECT_NEAR(Input::getAxis("Mouse Y"), -1.0f, 1e-6);
}

TEST_F(SdlInputTest, EscapeTheDeviceBackKeyAndTheControllerBackButtonPressBack) {
    struct Case {
        const char* what;
        SDL_Event event;
    };
    std::vector<Case> cases;
    // The scancode stays unset, so the key's symbol alone must be enough to press back.
    for (const SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        cases.push_back({SDL_GetKeyName(sym), e});
    }
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    cases.push_back({"controller back", pad});
    SDL_Event repeat = cases[0].event;
    repeat.key.repeat = 1;

    // The first read outside a step uses the press up, so the second is false and nothing carries
    // over to the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        push(c.event);
        pump();
        frames(1);
        EXPECT_TRUE(Input::backPressed());
        EXPECT_FALSE(Input::backPressed());
    }
    push(repeat);  // a held key's repeats are not new presses
    pump();
    frames(1);
    EXPECT_FALSE(Input::backPressed());
}

// The number row by position (whatever the layout writes there) and the controller's X, Y and A press the
// item slots for one frame; other keys and buttons, and a held key's repeats, press none.
TEST_F(SdlInputTest, ItemKeysAndControllerButtonsPressTheirSlotForOneFrame) {
    auto keyDown = [](SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDLK_AMPERSAND;  // what a French layout writes on the 1 key
        e.key.repeat = repeat ? 1 : 0;
        return e;
    };
    auto pad = [](SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = Uint8(b);
        return e;
    };
    const struct {
        const char* what;
        SDL_Event event;
        int slot;  // -1: none
    } cases[] = {{"1", keyDown(SDL_SCANCODE_1), 0},
                 {"2", keyDown(SDL_SCANCODE_2), 1},
                 {"3", keyDown(SDL_SCANCODE_3), 2},
                 {"4", keyDown(SDL_SCANCODE_4), -1},
                 {"1 repeating", keyDown(SDL_SCANCODE_1, true), -1},
                 {"X", pad(SDL_CONTROLLER_BUTTON_X), 0},
                 {"Y", pad(SDL_CONTROLLER_BUTTON_Y), 1},
                 {"A", pad(SDL_CONTROLLER_BUTTON_A), 2},
                 {"B", pad(SDL_CONTROLLER_BUTTON_B), -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        push(c.event);
        pump();
        // For the cases without a slot this asks for slot -1, which must also answer false.
        EXPECT_FALSE(Input::itemSlotPressed(c.slot)) << "not before the frame";
        frames(1);
        // A slot of -1 equals no k, so the same loop checks that such a case presses nothing.
        for (int k = 0; k < kItemSlots; ++k) EXPECT_EQ(Input::itemSlotPressed(k), k == c.slot) << k;
        // No key-up or button-up is sent, so the press has to end by itself after its frame.
        frames(1);
        for (int k = 0; k < kItemSlots; ++k) EXPECT_FALSE(Input::itemSlotPressed(k)) << "a frame later " << k;
    }
}

// SDL sends one axis per event, so the two halves of a stick arrive separately. Sint16 reaches
// -32768 but only 32767, yet both ends must come out as exactly 1 in size. The trigger's event
// must disturb neither stick.
TEST_F(SdlInputTest, ControllerSticksFeedMoveAndAimWithYUp) {
    auto axis = [](SDL_GameControllerAxis a, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = Uint8(a);
        e.caxis.value = v;
        push(e);
    };
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // pushed away from the player: aim up
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    pump();
    frames(1);
    EXPECT_EQ(axes("Horizontal", "Vertical", false), glm::vec2(1, 0));
    EXPECT_EQ(axes("Horizontal", "Vertical", true), glm::vec2(1, 0));
    EXPECT_EQ(axes("Mouse X", "Mouse Y", true), glm::vec2(0, 1));

    // 3000 of 32767 is about 0.09 of full travel.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone: the stick rests
    pump();
    frames(1);
    EXPECT_EQ(axes("Horizontal", "Vertical", true), glm::vec2(0, 0));
}

TEST_F(SdlInputTest, AnOpenControllerRumblesForAVibrationUnlessTheGameHasAServiceOfItsOwn) {
    struct Pad {
        int rumbles = 0;
        Uint16 low = 0, high = 0;
    };
    struct Counting : Vibration {
        int heard = 0;
        void vibrate() override { ++heard; }
    };
    for (const bool gameService : {false, true}) {
        SCOPED_TRACE(gameService ? "the game's own service" : "the offline stand-in");
        Counting own;
        if (gameService) setVibration(&own);
        // Whichever service is in place before the controller opens; it must be back after the
        // controller goes.
        Vibration* before = &vibration();

        // SDL keeps a bare pointer to this through userdata, so the device is detached before the
        // pad leaves scope.
        Pad pad;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "rumble pad";
        desc.userdata = &pad;
        // Has no captures, so that it converts to the C function pointer SDL expects; it reaches
        // the pad through data. Returning 0 reports success.
        desc.Rumble = [](void* data, Uint16 low, Uint16 high) {
            auto* p = static_cast<Pad*>(data);
            if (low != 0 || high != 0) ++p->rumbles;  // a rumble's end comes as a zero one
            p->low = low, p->high = high;
            return 0;
        };
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        // Attaching only queues the announcement, so a vibration requested before this pump would
        // find no open controller.
        pump();  // SDL announces the controller: it opens

        vibration().vibrate();
        if (gameService) {
            EXPECT_EQ(&vibration(), before);
            EXPECT_EQ(own.heard, 1);
            EXPECT_EQ(pad.rumbles, 0);
        } else {
            EXPECT_NE(&vibration(), &offlineVibration());
            EXPECT_EQ(pad.rumbles, 1);
            EXPECT_GT(pad.low, 0);
            EXPECT_GT(pad.high, 0);
        }

        ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
        pump();  // gone: the service is what it was before
        EXPECT_EQ(&vibration(), before);
        // The count runs on across requests, so the check below compares against its value just
        // before the call.
        const int requests = offlineVibration().requests();
        vibration().vibrate();
        EXPECT_EQ(pad.rumbles, gameService ? 0 : 1);
        EXPECT_EQ(offlineVibration().requests(), requests + (gameService ? 0 : 1));
        // The game's service hears both requests, before and after the detach, as the controller
        // never replaces it.
        EXPECT_EQ(own.heard, gameService ? 2 : 0);
        // Unregisters own before it is destroyed at the end of this round.
        setVibration(nullptr);
    }
}
