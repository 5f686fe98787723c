#pragma once
// The small pieces the menus share: the back button, labels filled from the language lines, the rank badge,
// the mark of a screen that is leaving, and the looks of the menus' pressed and new states.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Name.h"
#include "platform/core/Ref.h"

class UIManager;
namespace gs {
class AnimatorController;
class Button;
class Camera;
class GameObject;
class Text;
class Widget;
}  // namespace gs

// A screen that has taken the press that leaves it carries this; it takes no other press meanwhile.
class ScreenLeaving : public gs::Component {
    GS_COMPONENT(ScreenLeaving, gs::Component)
};

namespace ui {
// A screen's fade step: each direct child's picture, or else its text, takes alpha `a`; a nested panel keeps
// its own colours.
void setChildrenAlpha(gs::GameObject& root, float a);
bool isLeaving(const gs::GameObject* screen);
// Marks `screen` as leaving; false when it already was (the press must then do nothing).
bool startLeaving(gs::GameObject* screen);
// A carousel's slide: moves `container` along `axis` toward `target` by `share` of the way each frame, at
// most 16 steps, the last landing on it; `moving` holds while it slides.
gs::Sequence slideTo(gs::Ref<gs::GameObject> container, glm::vec3 axis, float target, float share,
                     bool& moving);
// Hides both parts of every preview under `container` at once, with no collapse.
void hidePreviews(gs::GameObject* container);
// Points `camera` at the screen frame `frame` takes, whatever the screen's shape.
void fitCamera(gs::Camera* camera, gs::Widget* frame);
// An animator look: while the bool `flag` holds the object grows to `scale` (and pulses when `pulse`).
std::shared_ptr<const gs::AnimatorController> flagLook(gs::Name flag, float scale, bool pulse = false);
// Item icons go on their pictures at their own pixel size; this sizes `w` as one and scales its object so
// it still shows `shown` canvas units big. An animator scaling that object would undo it: such a picture
// sits in a holder fitted instead.
void fitItemIcon(gs::Widget& w, glm::vec2 shown);
}  // namespace ui

// Any back button, and the device back key on the screens that have one: closes `parent` and goes where the
// screen manager's previousMenu says, 0.01 s after the press.
class Back : public gs::Component {
    GS_COMPONENT(Back, gs::Component)
  public:
    gs::Ref<gs::GameObject> parent;
    gs::Ref<::UIManager> UIManager;
    // A screen that handles the key itself (the level map) reads it once, there, and calls GetBack.
    bool readsBackKey = true;

    void GetBack();

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    gs::Sequence backLater();
};

// A label whose text is language line `id`, read again each time it shows.
class TextAsk : public gs::Component {
    GS_COMPONENT(TextAsk, gs::Component)
  public:
    int id = 0;

  protected:
    void onEnable() override;
};

// A rank badge: entry 0 shows the badge of the rank at the screen's start, entry 1 its number.
class GetRango : public gs::Component {
    GS_COMPONENT(GetRango, gs::Component)
  public:
    gs::Ref<gs::GameObject> Rango[2];
    gs::Ref<::UIManager> UIManager;

  protected:
    void start() override;
};

class RangoActual : public gs::Component {
    GS_COMPONENT(RangoActual, gs::Component)
};

namespace neon {
// A label showing language line `line`.
gs::Text* lineLabel(gs::GameObject& parent, const std::string& name, int line, glm::vec2 pos, glm::vec2 size,
                    float fontSize, const gs::Color& color);
// A neon button whose caption is language line `line`.
gs::Button* lineButton(gs::GameObject& parent, const std::string& name, int line, glm::vec2 pos,
                       glm::vec2 size, gs::GameObject* target, gs::Name method, const gs::Color& edge);
// A back button on `screen` (its Back closes the screen).
gs::Button* backButton(gs::GameObject& parent, gs::GameObject& screen, glm::vec2 pos,
                       bool readsBackKey = true);
}  // namespace neon
