// The look of play as a player sees it at 1280x720: a busy moment of a late level, drawn from the real
// scene, with what moves standing out from the grid under it. Which pixels belong to what is found from
// the picture itself: the same frame drawn again with only the ships' and shots' outlines, or only the
// grid, shown.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "effects/PerlinNoisePlane.h"
#include "effects/VideoBloom.h"
#include "enemies/CreatorManager.h"
#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/MissionManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PreferenceStore.h"
#include "player/PlayerController.h"
#include "player/PowerUps.h"
#include "run/Autopilot.h"
#include "run/LevelLaunch.h"
#include "scene/GameScene.h"
#include "scene/PowerUpTemplates.h"
#include "support/RenderFixture.h"

namespace gs::test {

namespace {

class PlayLook : public GlPictureTest {
  protected:
    void TearDown() override {
        Input::setSource(nullptr);
        Input::reset();
        GlRenderTest::TearDown();
        setPrefs(nullptr);
        Globals::restoreInitialState();
        MissionManager::restoreInitialState();
    }

    // Plays `level` for `seconds` as the program's own headless run does (its seeds, 60 frames a second,
    // the autopilot flying), drawing nothing on the way.
    void play(int level, uint64_t seed, double seconds) {
        Globals::restoreInitialState();
        MissionManager::restoreInitialState();
        store.setInt("Vidas", 6);
        setPrefs(&store);
        gameRandom().seed(seed);
        presentationRandom().seed(seed ^ 0x9e3779b97f4a7c15ull);
        world->system<InputSystem>();
        Input::setSource(&pilot);
        RenderSystem& rs = world->system<RenderSystem>();
        rs.setDrawing(false);
        world->loadScene([](World& w) { buildGameScene(w); });
        int64_t k = 0;
        auto frame = [&] {
            ++k;
            world->runFrame(k * 1'000'000 / 60 - (k - 1) * 1'000'000 / 60);
        };
        frame();
        run::launchLevel(level);
        while (world->time().unscaledTime < static_cast<int64_t>(seconds * 1e6)) frame();
    }

    // The scene as it stands, drawn once (nothing moves), with only the renderers `shown` picks; the glow
    // on or off.
    void draw(const std::function<bool(const GameObject&)>& shown, bool glow) {
        std::vector<std::pair<Renderer*, bool>> kept;
        for (GameObject* o : world->allObjects())
            for (Renderer* r : o->getComponents<Renderer>()) {
                kept.emplace_back(r, r->enabled());
                // The in-play display is left out: only the play itself is measured.
                if (r->underCanvas() || !shown(*o)) r->setEnabled(false);
            }
        auto* bloom = world->find(links::kCameraName)->getComponent<VideoBloom>();
        const bool bloomWas = bloom->enabled();
        bloom->setEnabled(glow);
        RenderSystem& rs = world->system<RenderSystem>();
        rs.setDrawing(true);
        rs.render(*world);
        rs.setDrawing(false);
        bloom->setEnabled(bloomWas);
        for (auto [r, on] : kept) r->setEnabled(on);
        ASSERT_TRUE(rs.backend().readPixels(pixels, width, height));
    }

    float luma(size_t i) const {
        return 0.299f * pixels[i * 4] + 0.587f * pixels[i * 4 + 1] + 0.114f * pixels[i * 4 + 2];
    }
    std::vector<float> lumas() const {
        std::vector<float> l(size_t(width) * height);
        for (size_t i = 0; i < l.size(); ++i) l[i] = luma(i);
        return l;
    }

    PreferenceStore store;
    Autopilot pilot;
};
GS_ON_BOTH_GL_CONTEXTS(PlayLook);

// The object's first ancestor (itself included) with one of these tags, or null.
const GameObject* taggedAncestor(const GameObject& o, std::initializer_list<const char*> tags) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        for (const char* tag : tags)
            if (t->gameObject().compareTag(tag)) return &t->gameObject();
    return nullptr;
}

// An outline of something that moves: a ship's, a shot's, a gem's or the player's.
bool movingOutline(const GameObject& o) {
    return o.name() == "Outline" && taggedAncestor(o, {"Nave", "Shoot", "Gema", "Player"});
}

// How many pixels across a drawn line is: for each of its pixels the shortest run through it along the
// two axes and the two diagonals (a diagonal step counts √2), and the median of those.
float medianWidth(const std::vector<bool>& mask, int w, int h) {
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask[size_t(y) * w + x]; };
    std::vector<float> widths;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!in(x, y)) continue;
            float best = 1e9f;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
                int n = 1;
                for (int s = 1; in(x + dx * s, y + dy * s); ++s) ++n;
                for (int s = 1; in(x - dx * s, y - dy * s); ++s) ++n;
                best = std::min(best, n * (dx && dy ? std::sqrt(2.f) : 1.f));
            }
            widths.push_back(best);
        }
    if (widths.empty()) return 0;
    std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
    return widths[widths.size() / 2];
}

