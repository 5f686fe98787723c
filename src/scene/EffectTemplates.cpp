/*
 * Builds the player's explosion template and three set pieces placed straight in the world: the
 * portal, the win flare and the backdrop. The portal and the flare share flashController, which
 * animates a child found by name, so those children start invisible and show when the trigger
 * fires. The portal's ring works differently: PortalRing polls the player ship on each update and
 * eases the ring open or shut.
 */
#include "scene/EffectTemplates.h"

#include <algorithm>

#include "effects/DestroyByTime.h"
#include "effects/FondoFinalDegrad.h"
#include "effects/tiled_texture_anim.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/MovToOrigin.h"
#include "scene/EffectBuilders.h"

namespace scene {

namespace {

// The player's ice cyan, whitened for the blast's core.
constexpr gs::Color kBlastColor{0.55f, 0.95f, 1.0f, 1};

// The root carries the lifetime and both visuals hang below it, so they go when it goes. Neither
// is laid flat here, because the blast is created already rotated onto the play plane.
void buildPlayerExplosion(gs::GameObject& root) {
    gs::World& w = root.world();
    root.addComponent<DestroyByTime>();

    // The biggest burst of play: the fireball's sheet three times a kill's, and sparks flying wider and
    // longer than any kill's.
    gs::GameObject* fireball = w.createObject("Fireball", &root);
    fireball->transform().setLocalScale({48, 48, 48});
    addExplosionSprite(*fireball, kBlastColor, 4.0f);
    auto* anim = fireball->addComponent<tiled_texture_anim>();
    anim->uvAnimationTileX = gs::TextureKit::kExplosionColumns;
    anim->uvAnimationTileY = gs::TextureKit::kExplosionRows;
    // The whole sheet once in the blast's one second.
    anim->framesPerSecond =
        static_cast<float>(anim->uvAnimationTileX * anim->uvAnimationTileY) / DestroyByTime::kLifeSeconds;

    // The tint is multiplied by 2.5 with alpha left at 1, giving about 1.4, 2.4 and 2.5, beyond
    // full brightness.
    addSparks(root, "Sparks", {glm::vec3(kBlastColor) * 2.5f, 1}, {260, {10, 75}, {0.8f, 1.4f}, {4, 8}, 2});
}

void setSpriteColor(gs::GameObject& o, const gs::Color& c) {
    // Called by the clip's colour track; an object without a sprite is left alone.
    if (auto* s = o.getComponent<gs::SpriteRenderer>()) s->color = c;
}

// One flash: the child at `path` grows from `from` to `to` and fades from `color` to nothing over `length`.
std::shared_ptr<gs::AnimatorController> flashController(const char* trigger, const std::string& path,
                                                        const gs::Color& color, float from, float to,
                                                        float length) {
    auto clip = std::make_shared<gs::AnimationClip>("Flash");
    // Growth comes early: going from 4 to 60 over 0.8 seconds, the scale reaches 48 by 0.32
    // seconds, then creeps up to 60.
    clip->localScale({{0, glm::vec3(from)}, {length * 0.4f, glm::vec3(to * 0.8f)}, {length, glm::vec3(to)}},
                     path);
    // Full colour holds for the first 30% of the flash, then alpha alone falls to 0, so the hue
    // does not shift as it fades.
    clip->color({{0, color}, {length * 0.3f, color}, {length, {glm::vec3(color), 0}}}, setSpriteColor, path);
    auto ctl = std::make_shared<gs::AnimatorController>();
    // Idle has no clip; it is the resting state that Flash returns to.
    ctl->addState("Idle");
    ctl->addState("Flash", clip);
    ctl->addTrigger(trigger);
    // Leaving from any state means the trigger does not depend on Idle being current.
    ctl->addTransition(gs::AnimatorController::kAnyState, "Flash").whenTrigger(trigger);
    ctl->addTransition("Flash", "Idle").afterClip();
    return ctl;
}

// Opens the portal's ring while the player ship flies out, turning; closes it otherwise.
class PortalRing : public gs::Component {
    GS_COMPONENT(PortalRing, gs::Component)
  public:
    gs::Ref<gs::GameObject> ring;
    float openScale = 16;

