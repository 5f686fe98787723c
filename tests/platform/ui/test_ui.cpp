// Widgets as a player meets them: pressing, covering, placing on screens of other shapes, steering.

#include <string>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Carousel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "support/CanvasFixture.h"
#include "support/RenderFixture.h"

namespace gs::test {

// Records the calls a button makes by name.
class Menu : public Component {
    GS_COMPONENT(Menu, Component)
  public:
    std::vector<std::string> calls;
    void play() { calls.push_back("play"); }
    void pickLevel(int n) { calls.push_back("level " + std::to_string(n)); }
    void pressed(Widget* w) { calls.push_back("from " + w->gameObject()->name()); }
};
// The three signatures cover the arguments a button can send here: none, a bound number, or the
// button itself.
GS_METHODS(Menu, GS_METHOD(play), GS_METHOD(pickLevel), GS_METHOD(pressed))

namespace {

class Ui : public CanvasTest {
  protected:
    Ui() { menu = make("Menu")->addComponent<Menu>(); }
    // Without a parent the widget goes straight under the canvas. The anchor is left at its
    // default, so the position counts from the canvas centre, and a widget made later is a later
    // sibling.
    template <typename W>
    W* widget(const std::string& name, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
        W* w = make(name, parent ? parent : canvas->gameObject())->template addComponent<W>();
        w->anchoredPosition = at;
        w->sizeDelta = size;
        return w;
    }
    // Both phases are queued before the one frame runs, so a press and release within a single
    // frame must still count as a click. The calls it causes can be read as soon as this returns.
    void tap(glm::vec2 at) {
        pointer(0, PointerPhase::Down, at);
        pointer(0, PointerPhase::Up, at);
        frames(1);
    }
    Menu* menu;
};

TEST_F(Ui, AButtonCallsItsMethodByNameWithItsArgument) {
    auto* play = widget<Button>("Play", {0, 0}, {200, 80});
    play->bind(menu->gameObject(), "play");
    auto* level = widget<Button>("Level3", {300, 0}, {100, 100});
    level->bind(menu->gameObject(), "pickLevel", 3);
    auto* self = widget<Button>("Shop", {-300, 0}, {100, 100});
    self->bind(menu->gameObject(), "pressed");
    // Self makes the button pass itself, which is how pressed can record the name Shop.
    self->argument = ButtonArgument::Self;

    // Off centre on purpose: the 200 by 80 button reaches 100 sideways and 40 up, so (90, 30) is
    // still inside.
    tap({90, 30});
    tap({300, 0});
    tap({-300, 0});
    tap({500, 300});  // nothing there
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"play", "level 3", "from Shop"}));

    // A press that leaves the button before the up is no click; a disabled button ignores presses.
    pointer(0, PointerPhase::Down, {0, 0});
    // The button's top edge is at y = 40, so this release is well outside it.
    pointer(0, PointerPhase::Up, {0, 200});
    frames(1);
    play->interactable = false;
    tap({0, 0});
    // Still the three calls from the taps above: neither the abandoned press nor the disabled
    // button added one.
    EXPECT_EQ(menu->calls.size(), 3u);
}

TEST_F(Ui, AButtonUnderAnotherWidgetGetsNoPressUntilTheCoverIsGone) {
    auto* play = widget<Button>("Play", {0, 0}, {200, 80});
    play->bind(menu->gameObject(), "play");
    auto* cover = widget<Image>("Popup", {0, 0}, {400, 300});  // a later sibling: drawn and hit on top
    // The popup has no method bound, yet it takes the press simply by being on top.
    tap({0, 0});
    EXPECT_TRUE(menu->calls.empty());

    cover->gameObject()->setActive(false);
    tap({0, 0});
    EXPECT_EQ(menu->calls.size(), 1u);

    // Moved first among its siblings, the cover lies below the button.
    cover->gameObject()->setActive(true);
    // The order goes from Play, Popup to Popup, Play, so the same tap now reaches the button
    // although the cover is active again.
    cover->transform().setAsFirstSibling();
    tap({0, 0});
    EXPECT_EQ(menu->calls.size(), 2u);
}

