/*
 * Holds the pieces the menus share: fades, carousel slides, icon and camera fitting, and
 * components for back buttons, language labels and rank badges. Leaving a screen goes through a
 * marker component: startLeaving adds it, isLeaving looks for it, and Back::GetBack goes on only
 * when the marker was newly added. The neon helpers attach these components to the widgets they
 * build, so one call gives a template a working label or back button.
 */
#include "ui/MenuParts.h"

#include "enemies/NaveCreator.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "ui/NeonKit.h"
#include "ui/UIManager.h"

// Back lists GetBack because backButton binds the click to that name, not to a function pointer.
GS_METHODS(ScreenLeaving)
GS_METHODS(Back, GS_METHOD(GetBack))
GS_METHODS(TextAsk)
GS_METHODS(GetRango)
GS_METHODS(RangoActual)

namespace ui {

void setChildrenAlpha(gs::GameObject& root, float a) {
    for (gs::GameObject* child : root.children()) {
        if (auto* image = child->getComponent<gs::Image>())
            image->color.w = a;
        else if (auto* text = child->getComponent<gs::Text>())
            text->color.w = a;
    }
}

bool isLeaving(const gs::GameObject* screen) {
    return screen && screen->getComponent<ScreenLeaving>() != nullptr;
}

bool startLeaving(gs::GameObject* screen) {
    if (!screen || isLeaving(screen)) return false;
    screen->addComponent<ScreenLeaving>();
    return true;
}

void hidePreviews(gs::GameObject* container) {
    if (!container) return;
    for (gs::GameObject* preview : container->children())
        for (size_t k = 0; k < 2 && k < preview->children().size(); ++k) {
            gs::GameObject* part = preview->children()[k];
            if (auto* effect = part->getComponent<NaveCreator>()) effect->animacionHaciaAdentro = false;
            part->setActive(false);
        }
}

void fitCamera(gs::Camera* camera, gs::Widget* frame) {
    gs::Canvas* canvas = frame ? frame->canvas() : nullptr;
    if (!camera || !canvas) return;
    canvas->layOut();  // the canvas lays itself out only as it draws, after this
    // Canvas units times the scale factor give pixels, and dividing by the screen gives the
    // fractions that rect takes. A 640x360 frame at factor 1.5, centred on a 1920x1080 screen, is
    // 960x540 pixels with its low corner at (480, 270), so rect is (0.25, 0.25) with size (0.5,
    // 0.5).
    const glm::vec2 size = frame->size() * canvas->scaleFactor();
    const glm::vec2 low = frame->screenCenter() - size * 0.5f;
    const glm::vec2 screen(gs::Screen::width, gs::Screen::height);
    camera->rect = {low / screen, size / screen};
}

// `moving` is a reference used across waits, so the caller's bool must outlive the slide. `axis`
// must have unit length for the dot product to give the coordinate, and the position is rebuilt
// from `axis` alone, which zeroes any offset across it.
gs::Sequence slideTo(gs::Ref<gs::GameObject> container, glm::vec3 axis, float target, float share,
                     bool& moving) {
    if (!container) co_return;
    float c = glm::dot(container->transform().localPosition(), axis);
    int steps = 0;
    while (c != target) {
        moving = true;
        c += (target - c) * share;
        container->transform().setLocalPosition(axis * c);
        // Steps shrink as the target nears, so the last one is forced: from 0 to 100 with share
        // 0.5 the container passes 50, 75 and 87.5, and the 16th step sets exactly 100.
        if (++steps >= 16) {
            container->transform().setLocalPosition(axis * target);
            break;
        }
        co_await gs::waitSeconds(0.001f);
        // The container can be destroyed during the wait, so it is tested again before the next
        // move.
        if (!container) co_return;
    }
    moving = false;
}

void fitItemIcon(gs::Widget& w, glm::vec2 shown) {
    const UIManager* screens = links::screenManager();
    // Only sprite 0 is measured, so the fit holds for icons of that same pixel size.
    const glm::vec2 icon = screens ? screens->SendSprite(0).pixelSize() : glm::vec2(0);
    // With no screen manager or an empty sprite there is no size to divide by; the widget takes
    // the shown size and its scale is left as it was.
    if (icon.x <= 0 || icon.y <= 0) {
        w.sizeDelta = shown;
        return;
    }
    w.sizeDelta = icon;
    // A 128x64 icon shown at 64x64 keeps a size of 128x64 and gets scale (0.5, 1).
    w.transform().setLocalScale(glm::vec3(shown / icon, 1));
}

std::shared_ptr<const gs::AnimatorController> flagLook(gs::Name flag, float scale, bool pulse) {
    auto rest = std::make_shared<gs::AnimationClip>("Reposo");
    rest->localScale({{0, glm::vec3(1)}});
    // The pulse starts and ends at scale 1, so a repeat shows no jump; without it the clip climbs
    // to `scale` and ends there.
    auto on = std::make_shared<gs::AnimationClip>("Activo", pulse);
    if (pulse)
        on->localScale({{0, glm::vec3(1)}, {0.35f, glm::vec3(scale)}, {0.7f, glm::vec3(1)}});
    else
        on->localScale({{0, glm::vec3(1)}, {0.25f, glm::vec3(scale)}});
    return gs::AnimatorController::whileFlag(flag, rest, on);
}

}  // namespace ui

