#include "scene/GridTemplate.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/gtx/spline.hpp>
#include "effects/PerlinNoisePlane.h"
#include "effects/WireframeRender.h"
#include "game/Globals.h"

#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"

namespace scene {

namespace {

// Gives each level a grid at rest: when play begins after the menus or a result screen, the grid drops
// whatever the waves, the death circle or the last explosions left on it.
class GridSettle : public gs::Component {
    GS_COMPONENT(GridSettle, gs::Component)
  protected:
    void fixedUpdate() override {
        if (onMenu_ && !Globals::OnMenu)
            if (auto* plane = gameObject()->getComponent<PerlinNoisePlane>()) plane->settle();
        onMenu_ = Globals::OnMenu;
    }

  private:
    bool onMenu_ = true;
};
GS_METHODS(GridSettle)

// The menu wave's own mesh: the grid's rows with kWaveSteps rows eased in between each pair, through a
// Catmull-Rom curve, so the wave the grid's few rows trace reads as a smooth line.
constexpr int kWaveSteps = 8;

class WaveFollow : public gs::Component {
    GS_COMPONENT(WaveFollow, gs::Component)
  public:
    gs::MeshRef source, mesh;

  protected:
    void lateUpdate() override {
        if (!source || !mesh || source->version() == seen_) return;
        seen_ = source->version();
        const std::vector<glm::vec3>& g = source->vertices();
        std::vector<glm::vec3>& v = mesh->editVertices();
        const int rows = kGridRows, cols = kGridColumns;
        if (g.size() != size_t(rows * cols) || v.size() != size_t(((rows - 1) * kWaveSteps + 1) * cols))
            return;
        auto at = [&](int row, int col) { return g[size_t(std::clamp(row, 0, rows - 1) * cols + col)]; };
        for (int j = 0; j + 1 < rows || j == rows - 1; ++j)
            for (int k = 0; k < (j + 1 < rows ? kWaveSteps : 1); ++k) {
                const float t = float(k) / kWaveSteps;
                for (int i = 0; i < cols; ++i)
                    v[size_t((j * kWaveSteps + k) * cols + i)] =
                        glm::catmullRom(at(j - 1, i), at(j, i), at(j + 1, i), at(j + 2, i), t);
            }
        mesh->recalculateBounds();
    }

  private:
    uint32_t seen_ = ~0u;
};
GS_METHODS(WaveFollow)

}  // namespace

gs::MeshRef gridMesh(int columns, int rows, glm::vec2 spacing, glm::vec2 tiles) {
    auto mesh = std::make_shared<gs::Mesh>();
    if (columns < 2 || rows < 2) return mesh;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    vertices.reserve(size_t(columns) * rows);
    uvs.reserve(size_t(columns) * rows);
    const float x0 = -0.5f * spacing.x * (columns - 1), z0 = -0.5f * spacing.y * (rows - 1);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            vertices.emplace_back(x0 + spacing.x * i, 0, z0 + spacing.y * j);
            uvs.emplace_back(tiles.x * i, tiles.y * j);
        }
    std::vector<uint32_t> triangles;
    triangles.reserve(size_t(columns - 1) * (rows - 1) * 6);
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < columns; ++i) {
            const auto a = uint32_t(j * columns + i), b = a + 1, c = a + uint32_t(columns), d = c + 1;
            // Wound so the normals face up.
            for (uint32_t k : {a, c, b, b, c, d}) triangles.push_back(k);
        }
    mesh->setVertices(std::move(vertices));
    mesh->setUvs(std::move(uvs));
    mesh->setTriangles(std::move(triangles));
    mesh->recalculateNormals();
    return mesh;
}

gs::GameObject* buildGrid(gs::World& world) {
    gs::GameObject* grid = world.createObject("Grid");
    grid->setTag("PN");
    auto* renderer = grid->addComponent<gs::MeshRenderer>();
    renderer->setMesh(gridMesh(kGridColumns, kGridRows, kGridSpacing, kGridSpacing / kGridCell));
    // Thin neon lines along the cells' borders, tiled over the mesh so they bend with it; the grid's looks
    // pick the shader and tint. Indigo and dim: everything that moves must read over it.
    renderer->material().setMainTexture(gs::TextureKit::gridCell(48, {0.32f, 0.3f, 1.0f, 1}));

    // Lights the bumps of the noisy circles while the ship is in play, softly.
    auto* light = grid->addComponent<gs::Light>();
    light->color = {0.5f, 0.3f, 1.0f, 1};
    light->intensity = 1.2f;
    light->range = 450;

    auto* plane = grid->addComponent<PerlinNoisePlane>();
    // The lit look takes only the scene's dim ambient light where the grid lies flat.
    plane->enJuegoPN = {2.2f, 2.2f, 2.2f, 0.66f};
    // Low bumps: on cells this wide a steep one would light or darken a whole slab.
    plane->power = 5;
    // About one vertex of the coarse mesh inside: the lines around the ship sway with it.
    plane->noiseDistanceFromPlayer = 24;
    // Past the mesh's far corners: an explosion's ring sweeps out across the whole grid and away, so each
    // vertex it passes sways a little and settles, and the death circle spreads over all that is seen.
    plane->noiseDistanceBegin = 600;
    grid->addComponent<GridSettle>();
    return grid;
}

gs::GameObject* buildMenuWave(gs::World& world, gs::GameObject& grid) {
    gs::GameObject* wave = world.createObject("Menu Wave");
    const auto* plane = grid.getComponent<PerlinNoisePlane>();
    wave->transform().setPosition(plane->posicionEnMenu);
    wave->transform().setRotation(gs::euler(0, 90, 0));
    wave->transform().setLocalScale(plane->scalaPNInicial);
    auto* follow = wave->addComponent<WaveFollow>();
    follow->source = grid.getComponent<gs::MeshRenderer>()->sharedMesh();
    follow->mesh = gridMesh(kGridColumns, (kGridRows - 1) * kWaveSteps + 1,
                            {kGridSpacing.x, kGridSpacing.y / kWaveSteps});
    wave->addComponent<gs::MeshRenderer>()->setMesh(follow->mesh);
    auto* lines = wave->addComponent<WireframeRender>();
    lines->lineColor = {0.45f, 0.8f, 1.0f, 1};
    lines->backgroundColor = {0, 0, 0, 0};
    lines->ZWrite = false;
    wave->setActive(false);
    return wave;
}

}  // namespace scene
