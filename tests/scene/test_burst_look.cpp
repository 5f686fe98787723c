// The bursts of play as a player sees them, drawn from the real scene at 1280x720: a kill flashes over about
// three times its ship's size for a few tenths of a second, and the player's death outdoes every kill.
// A burst's size is measured from the picture: the width of the disc round it that holds nine tenths of
// its light, drawn alone without the glow. And the grid under the player's death stays lit round the wreck.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "effects/VideoBloom.h"
#include "enemies/NaveManager.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/MissionManager.h"
#include "platform/core/Format.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "player/PlayerController.h"
#include "run/LevelLaunch.h"
#include "scene/EnemyTemplates.h"
#include "scene/GameScene.h"
#include "support/GlGameSceneFixture.h"

namespace gs::test {

namespace {

struct Light {
    float width = 0;   // pixels across the disc holding nine tenths of it
    float covers = 0;  // pixels across a disc as large as its bright part
    double total = 0;
};

// Brighter than the grid's lines: what reads as the burst over the arena.
constexpr float kBright = 80;

class BurstLook : public GlGameSceneTest {
  protected:
    // A timed level with its director sent away: only the test's ships fly.
    void quietPlay(glm::ivec2 size) {
        loadRealScene(size);
        run::launchLevel(3);
        step(60 * 3);
        world->findWithTag(links::kGameControllerTag)->getComponent<GameController>()->endDirector();
        Globals::Destruir = true;
        step(2);
        Globals::Destruir = false;
        Globals::Automatico = false;  // the ship's guns hold fire: the test does the killing
    }
    // The frame as it stands, with only what lies under `root` drawn, and no glow; its light measured. What
    // is left out is moved to a layer the camera does not show rather than switched off, which would start
    // a pooled wreck's sparks again.
    Light lightOf(GameObject& root) {
        constexpr int kMeasured = 30;
        std::vector<std::pair<GameObject*, int>> layers;
        std::function<void(GameObject&)> lift = [&](GameObject& o) {
            layers.emplace_back(&o, o.layer());
            o.setLayer(kMeasured);
            for (GameObject* c : o.children()) lift(*c);
        };
        lift(root);
        std::vector<Canvas*> canvases;
        for (GameObject* o : world->allObjects())
            for (Canvas* c : o->getComponents<Canvas>())
                if (c->enabled()) canvases.push_back(c), c->setEnabled(false);
        GameObject* cam = world->find(links::kCameraName);
        auto* camera = cam->getComponent<Camera>();
        const uint32_t mask = camera->cullingMask;
        camera->cullingMask = 1u << kMeasured;
        auto* bloom = cam->getComponent<VideoBloom>();
        bloom->setEnabled(false);
        RenderSystem& rs = world->system<RenderSystem>();
        rs.setDrawing(true);
        rs.render(*world);
        rs.setDrawing(false);
        bloom->setEnabled(true);
        camera->cullingMask = mask;
        for (Canvas* c : canvases) c->setEnabled(true);
        for (auto [o, layer] : layers) o->setLayer(layer);
        EXPECT_TRUE(rs.backend().readPixels(pixels, width, height));

        std::vector<std::pair<float, float>> lit;  // distance from the centre of light, light
        double sum = 0, cx = 0, cy = 0;
        int bright = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const glm::ivec4 p = at(x, y);
                const float l = 0.299f * p.x + 0.587f * p.y + 0.114f * p.z;
                if (l < 12) continue;
                sum += l, cx += l * x, cy += l * y;
                bright += l >= kBright;
            }
        Light light;
        if (sum <= 0) return light;
        cx /= sum, cy /= sum;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const glm::ivec4 p = at(x, y);
                const float l = 0.299f * p.x + 0.587f * p.y + 0.114f * p.z;
                if (l >= 12) lit.emplace_back(std::hypot(x - float(cx), y - float(cy)), l);
            }
        std::sort(lit.begin(), lit.end());
        double acc = 0;
        for (const auto& [d, l] : lit)
            if ((acc += l) >= sum * 0.9) {
                light.width = 2 * d;
                break;
            }
        light.total = sum;
        light.covers = 2 * std::sqrt(bright / 3.14159f);
        return light;
    }
    // The whole frame, glow and display included, kept as `name` in the folder GRIDSTORM_BURST_SHOTS names.
    void keepWhole(const std::string& name) {
        const char* folder = std::getenv("GRIDSTORM_BURST_SHOTS");
        if (!folder) return;
        RenderSystem& rs = world->system<RenderSystem>();
        rs.setDrawing(true);
        rs.render(*world);
        rs.setDrawing(false);
        std::vector<uint8_t> whole;
        int w = 0, h = 0;
        std::string error;
        if (rs.backend().readPixels(whole, w, h))
            writePng(cat(folder, "/", name, "-", w, "x", h, ".png"), whole, w, h, /*opaque=*/true, error);
    }
};
GS_ON_BOTH_GL_CONTEXTS(BurstLook);

}  // namespace