// How much of a drawn line lies in 2x2 blocks of its own pixels: all of a line 2 px across or wider, little
// of a line 1 px across (only where it turns or crosses itself).
float inTwoByTwo(const std::vector<bool>& mask, int w, int h) {
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask[size_t(y) * w + x]; };
    int n = 0, covered = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!in(x, y)) continue;
            ++n;
            bool c = false;
            for (int oy = -1; oy <= 0 && !c; ++oy)
                for (int ox = -1; ox <= 0 && !c; ++ox)
                    c = in(x + ox, y + oy) && in(x + ox + 1, y + oy) && in(x + ox, y + oy + 1) &&
                        in(x + ox + 1, y + oy + 1);
            covered += c;
        }
    return n ? float(covered) / n : 0;
}

// Level 95, seed 1, 30 s in: the outlines of what moves are at least twice as bright as the grid's lines.
// Then ships of all five types, as the manager's test creators send them: each type's outline, drawn
// under the play camera where one of its ships flies, is at least 2 px across. Set GRIDSTORM_PLAY_SHOT to
// keep the busy picture.
TEST_P(PlayLook, ShipsAndShotsReadOverTheGridInABusyMoment) {
    setSize(1280, 720);
    play(95, 1, 30);

    draw([](const GameObject&) { return true; }, true);
    keepPictureIfAsked("GRIDSTORM_PLAY_SHOT");
    const std::vector<float> seen = lumas();
    // The in-play display, drawn over everything, is left out of every measure.
    draw([](const GameObject&) { return false; }, false);
    const std::vector<float> display = lumas();
    // Where the outlines of what moves lie, and the grid's lines, each drawn alone without the glow.
    draw(movingOutline, false);
    const std::vector<float> outlines = lumas();
    draw([](const GameObject& o) { return o.compareTag("PN"); }, false);
    const std::vector<float> grid = lumas();
    std::vector<float> sorted;
    for (size_t i = 0; i < grid.size(); ++i)
        if (display[i] < 8) sorted.push_back(grid[i]);
    std::sort(sorted.begin(), sorted.end());
    const float gridTop = sorted[sorted.size() * 995 / 1000];
    ASSERT_GT(gridTop, 5) << "the grid shows";

    double onOutlines = 0, onGrid = 0;
    int nOutlines = 0, nGrid = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (display[i] >= 8) continue;
        if (outlines[i] > 30) {
            onOutlines += seen[i], ++nOutlines;
        } else if (grid[i] >= gridTop * 0.5f) {
            onGrid += seen[i], ++nGrid;  // the line's core, where it is brightest
        }
    }
    ASSERT_GT(nOutlines, 500);
    ASSERT_GT(nGrid, 5000);
    const double ratio = (onOutlines / nOutlines) / (onGrid / nGrid);
    RecordProperty("brightness_ratio", std::to_string(ratio));
    EXPECT_GE(ratio, 2.0) << "outlines " << onOutlines / nOutlines << ", grid lines " << onGrid / nGrid;

    auto* manager = world->findWithTag("ManagerNaves")->getComponent<CreatorManager>();
    manager->PruebaRojo();
    manager->PruebaVerde();
    manager->PruebaAzul();
    manager->PruebaRosado();
    manager->PruebaCeleste();
    Transform& camera = world->find(links::kCameraName)->transform();
    for (int type = 1; type <= 5; ++type) {
        const std::string name = "N" + std::to_string(type) + "(Clone)";
        // One that has flown a second (its model built up out of its line): the player's fire may take
        // the first one seen before then, and the next one is looked for.
        const auto flying = [&](const GameObject* o) {
            return o && o->activeInHierarchy() &&
                   o->transform().getChild(0)->gameObject().activeInHierarchy();
        };
        GameObject* ship = nullptr;
        int shownFor = 0;
        for (int f = 0; f < 20 * 60 && shownFor < 60; ++f) {
            world->runFrame(16'667);
            if (flying(ship)) {
                ++shownFor;
                continue;
            }
            ship = nullptr, shownFor = 0;
            for (GameObject* o : world->findAllWithTag("Nave"))
                if (o->name() == name && flying(o)) ship = o;
        }
        ASSERT_NE(ship, nullptr) << "a ship of type " << type << " flies";
        ASSERT_TRUE(flying(ship));
        const glm::vec3 cameraAt = camera.position();
        const glm::vec3 at = ship->transform().position();
        camera.setPosition({at.x, cameraAt.y, at.z});  // the play camera's height and view, over this ship
        draw(
            [&](const GameObject& o) { return o.name() == "Outline" && taggedAncestor(o, {"Nave"}) == ship; },
            false);
        camera.setPosition(cameraAt);
        const std::vector<float> l = lumas();
        std::vector<bool> mask(l.size());
        int n = 0;
        // Drawn alone, without the display: whatever the display showed in the busy frame takes nothing here.
        for (size_t i = 0; i < l.size(); ++i) n += mask[i] = l[i] > 30;
        ASSERT_GT(n, 40) << "type " << type << " is on screen";
        const float across = medianWidth(mask, width, height), blocks = inTwoByTwo(mask, width, height);
        RecordProperty("outline_width_type_" + std::to_string(type), std::to_string(across));
        RecordProperty("outline_in_2x2_type_" + std::to_string(type), std::to_string(blocks));
        EXPECT_GE(across, 2.0f) << "type " << type;
        EXPECT_GE(blocks, 0.85f) << "type " << type;
    }
}

