/*
 * Fills a world with a demo scene that runs by itself: a steep camera with bloom, a line grid,
 * five neon models each carrying a lamp, sparks, a title and a caption on a canvas. buildShowcase
 * only sets things up and keeps no pointer to what it makes. After that the components carry the
 * motion: Spinner turns its object on each update, and ArenaGrid draws its lines again in its
 * render callback.
 */
#include "platform/app/Showcase.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace gs {

namespace {

// Turns its object about y at a steady rate.
class Spinner : public Component {
    GS_COMPONENT(Spinner, Component)
  public:
    // Signed: a negative rate turns the other way and 0 stands still.
    float degreesPerSecond = 45;

  protected:
    // Scaling by the frame time keeps the rate the same at any frame rate: 45 degrees per second
    // over a 0.02 s frame is 0.9 degrees.
    void update() override { transform().rotate({0, degreesPerSecond * Time::deltaTime(), 0}, Space::World); }
};
GS_METHODS(Spinner)

// The arena floor as immediate-mode lines: one batch, however many lines.
class ArenaGrid : public Component, public RenderObjectCallback {
    GS_COMPONENT(ArenaGrid, Component)
  public:
    void onRenderObject() override {
        GL::setMaterial(&material_);
        GL::begin(GL::Lines);
        // 38 lines along z and, in the next loop, 18 along x. Each loop's lines end at the other's
        // limits (85 and 185), so the outermost lines form a closed border.
        for (int x = -185; x <= 185; x += 10) {
            GL::color(x % 50 == 0 ? Color(0.2f, 0.5f, 1, 0.8f) : Color(0.1f, 0.25f, 0.6f, 0.5f));
            GL::vertex3(float(x), 0, -85);
            GL::vertex3(float(x), 0, 85);
        }
        for (int z = -85; z <= 85; z += 10) {
            GL::color(Color(0.1f, 0.25f, 0.6f, 0.5f));
            GL::vertex3(-185, 0, float(z));
            GL::vertex3(185, 0, float(z));
        }
        GL::end();
    }

  private:
    Material material_{"Lines/Colored Blended"};
};
GS_METHODS(ArenaGrid)

}  // namespace

void buildShowcase(World& world) {
    GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 120, -40});
    // At a 72-degree pitch from 120 up, the line of sight covers about 39 units of ground (120 /
    // tan 72). That nearly matches the 40 units the camera stands back, so the view centres near
    // the origin.
    cam->transform().setRotation(euler(72, 0, 0));
    auto* camera = cam->addComponent<Camera>();
    camera->backgroundColor = {0.01f, 0.01f, 0.04f, 1};
    camera->fieldOfView = 50;
    cam->addComponent<Bloom>();

    world.createObject("Arena Grid")->addComponent<ArenaGrid>();

    const struct {
        std::vector<glm::vec2> outline;
        glm::vec3 at;
        Color color;
        float spin;
    } models[] = {
        {Outline::dart(14, 10, 3), {0, 2, 0}, {0.2f, 1, 0.4f, 1}, 0},
        {Outline::star(5, 8, 3.5f), {-45, 2, 15}, {1, 0.3f, 0.8f, 1}, 60},
        {Outline::regular(6, 7), {45, 2, 15}, {1, 0.8f, 0.2f, 1}, -40},
        {Outline::star(8, 6, 4.5f), {-30, 2, -25}, {0.3f, 0.8f, 1, 1}, 90},
        {Outline::regular(4, 6, 45), {30, 2, -25}, {1, 0.35f, 0.2f, 1}, 30},
    };
    for (const auto& m : models) {
        GameObject* o = world.createObject("Model");
        o->transform().setPosition(m.at);
        ModelKit::neonShape(*o, m.outline, 2, m.color);
        o->addComponent<Spinner>()->degreesPerSecond = m.spin;
        // The lamp is a child on the model's own y axis, so the spin turns it in place and its
        // light does not swing around.
        GameObject* lamp = world.createObject("Glow", o);
        lamp->transform().setLocalPosition({0, 6, 0});
        auto* light = lamp->addComponent<Light>();
        light->color = m.color;
        light->range = 25;
        light->intensity = 2;
    }

    auto* sparks = world.createObject("Sparks")->addComponent<ParticleSystem>();
    sparks->transform().setPosition({0, 2, 0});
    sparks->material().setMainTexture(TextureKit::glowDot(32));
    sparks->material().setColor({0.3f, 1, 0.5f, 1});
    // With a lifetime of 1.2 s this keeps about 72 sparks alive at once.
    sparks->rateOverTime = 60;
    sparks->startSpeed = 6, sparks->startSpeedMax = 14;
    sparks->startSize = 1.5f, sparks->startLifetime = 1.2f;
    sparks->coneAngle = 25;
    sparks->transform().setRotation(euler(0, 180, 0));

    GameObject* title = world.createObject("Title");
    title->transform().setPosition({0, 2, 45});
    // The same pitch as the camera's, so the letters face it squarely.
    title->transform().setRotation(euler(72, 0, 0));
    auto* text = title->addComponent<TextMesh>();
    text->text = "GRIDSTORM";
    text->characterSize = 16;
    text->color = {0.4f, 0.9f, 1, 1};

    auto* canvas = world.createObject("Canvas")->addComponent<Canvas>();
    auto* hint = world.createObject("Hint", canvas->gameObject())->addComponent<Text>();
    // Anchor and pivot are the same point, so the offset of 24 is the gap between the canvas edge
    // and the text's own edge, whatever the text's height.
    hint->setAnchor({0.5f, 0});
    hint->pivot = {0.5f, 0};
    hint->anchoredPosition = {0, 24};
    hint->sizeDelta = {1200, 40};
    hint->fontSize = 28;
    hint->color = {0.7f, 0.8f, 1, 0.9f};
    hint->text = "Engine showcase: the scene has no camera yet";
}

}  // namespace gs