void Back::start() {
    if (!UIManager) UIManager = links::screenManager();
}

void Back::fixedUpdate() {
    if (readsBackKey && gs::Input::backPressed()) GetBack();
}

void Back::GetBack() {
    // One press, once: the screen that is leaving (by this or any other press) takes no other.
    if (!ui::startLeaving(parent.get())) return;
    if (UIManager) UIManager->ShowWeapons(false);
    startSequence(backLater());
}

// The manager moves on first and the screen is destroyed last, since the button running this
// sequence may sit inside that screen. Both references are tested after the wait because either
// may have gone by then.
gs::Sequence Back::backLater() {
    co_await gs::waitSeconds(0.01f);
    if (UIManager) UIManager->GetBack();
    if (parent) gs::destroy(parent.get());
}

void TextAsk::onEnable() {
    if (auto* text = gameObject()->getComponent<gs::Text>())
        text->text = LenguajeController::getStringSpecific(id);
}

// Each slot is optional and is filled on its own. The rank is read once, so a later change does
// not reach a badge that has already started.
void GetRango::start() {
    if (!UIManager) UIManager = links::screenManager();
    if (Rango[0] && UIManager)
        if (auto* image = Rango[0]->getComponent<gs::Image>())
            image->sprite = UIManager->SendRangoSprites(Globals::Rango);
    if (Rango[1])
        if (auto* text = Rango[1]->getComponent<gs::Text>()) text->text = std::to_string(Globals::Rango);
}

namespace neon {

gs::Text* lineLabel(gs::GameObject& parent, const std::string& name, int line, glm::vec2 pos, glm::vec2 size,
                    float fontSize, const gs::Color& color) {
    gs::Text* t =
        label(parent, name, LenguajeController::getStringSpecific(line), pos, size, fontSize, color);
    // The text above serves the first showing; the id lets TextAsk look the line up again on later
    // ones.
    t->gameObject()->addComponent<TextAsk>()->id = line;
    return t;
}

gs::Button* lineButton(gs::GameObject& parent, const std::string& name, int line, glm::vec2 pos,
                       glm::vec2 size, gs::GameObject* target, gs::Name method, const gs::Color& edge) {
    gs::Button* b =
        button(parent, name, LenguajeController::getStringSpecific(line), pos, size, target, method, edge);
    // The caption is found by the child name "Label"; if no child has it, the button keeps the
    // text it was built with.
    if (gs::Transform* caption = b->transform().find("Label"))
        caption->gameObject().addComponent<TextAsk>()->id = line;
    return b;
}

gs::Button* backButton(gs::GameObject& parent, gs::GameObject& screen, glm::vec2 pos, bool readsBackKey) {
    // The click must reach the Back component on the button itself, which does not exist yet, so
    // the button is built without a target and bound once Back is in place.
    gs::Button* b = lineButton(parent, "Back", textline::Back, pos, {200, 60}, nullptr, {}, kDim);
    auto* back = b->gameObject()->addComponent<Back>();
    back->parent = &screen;
    back->readsBackKey = readsBackKey;
    b->bind(b->gameObject(), "GetBack");
    return b;
}

}  // namespace neon