  protected:
    void update() override {
        if (!ring) return;
        // Looked up by name on each update rather than stored, so a missing ship simply counts as
        // closed and a new one under that name is picked up.
        gs::GameObject* ship = gs::find(links::kPlayerName);
        const auto* flyOut = ship ? ship->getComponent<MovToOrigin>() : nullptr;
        const bool open = flyOut && flyOut->enabled() && ship->activeInHierarchy();
        const float dt = gs::Time::deltaTime();
        // Opening from shut takes two thirds of a second and closing half as long; a reversal
        // midway carries on from the current value.
        open_ = std::clamp(open_ + (open ? dt * 1.5f : -dt * 3), 0.f, 1.f);
        // This component sits on the portal's root, so switching the ring off does not stop these
        // updates.
        ring->setActive(open_ > 0);
        turn_ += dt * 120;
        ring->transform().setLocalEulerAngles({90, turn_, 0});
        // Eases out: half open gives 0.5 times 1.5, or 0.75, which is 12 of the 16 units; fully
        // open gives all 16.
        ring->transform().setLocalScale(glm::vec3(openScale * open_ * (2 - open_)));
    }

  private:
    float open_ = 0, turn_ = 0;
};
GS_METHODS(PortalRing)

}  // namespace

Portal buildPortal(gs::World& world) {
    gs::GameObject* root = world.createObject("Portal");
    root->transform().setPosition({0, -1, 0});
    gs::SpriteRenderer* ring =
        flatGlow(*root, "Ring", gs::TextureKit::ring(128, 0.72f, 0.22f), {0.7f, 1.6f, 2.0f, 1}, 0);
    ring->gameObject()->setActive(false);
    // Transparent and zero-sized until the animator runs. Its name must equal the path passed to
    // flashController below.
    flatGlow(*root, "Flash", gs::TextureKit::glowDot(64), {0, 0, 0, 0}, 0);
    auto* rings = root->addComponent<PortalRing>();
    rings->ring = ring->gameObject();
    Portal portal;
    // Placed on the root because the clip's path names a child of the animator's object.
    portal.animator = root->addComponent<gs::Animator>();
    portal.animator->setController(flashController("Activar", "Flash", {1.2f, 1.8f, 2.0f, 1}, 4, 60, 0.8f));

    gs::ParticleSystem* burst =
        addSparks(*root, "Burst", kBlastColor, {90, {20, 60}, {0.4f, 0.8f}, {1.2f, 2.4f}, 2});
    // Overrides the flag addSparks set, leaving the start to whoever holds portal.burst.
    burst->playOnAwake = false;  // when the ship dives in
    portal.burst = burst;
    return portal;
}

gs::GameObject* buildWinFlare(gs::World& world) {
    gs::GameObject* flare = world.createObject("Win Flare");
    flare->transform().setPosition({0, -0.5f, 0});
    flatGlow(*flare, "Glow", gs::TextureKit::glowDot(128), {0, 0, 0, 0}, 0);
    // A far wider flash than the portal's: 40 to 420 units in one second, at full colour for the
    // first 0.3.
    flare->addComponent<gs::Animator>()->setController(
        flashController("Win", "Glow", {1.4f, 1.8f, 2.0f, 1}, 40, 420, 1.0f));
    flare->setActive(false);
    return flare;
}

gs::GameObject* buildBackdrop(gs::World& world) {
    gs::GameObject* backdrop = world.createObject("Backdrop");
    backdrop->transform().setPosition({0, -260, 0});
    auto* renderer = backdrop->addComponent<gs::MeshRenderer>();
    // Half-extents: the quad measures 1800 by 1040 units.
    const float w = 900, d = 520;
    renderer->mesh().setVertices({{-w, 0, -d}, {w, 0, -d}, {w, 0, d}, {-w, 0, d}});
    renderer->mesh().setUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    renderer->mesh().setTriangles({0, 2, 1, 0, 3, 2});
    renderer->setMaterial(std::make_shared<gs::Material>("Unlit/Additive"));
    renderer->material().setMainTexture(gs::TextureKit::glowDot(128));
    // Additive light piles onto whatever is already drawn, so this colour and the drift colours
    // stay near black; brighter ones would wash out the scene.
    renderer->material().setColor({0.02f, 0.01f, 0.05f, 1});
    auto* drift = backdrop->addComponent<FondoFinalDegrad>();
    drift->coloresStados = {
        {0.06f, 0.012f, 0.11f, 1},   // violet
        {0.012f, 0.035f, 0.10f, 1},  // deep blue
        {0.008f, 0.06f, 0.075f, 1},  // teal
        {0.075f, 0.008f, 0.06f, 1},  // magenta
    };
    return backdrop;
}

gs::TemplateRef playerExplosionTemplate() {
    // Made on the first call and shared by later ones.
    static const gs::TemplateRef t = gs::makeTemplate("PlayerExplosion", buildPlayerExplosion);
    return t;
}

}  // namespace scene