// Level 3, seed 1: the helpers of play at 1280x720, each drawn alone to find where it shows: the helper
// drone beside the ship with its shots under way, the mirror clone where the ship's mirror image across the
// centre line stands, the five capsules side by side in their colours, and the bursts where both allies
// vanish. Set GRIDSTORM_DRONE_SHOT, GRIDSTORM_CLONE_SHOT, GRIDSTORM_CAPSULES_SHOT and GRIDSTORM_VANISH_SHOT
// to keep the pictures.
TEST_P(PlayLook, TheHelpersShowWhereTheyStand) {
    setSize(1280, 720);
    Globals::Automatico = true;
    play(3, 1, 6);
    auto* gc = world->findWithTag(links::kGameControllerTag)->getComponent<GameController>();
    const Camera& camera = *world->find(links::kCameraName)->getComponent<Camera>();
    auto run = [&](float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) world->runFrame(16'667);
    };
    auto under = [](const GameObject* root) {
        return [root](const GameObject& o) {
            for (const Transform* t = &o.transform(); t; t = t->parent())
                if (&t->gameObject() == root) return true;
            return false;
        };
    };
    // How many pixels `part` lights when drawn alone, and where their middle is on the screen; the in-play
    // display, drawn over everything, is left out.
    auto drawnAlone = [&](const std::function<bool(const GameObject&)>& part) {
        // The part first: a particle system switched off for the display's picture starts afresh.
        draw(part, false);
        const std::vector<float> l = lumas();
        draw([](const GameObject&) { return false; }, false);
        const std::vector<float> display = lumas();
        glm::dvec2 sum{0};
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = size_t(y) * width + x;
                if (display[i] < 8 && l[i] > 30) sum += glm::dvec2(x, y), ++n;
            }
        return std::pair{n, n ? glm::vec2(sum / double(n)) : glm::vec2(-1)};
    };
    auto onScreen = [&](glm::vec3 world) {
        const glm::vec3 p = camera.worldToScreenPoint(world);
        return glm::vec2(p.x, p.y);
    };

    gc->Ayuda();
    run(2.5f);
    GameObject* drone = gc->ayudante.get();
    ASSERT_TRUE(drone->activeSelf());
    draw([](const GameObject&) { return true; }, true);
    keepPictureIfAsked("GRIDSTORM_DRONE_SHOT");
    EXPECT_LT(glm::distance(drone->transform().position(), gc->Player->transform().position()), 45)
        << "beside the ship";
    EXPECT_GT(drone->getComponentInChildren<poolCreator>()->CuantasNaves(), 0) << "its shots under way";
    const auto [droneLit, droneAt] = drawnAlone(under(drone));
    EXPECT_GT(droneLit, 40);
    EXPECT_LT(glm::distance(droneAt, onScreen(drone->transform().position())), 30);

    // Near the centre line, so the camera over the ship sees its mirror image too.
    gc->Player->getComponent<PlayerController>()->rigidPlayer->setPosition({18, 0, 0});
    gc->Mirror();
    run(0.3f);
    const glm::vec3 ship = gc->Player->transform().position();
    draw([](const GameObject&) { return true; }, true);
    keepPictureIfAsked("GRIDSTORM_CLONE_SHOT");
    const auto [cloneLit, cloneAt] = drawnAlone(under(gc->espejo.get()));
    EXPECT_GT(cloneLit, 100);
    EXPECT_LT(glm::distance(cloneAt, onScreen({-ship.x, 0, ship.z})), 30) << "the ship at x = " << ship.x;

    std::vector<GameObject*> capsules;
    for (int kind = 1; kind <= 5; ++kind) {
        GameObject* c = world->instantiate(scene::powerUpTemplate(), nullptr);
        c->transform().setPosition(ship + glm::vec3(-30 + 12 * kind, 0, 22));
        c->getComponent<PowerUps>()->id = kind;
        capsules.push_back(c);
    }
    run(0.2f);
    draw([](const GameObject&) { return true; }, true);
    keepPictureIfAsked("GRIDSTORM_CAPSULES_SHOT");
    for (GameObject* c : capsules) {
        const auto [lit, at] = drawnAlone(under(c));
        EXPECT_GT(lit, 40);
        EXPECT_LT(glm::distance(at, onScreen(c->transform().position())), 12);
    }

    for (GameObject* c : capsules) destroy(c);
    gs::setShown(gc->ayudante, false);
    gs::setShown(gc->espejo, false);
    run(0.3f);
    draw([](const GameObject&) { return true; }, true);
    keepPictureIfAsked("GRIDSTORM_VANISH_SHOT");
    ASSERT_TRUE(gc->ayudanteParticles->activeSelf() && gc->cloneParticles->activeSelf());
    const auto droneVanish = under(gc->ayudanteParticles.get()),
               cloneVanish = under(gc->cloneParticles.get());
    const auto [vanishLit, vanishAt] =
        drawnAlone([&](const GameObject& o) { return droneVanish(o) || cloneVanish(o); });
    EXPECT_GT(vanishLit, 200);
    const glm::vec2 between = (onScreen(gc->ayudanteParticles->transform().position()) +
                               onScreen(gc->cloneParticles->transform().position())) *
                              0.5f;
    EXPECT_LT(glm::distance(vanishAt, between), 40) << "where the two allies were";
}