// Set GRIDSTORM_BURST_SHOTS to a folder to keep the whole frames, glow and display included.
TEST_P(BurstLook, AKillFlashesOverThreeTimesItsShipAndThePlayersDeathOutdoesEveryKill) {
    for (const glm::ivec2& size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}}) {
        SCOPED_TRACE(cat(size.x, "x", size.y));
        quietPlay(size);
        GameObject* player = world->findWithTag(links::kPlayerTag);
        const glm::vec3 at = player->transform().position();
        // One ship of each type in a row ahead of the player, each model built up in full, held where it was
        // put.
        GameObject* ships[5];
        for (int t = 1; t <= 5; ++t)
            ships[t - 1] = world->instantiate(scene::shipTemplate(t), at + glm::vec3(-40 + 14 * t, 2, 16),
                                              glm::quat(1, 0, 0, 0));
        for (GameObject* s : ships) s->setActive(true);
        for (int f = 0; f < 60 * 2; ++f) {
            for (int t = 1; t <= 5; ++t)
                ships[t - 1]->transform().setPosition(at + glm::vec3(-40 + 14 * t, 2, 16));
            step(1);
        }

        float shipWidth[5], killPeak[5], killCovers[5];
        const int afterKill[] = {6, 12, 18};  // frames: 0.1, 0.2 and 0.3 s
        std::vector<std::vector<Light>> kills(5);
        for (int t = 0; t < 5; ++t)
            shipWidth[t] = lightOf(ships[t]->transform().getChild(0)->gameObject()).width;
        for (GameObject* s : ships) s->getComponent<NaveManager>()->DestruccionOnTriger();
        int done = 0;
        for (int f : afterKill) {
            step(f - done);
            done = f;
            for (int t = 0; t < 5; ++t)
                kills[t].push_back(lightOf(ships[t]->transform().getChild(1)->gameObject()));
            keepWhole(cat("kill-", f));
        }
        for (int t = 0; t < 5; ++t) {
            SCOPED_TRACE(cat("ship type ", t + 1));
            killPeak[t] = killCovers[t] = 0;
            for (size_t k = 0; k < kills[t].size(); ++k) {
                const float times = kills[t][k].width / shipWidth[t];
                RecordProperty(cat("kill", t + 1, "_", afterKill[k], "_", size.x), std::to_string(times));
                EXPECT_GT(times, 2.5f) << afterKill[k] << " frames after the kill";
                EXPECT_LT(times, 4.0f) << afterKill[k] << " frames after the kill";
                // Filled, not a faint ring and a few dots.
                EXPECT_GT(kills[t][k].covers, shipWidth[t] * 1.8f)
                    << afterKill[k] << " frames after the kill";
                killPeak[t] = std::max(killPeak[t], kills[t][k].width);
                killCovers[t] = std::max(killCovers[t], kills[t][k].covers);
            }
            EXPECT_GT(kills[t].back().total, kills[t].front().total * 0.3) << "still bright 0.3 s on";
        }

        // The player's death, as a deadly contact brings it, a second on.
        step(60);
        player->getComponent<PlayerController>()->morir();
        step(1);
        GameObject* death = world->find("PlayerExplosion(Clone)");
        ASSERT_NE(death, nullptr);
        float deathPeak = 0, deathCovers = 0;
        done = 1;
        for (int f : {6, 12, 18, 30}) {
            step(f - done);
            done = f;
            const Light d = lightOf(*death);
            deathPeak = std::max(deathPeak, d.width);
            deathCovers = std::max(deathCovers, d.covers);
            keepWhole(cat("death-", f));
        }
        RecordProperty(cat("death_", size.x), std::to_string(deathPeak));
        for (int t = 0; t < 5; ++t) {
            EXPECT_GT(deathPeak, killPeak[t] * 2.5f) << "ship type " << t + 1;
            EXPECT_GT(deathCovers, killCovers[t] * 2) << "ship type " << t + 1;
        }
    }
}

