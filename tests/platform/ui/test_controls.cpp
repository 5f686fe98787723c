// The smaller controls: slider, toggle, text entry, and the trail a moving object leaves.

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/CanvasFixture.h"

namespace gs::test {

// Hears what the controls send by name.
class Settings : public Component {
    GS_COMPONENT(Settings, Component)
  public:
    // Starts outside the slider's 0 to 10, so a final 0 can come only from a call.
    float volume = -1;
    std::vector<bool> vibrate;
    std::string name;
    void setVolume(float v) { volume = v; }
    void setVibrate(bool on) { vibrate.push_back(on); }
    void setName(std::string n) { name = std::move(n); }
};
GS_METHODS(Settings, GS_METHOD(setVolume), GS_METHOD(setVibrate), GS_METHOD(setName))

namespace {

class Controls : public CanvasTest {
  protected:
    Controls() { settings = make("Settings")->addComponent<Settings>(); }
    // One finger is all these controls need.
    void pointer(PointerPhase phase, glm::vec2 at) { CanvasTest::pointer(0, phase, at); }
    Settings* settings;
};

TEST_F(Controls, ASliderFollowsTheDragClampedToItsEndsInWholeSteps) {
    auto* s = make("Volume", canvas->gameObject())->addComponent<Slider>();
    s->sizeDelta = {200, 40};
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->target = settings->gameObject();
    s->method = "setVolume";
    // The 200 units of width run from x = -100 to 100 over values 0 to 10. So x = 36 gives 136 /
    // 200 * 10 = 6.8, rounded to 7, and x = 400 stops at 10.
    const struct {
        float x;
        float value;
    } steps[] = {{-100, 0}, {0, 5}, {36, 7}, {400, 10}, {-400, 0}};
    // The press must land on the slider: it is what ties the later drags to it, although they run
    // at y = 300, far outside its height of 40.
    pointer(PointerPhase::Down, {-100, 0});
    for (const auto& step : steps) {
        pointer(PointerPhase::Drag, {step.x, 300});  // dragging above the slider still moves it
        frames(1);
        EXPECT_EQ(s->value(), step.value) << step.x;
    }
    // The last step ends at 0, and the target has heard that value too.
    EXPECT_EQ(settings->volume, 0);
}

TEST_F(Controls, AToggleFlipsOnEachTapAndShowsItsCheckmark) {
    auto* t = make("Vibrate", canvas->gameObject())->addComponent<Toggle>();
    GameObject* mark = make("Checkmark", t->gameObject());
    t->target = settings->gameObject();
    t->method = "setVibrate";
    // Starts from a known off state. The list checked below has no entry for this call, only for
    // the two taps.
    t->setIsOn(false);
    for (int i = 0; i < 2; ++i) {
        // Down and up go into the same frame and still count as a full tap.
        pointer(PointerPhase::Down, {0, 0});
        pointer(PointerPhase::Up, {0, 0});
        frames(1);
    }
    EXPECT_EQ(settings->vibrate, (std::vector<bool>{true, false}));
    // Two flips lead back to off, so the checkmark is hidden again.
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(Controls, TextEntryCountsCharactersNotBytesAndErasesWholeCharacters) {
    auto* f = make("Name", canvas->gameObject())->addComponent<InputField>();
    f->characterLimit = 5;
    f->target = settings->gameObject();
    f->onEndEdit = "setName";
    // The target field has no focus until the tap below, so this text must be dropped.
    f->appendText("ignored");  // not focused yet
    EXPECT_EQ(f->text, "");
    pointer(PointerPhase::Down, {0, 0});
    pointer(PointerPhase::Up, {0, 0});
    frames(1);
    ASSERT_TRUE(f->focused());
    // Four characters but five bytes: a limit counted in bytes would already be full here, and the
    // S of the next text would not fit.
    f->appendText("PEÑA");
    f->appendText("SÍLVA");
    // One place was left, so the second text is cut after its first character instead of being
    // refused whole.
    EXPECT_EQ(f->text, "PEÑAS");
    for (int i = 0; i < 3; ++i) f->backspace();  // S, A, then the two bytes of Ñ as one
    EXPECT_EQ(f->text, "PE");
    f->appendText("Ñ");
    // Submitting sends the text to the named method and gives up the focus.
    f->submit();
    EXPECT_EQ(settings->name, "PEÑ");
    EXPECT_FALSE(f->focused());
}

TEST_F(Controls, ATrailKeepsRecentPointsAndClearForgetsThem) {
    GameObject* shot = make("Shot");
    auto* trail = shot->addComponent<TrailRenderer>();
    trail->time = 0.1f;
    // The ship moves before each frame, so each frame has a new place to record. At 0.1 s of life
    // and 0.02 s a frame, five points live; a sixth may remain when its age sits right at the
    // limit, hence the range of 5 to 6.
    for (int i = 0; i < 10; ++i) {
        shot->transform().translate({1, 0, 0}, Space::World);
        frames(1);  // 0.02 s a frame: five frames of points live at once
    }
    EXPECT_GE(trail->pointCount(), 5u);
    EXPECT_LE(trail->pointCount(), 6u);
    trail->clear();
    EXPECT_EQ(trail->pointCount(), 0u);
    frames(10);  // resting: one point that keeps up with the object
    EXPECT_EQ(trail->pointCount(), 1u);
}

}  // namespace
}  // namespace gs::test