TEST_F(Ui, EdgeAnchoredWidgetsKeepTheirPlaceOnEveryScreenShape) {
    auto* pause = widget<Image>("Pause", {-20, -10}, {100, 50});
    pause->setAnchor({1, 1});
    // With pivot and anchor both at the top right, the position places the widget's own corner, 20
    // in and 10 down from the screen's. Its centre is half its size further: 20 + 50 and 10 + 25.
    pause->pivot = {1, 1};
    auto* lives = widget<Image>("Lives", {30, 40}, {60, 60});
    // Only the anchor moves here. The pivot stays in the middle, so (30, 40) is the widget's
    // centre and no half size enters the sums below.
    lives->setAnchor({0, 0});
    auto* centre = widget<Image>("Title", {0, 100}, {300, 80});

    struct Case {
        int w, h;
        float scale;
    };
    // The scale is the smaller of width / 1280 and height / 720: 800 by 600 gives min(0.625,
    // 0.833) = 0.625, and 2400 by 1080 gives min(1.875, 1.5) = 1.5.
    for (const Case& c : {Case{1280, 720, 1.f}, Case{800, 600, 0.625f}, Case{2400, 1080, 1.5f}}) {
        Screen::width = c.w, Screen::height = c.h;
        // No frame runs in this loop, so the layout is redone by hand after the screen size
        // changes and before any position is read.
        canvas->layOut();
        const glm::vec2 size(c.w, c.h);
        EXPECT_NEAR(pause->screenCenter().x, c.w - (20 + 50) * c.scale, 0.01f) << c.w;
        EXPECT_NEAR(pause->screenCenter().y, c.h - (10 + 25) * c.scale, 0.01f) << c.w;
        EXPECT_NEAR(lives->screenCenter().x, 30 * c.scale, 0.01f) << c.w;
        EXPECT_NEAR(lives->screenCenter().y, 40 * c.scale, 0.01f) << c.w;
        EXPECT_NEAR(centre->screenCenter().x, size.x / 2, 0.01f) << c.w;
        EXPECT_NEAR(centre->screenCenter().y, size.y / 2 + 100 * c.scale, 0.01f) << c.w;
        // The way back from pixels to canvas units, counted from the centre. At 800 by 600 the
        // canvas is 1280 by 960 units, so the pause button's centre is (640 - 70, 480 - 35) =
        // (570, 445).
        EXPECT_NEAR(glm::length(canvas->screenToCanvas(pause->screenCenter()) -
                                glm::vec2(canvas->size().x / 2 - 70, canvas->size().y / 2 - 35)),
                    0, 0.01f);
    }
}

TEST_F(Ui, AJoystickKeepsSteeringWhenItsFingerSlidesOffAndAnotherFingerPressesElsewhere) {
    auto* stick = widget<Joystick>("MoveStick", {-400, -200}, {200, 200});
    stick->range = 100;
    auto* fire = widget<Button>("Bomb", {400, -200}, {120, 120});
    fire->bind(menu->gameObject(), "play");

    pointer(1, PointerPhase::Down, {-400, -200});
    // Half the range of 100 to the right of the press, hence 0.5 on the horizontal axis.
    pointer(1, PointerPhase::Drag, {-350, -200});
    frames(1);
    EXPECT_NEAR(Input::getAxisRaw("Horizontal"), 0.5f, 1e-4f);
    // Steering must not move the stick's resting place, which is given in screen pixels rather
    // than canvas units.
    EXPECT_EQ(stick->restPosition(), canvas->canvasToScreen({-400, -200}));

    pointer(1, PointerPhase::Drag, {0, 100});  // far off the stick, up and to the right
    pointer(2, PointerPhase::Down, {400, -200});
    pointer(2, PointerPhase::Up, {400, -200});
    frames(1);
    const glm::vec2 v(Input::getAxisRaw("Horizontal"), Input::getAxisRaw("Vertical"));
    // The finger is (400, 300) from the stick's centre, 500 units against a range of 100. The
    // length is cut to 1 but the direction is kept, giving about (0.8, 0.6), so the ratio below is
    // still 4 / 3.
    EXPECT_NEAR(glm::length(v), 1.f, 1e-4f);
    EXPECT_NEAR(v.x / v.y, 400.f / 300.f, 1e-3f);
    EXPECT_EQ(menu->calls.size(), 1u);  // the second finger pressed its own button

    // Lifting the finger far from the stick must still release it, or the ship would go on
    // steering.
    pointer(1, PointerPhase::Up, {0, 100});
    frames(1);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.f);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), 0.f);
}