// The grid is lit at its vertices, not at every pixel, and looks the same. Level 95, 20 s in, waves laid
// over the whole grid so its light catches slopes everywhere; the grid alone without the glow (whose
// spread would hide a difference), drawn both ways: over all the grid's pixels no channel differs by more
// than a few levels.
TEST_F(PlayLook, TheGridLitAtItsVerticesLooksAsLitAtEveryPixel) {
    setSize(1280, 720);
    play(95, 1, 20);
    auto* plane = world->findWithTag("PN")->getComponent<PerlinNoisePlane>();
    for (int i = 0; i < 60; ++i) plane->Makenoise_Plane();
    auto& gl = static_cast<GlBackend&>(world->system<RenderSystem>().backend());
    auto picture = [&](bool perPixel) {
        gl.lightGridPerPixel(perPixel);
        draw([](const GameObject& o) { return o.compareTag("PN"); }, false);
        return pixels;
    };
    const std::vector<uint8_t> perPixel = picture(true), perVertex = picture(false);

    int most = 0, gridPixels = 0;
    double sum = 0;
    for (size_t i = 0; i < perPixel.size(); i += 4) {
        if (std::max({perPixel[i], perPixel[i + 1], perPixel[i + 2]}) < 8) continue;
        ++gridPixels;
        for (size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(perVertex[i + c]) - int(perPixel[i + c]));
            most = std::max(most, d);
            sum += d;
        }
    }
    ASSERT_GT(gridPixels, 1280 * 720 / 4) << "the grid fills the view";
    RecordProperty("most", most);
    EXPECT_LE(most, 3);
    EXPECT_LT(sum / (3.0 * gridPixels), 0.1);
}

}  // namespace

}  // namespace gs::test
