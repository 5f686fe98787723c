/*
 * Builds what a boss fires: a pooled bullet and a beam, both tagged "Boss" on the bosses' weapon
 * layer, plus the muzzles and bullet textures that go with them. The bullet is one shared
 * template, which addBulletPool hands to a poolCreator. A beam is instead assembled directly under
 * its parent, with its line, trigger and sparks wired into the Laser component. Beam parts start
 * idle: a zero-length line, a disabled trigger and stopped sparks.
 */
#include "scene/BossWeaponTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bosses/BossShoot.h"
#include "bosses/Laser.h"
#include "enemies/poolCreator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "scene/Arena.h"

namespace scene {

namespace {

constexpr int kBulletTexture = 32;
constexpr float kBulletSize = 3;  // across
// Smaller than the drawn half-width of 1.5, so brushing the bullet's faint rim does not count as a
// hit.
constexpr float kBulletReach = 1.1f;
// The beam's sparks race along it: a spark's life (the beam's measured length times the beam's own
// lifetime rate) at this speed takes it the whole way.
constexpr float kBeamSparkSpeed = 1 / Laser::kLifetimePerUnit;

// The weapons' layer carries a name, for whoever lists the layers.
void nameWeaponLayer() {
    // Both builders call this, so it may run many times; a name already set is kept.
    if (gs::Layers::layerToName(bosses::kWeaponLayer).empty())
        gs::Layers::setName(bosses::kWeaponLayer, "BossWeapon");
}

// A flat square on the play plane, `size` across, its texture whole across it.
gs::MeshRef flatQuad(float size) {
    const float h = size / 2;
    auto mesh = std::make_shared<gs::Mesh>();
    mesh->setVertices({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}});
    mesh->setUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->setNormals(std::vector<glm::vec3>(4, glm::vec3(0, 1, 0)));
    // Wound so that both triangles face up, in agreement with the +y normals; the opposite order
    // would turn them face down.
    mesh->setTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

// A looping glow that waits to be played: its sparks' speed, life and size, the cone they leave in, and
// how many a second.
struct Glow {
    // Callers fill this by position, so reordering the fields would silently change buildBeam's
    // three glows.
    float speed, lifetime, size, cone, rate;
};
gs::ParticleSystem* addGlow(gs::GameObject& o, const gs::Color& color, const Glow& g) {
    auto* sparks = o.addComponent<gs::ParticleSystem>();
    sparks->material().setMainTexture(gs::TextureKit::glowDot(16));
    sparks->material().setColor(color);
    sparks->playOnAwake = false;
    sparks->looping = true;
    sparks->startSpeed = g.speed;
    sparks->startLifetime = g.lifetime;
    sparks->startSize = g.size;
    sparks->endSizeFactor = 0.3f;
    sparks->coneAngle = g.cone;
    sparks->rateOverTime = g.rate;
    sparks->maxParticles = 200;
    sparks->stop();  // a beam built on a live boss has woken it already
    return sparks;
}

void buildBullet(gs::GameObject& root) {
    nameWeaponLayer();
    root.setTag("Boss");
    root.setLayer(bosses::kWeaponLayer);
    root.addComponent<gs::Rigidbody>();
    auto* reach = root.addComponent<gs::SphereCollider>();
    reach->isTrigger = true;
    reach->radius = kBulletReach;
    auto* look = root.addComponent<gs::MeshRenderer>();
    look->setMesh(flatQuad(kBulletSize));
    // White, so the texture supplied by the firing boss keeps its own hue.
    look->setMaterial(gs::ModelKit::neon({1, 1, 1, 1}, 1.6f));
    root.addComponent<BossShoot>()->r = look;
}

}  // namespace

gs::TemplateRef bossBulletTemplate() {
    static const gs::TemplateRef bullet = gs::makeTemplate("BalaJefe", buildBullet);
    return bullet;
}

// Takes the falloff from radial and repaints just red, green and blue, so each pixel's fourth byte
// keeps the value radial gave it. The channels of `color` must lie in 0 to 1, as the byte
// conversion does not clamp; its alpha goes unused.
gs::TextureRef bossBulletTexture(const gs::Color& color) {
    gs::TextureRef t = gs::TextureKit::radial(kBulletTexture,
                                              [](float d) { return std::clamp(1.4f * (1 - d), 0.0f, 1.0f); });
    auto& px = t->editPixels();
    const float r = kBulletTexture * 0.5f;
    for (int y = 0; y < kBulletTexture; ++y)
        for (int x = 0; x < kBulletTexture; ++x) {
            // Measured from pixel centre to texture centre, in half-widths: x 31, y 16 gives about
            // 0.97. Corners go past 1, where the clamp below holds white at 0.
            const float d = glm::length(glm::vec2(x + 0.5f - r, y + 0.5f - r)) / r;
            // White at the heart, the boss's colour from a third of the way out.
            const float white = std::clamp(1 - 3 * d, 0.0f, 1.0f);
            uint8_t* p = &px[(size_t(y) * kBulletTexture + x) * 4];
            // Halfway through the white core, at d = 1/6, white is 0.5, so a colour channel of 0.2
            // becomes 0.6 and is stored as about 153.
            p[0] = uint8_t(255 * (white + (1 - white) * color.x));
            p[1] = uint8_t(255 * (white + (1 - white) * color.y));
            p[2] = uint8_t(255 * (white + (1 - white) * color.z));
        }
    return t;
}

poolCreator* addBulletPool(gs::GameObject& parent, const char* name, int amount) {
    auto* pool = parent.world().createObject(name, &parent)->addComponent<poolCreator>();
    pool->objecto = bossBulletTemplate();
    pool->AmountObjects = amount;
    return pool;
}

std::vector<gs::Ref<gs::GameObject>> addMuzzles(gs::GameObject& parent, int count, float radius, float spread,
                                                float facing) {
    std::vector<gs::Ref<gs::GameObject>> muzzles;
    const bool ring = spread >= 360;
    for (int i = 0; i < count; ++i) {
        // A ring divides by count so that the last muzzle does not land on the first: four over
        // 360 give 0, 90, 180 and 270 degrees. A fan divides by count - 1 to reach both edges:
        // three over 90 give -45, 0 and 45. A lone muzzle takes share 0, which also avoids a
        // division by zero.
        const float share = ring ? float(i) / count : count > 1 ? float(i) / (count - 1) - 0.5f : 0;
        const float yaw = facing + share * spread;
        gs::GameObject* m = parent.world().createObject("Canon" + std::to_string(i), &parent);
        const float a = glm::radians(yaw);
        // Sine on x and cosine on z put yaw 0 along +z, in step with the rotation set below, so
        // the muzzle looks away from the centre.
        m->transform().setLocalPosition({radius * std::sin(a), 0, radius * std::cos(a)});
        m->transform().setLocalEulerAngles({0, yaw, 0});
        muzzles.emplace_back(m);
    }
    return muzzles;
}

Laser* buildBeam(gs::GameObject& parent, const char* name, const BeamLook& look) {
    nameWeaponLayer();
    gs::World& w = parent.world();
    gs::GameObject* beam = w.createObject(name, &parent);
    beam->setTag("Boss");
    beam->setLayer(bosses::kWeaponLayer);
    auto* line = beam->addComponent<gs::LineRenderer>();
    // The points are in the beam's own frame, so the line turns with the boss.
    line->useWorldSpace = false;
    line->positions.assign(2, glm::vec3(0));
    line->setWidth(look.width);
    line->setMaterial(gs::ModelKit::neon(look.color, 2.2f));
    auto* reach = beam->addComponent<gs::BoxCollider>();
    reach->isTrigger = true;
    // Zero depth and switched off: a freshly built beam has no reach to kill with.
    reach->size = {look.width, 2, 0};
    reach->setEnabled(false);
    auto* laser = beam->addComponent<Laser>();
    laser->laser = line;
    laser->reach = reach;
    laser->MascaraDeColision = wallMask();
    laser->UsarValorMaximo = look.fixedLength;
    laser->ValorMaximo = look.maxLength;
    laser->TimeToHide = look.holdSeconds;

    gs::GameObject* along = w.createObject("Chispas", beam);
    // Speed times life comes to look.maxLength, so at the default 400 a spark travels 400 units.
    // The narrow cone keeps the sparks nearly parallel to the beam, while the two flares below use
    // 180 to spray all round.
    laser->particleLaser =
        addGlow(*along, look.color,
                {kBeamSparkSpeed, look.maxLength * Laser::kLifetimePerUnit, look.width * 0.6f, 1, 120});
    gs::GameObject* muzzle = w.createObject("Boca", beam);
    laser->ParticleBegin = addGlow(*muzzle, look.color, {8, 0.35f, look.width * 0.8f, 180, 60});
    gs::GameObject* end = w.createObject("Final", beam);
    addGlow(*end, look.color, {18, 0.4f, look.width, 180, 90});
    // The far burst is handed over as its object, while the other two go in as particle systems.
    laser->ParticleEnd = end;
    return laser;
}

}  // namespace scene