// The grid under the place of death, drawn alone without the glow: the death circle keeps it lit around
// the wreck through the death's first second, whether a kill's ring was still sweeping the grid when the
// ship died or was long over.
TEST_F(BurstLook, TheGridStaysLitAroundThePlaceOfDeath) {
    struct Case {
        const char* when;
        int killToDeath;  // frames from a kill to the death; its ring rings for 1.5 s from 0.5 s after it
    };
    const Case cases[] = {
        {"long after a kill", 60 * 4},
        {"while a kill's ring sweeps the grid", 60},
    };
    for (const glm::ivec2& size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}})
        for (const Case& c : cases) {
            SCOPED_TRACE(cat(size.x, "x", size.y, ", the death ", c.when));
            quietPlay(size);
            GameObject* player = world->findWithTag(links::kPlayerTag);
            GameObject* grid = world->findWithTag(links::kGridTag);
            const Camera* camera = world->find(links::kCameraName)->getComponent<Camera>();
            const glm::vec3 place = player->transform().position();
            GameObject* ship = world->instantiate(scene::shipTemplate(1), place + glm::vec3(0, 2, 30),
                                                  glm::quat(1, 0, 0, 0));
            ship->setActive(true);
            for (int f = 0; f < 60; ++f) {
                ship->transform().setPosition(place + glm::vec3(0, 2, 30));
                step(1);
            }
            ship->getComponent<NaveManager>()->DestruccionOnTriger();
            step(c.killToDeath);

            // The grid's light in a disc a sixth of the frame high round the place of death, on the grid,
            // the dim backdrop left out.
            auto around = [&] {
                lightOf(*grid);
                const glm::vec3 centre = camera->worldToScreenPoint(place + grid->transform().position());
                const float r = height / 6.0f;
                double sum = 0;
                for (int y = std::max(0, int(centre.y - r)); y < std::min(height, int(centre.y + r)); ++y)
                    for (int x = std::max(0, int(centre.x - r)); x < std::min(width, int(centre.x + r)); ++x)
                        if (std::hypot(x - centre.x, y - centre.y) <= r) {
                            const glm::ivec4 p = at(x, y);
                            const double l = 0.299 * p.x + 0.587 * p.y + 0.114 * p.z;
                            if (l >= 12) sum += l;
                        }
                return sum;
            };
            const double inPlay = around();
            ASSERT_GT(inPlay, 0) << "the grid shows round the ship in play";
            player->getComponent<PlayerController>()->morir();
            int done = 0;
            for (int f : {6, 30, 60}) {
                step(f - done);
                done = f;
                const double lit = around();
                RecordProperty(cat("grid_", size.x, "_", c.killToDeath, "_", f),
                               std::to_string(lit / inPlay));
                EXPECT_GT(lit, inPlay * 0.5) << f << " frames after the death";
                keepWhole(cat("grid-death-", c.killToDeath, "-", f));
            }
        }
}

}  // namespace gs::test
