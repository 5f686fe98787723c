#pragma once
// A plexus: points drifting slowly inside a box, each pair closer than a link's reach joined by a line that
// brightens as the two close in.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"

namespace gs {
class GameObject;
}

// Draws through the MeshRenderer on its object, whose mesh it makes: one line per pair of points, dark (and
// so, added to the picture, unseen) while the pair is out of reach. Each object in `dots` rides a point.
class Plexus : public gs::Component {
    GS_COMPONENT(Plexus, gs::Component)
  public:
    int points = 48;
    // Half the box, in the object's own space, that the points drift in; they bounce off its walls.
    glm::vec3 extents{210, 10, 105};
    // The points' speeds range between these, units a second.
    glm::vec2 speed{1.5f, 5};
    float linkDistance = 44;
    gs::Color color{0.3f, 0.75f, 1.0f, 1};
    // Where the points start and which way they head follow from it.
    uint64_t seed = 7;
    std::vector<gs::Ref<gs::GameObject>> dots;

    const std::vector<glm::vec3>& positions() const { return positions_; }
    // The brightness of the line between points i and j: 1 where they meet, 0 at the reach and beyond.
    float linkStrength(int i, int j) const;
    // Lines lit after the last move.
    int litLinks() const {
        redraw();
        return lit_;
    }
    // The lines as they stand after the last move.
    const gs::MeshRef& mesh() const {
        redraw();
        return mesh_;
    }

    // Moves every point (and its dot) by dt seconds; the lines follow when next drawn or read.
    void advance(float dt);

  protected:
    void awake() override;
    void lateUpdate() override;

  private:
    // Rewrites the lines if the points moved since they were last drawn.
    void redraw() const;
    void placeDots();
    std::vector<glm::vec3> positions_, velocities_;
    gs::MeshRef mesh_;
    mutable int lit_ = 0;
    mutable bool drawn_ = false;
};