TEST_F(Ui, ACarouselSnapsToTheNearestPageAndAFlickTurnsOne) {
    auto* c = widget<Carousel>("Worlds", {0, 0}, {400, 300});
    for (int i = 0; i < 3; ++i) make("Page" + std::to_string(i), c->gameObject())->addComponent<Widget>();
    frames(1);
    pointer(0, PointerPhase::Down, {100, 0});
    pointer(0, PointerPhase::Drag, {0, 0});
    pointer(0, PointerPhase::Up, {-10, 0});  // 110 units: over a fifth of a page
    frames(1);
    // The offset of 110 is nearer to page 0 than to page 1 at 400, so it is the flick that turns
    // the page. The page number changes at the release, while the offset needs the frames below to
    // get there.
    EXPECT_EQ(c->page(), 1);
    frames(100);
    EXPECT_FLOAT_EQ(c->offset(), 400);
    pointer(0, PointerPhase::Down, {0, 0});
    // 30 units is under a fifth of the 400 wide page, which is 80, so the carousel settles back to
    // 400.
    pointer(0, PointerPhase::Up, {-30, 0});  // too little: stays
    frames(100);
    EXPECT_EQ(c->page(), 1);
    EXPECT_FLOAT_EQ(c->offset(), 400);
}

class UiDrawing : public GlPictureTest {
  protected:
    // Each call creates another canvas, so a test calls it once and keeps the pointer.
    Canvas* canvas() {
        auto* c = world->createObject("Canvas")->addComponent<Canvas>();
        return c;
    }
    // The box is x, y, width, height in pixels with y up. A pixel counts as lit when its red is
    // above 128, and parts of the box outside the picture are skipped.
    int litPixels(glm::ivec4 box) const {
        int n = 0;
        for (int y = box.y; y < box.y + box.w; ++y)
            for (int x = box.x; x < box.x + box.z; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && at(x, y).x > 128) ++n;
        return n;
    }
};
GS_ON_BOTH_GL_CONTEXTS(UiDrawing);

TEST_P(UiDrawing, TextWithATildeDrawsTheTildeAboveTheLetter) {
    setSize(160, 90);  // canvas scale 0.125
    Canvas* c = canvas();
    auto* label = world->createObject("Label", c->gameObject())->addComponent<Text>();
    label->sizeDelta = {1280, 720};
    // At scale 0.125 this is 60 pixels, large enough for the tilde to cover a countable number of
    // them.
    label->fontSize = 480;
    label->text = "N";
    frames(1);
    // The band above the capital's top (its cap height is about 0.73 em) holds no ink for a plain N.
    const glm::ivec4 band{60, 62, 40, 14};
    // Both counts must be taken before the text changes, since the next frame draws over this
    // picture.
    const int plain = litPixels(band);
    const int body = litPixels({60, 20, 40, 30});
    label->text = "Ñ";
    frames(1);
    // Proves that the N was drawn at all; without it an empty picture would pass for a clean band.
    EXPECT_GT(body, 100);
    EXPECT_GT(litPixels(band), plain + 10);
}

TEST_P(UiDrawing, AModelParentedUnderAWidgetShowsAtTheWidgetsPlace) {
    setSize(160, 90);
    Canvas* c = canvas();
    auto* slot = world->createObject("ShipSlot", c->gameObject())->addComponent<Widget>();
    slot->setAnchor({0, 0});
    slot->anchoredPosition = {200, 200};
    GameObject* ship = world->createObject("Ship", slot->gameObject());
    // The square reaches 1 unit each way, so it becomes 80 canvas units, or 10 pixels at scale
    // 0.125, to each side of its centre.
    ship->transform().setLocalScale({80, 80, 80});
    auto* mr = ship->addComponent<MeshRenderer>();
    mr->mesh().setVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    mr->mesh().setTriangles({0, 1, 2, 0, 2, 3});
    mr->material().setColor({0, 1, 0, 1});
    frames(1);
    // (200, 200) canvas units from the bottom-left corner at scale 0.125: pixel (25, 25).
    EXPECT_TRUE(near(at(25, 25), {0, 255, 0}));
    // The square ends at pixel row 25 + 10 = 35, so row 40 shows the background and a model drawn
    // too large would fail here.
    EXPECT_TRUE(near(at(25, 40), {0, 0, 0}));
}

}  // namespace
}  // namespace gs::test
