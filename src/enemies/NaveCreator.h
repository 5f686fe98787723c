#pragma once
// The materialise effect: a model builds itself up out of a line when shown and collapses before it hides.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gs {
class MeshRenderer;
}

namespace detail {
// Forwards the engine's enable notice under another name: the effect's own `onEnable` is a field.
class EnableNotice : public gs::Component {
    GS_COMPONENT(EnableNotice, gs::Component)
  protected:
    void onEnable() final { whenEnabled(); }
    virtual void whenEnabled() {}
};
}  // namespace detail

// Sits on the model's object. In its vertex mode it moves the model's meshes as one: the object's own and
// those of its children (the bright outlines around the dark body), down to a child with an effect of its
// own. Driven by `animacionHaciaAdentro` (clear: build up; set: collapse and hide), `onEnable` (the effect
// is running) and MakeBegin().
class NaveCreator : public detail::EnableNotice {
    GS_COMPONENT(NaveCreator, detail::EnableNotice)
  public:
    float smothTime = 0.04f;
    float smothTime_alltozero = 0.02f;
    bool animacionHaciaAdentro = false;
    bool UseVertices = true;
    bool onEnable = true;
    gs::Ref<gs::MeshRenderer> mf;         // the model's first mesh holder (its own, else its first child's)
    std::vector<glm::vec3> PositionList;  // rest positions of every mesh's vertices, taken at the first start
    std::vector<glm::vec3> vertices;      // working copy of them all, uploaded after every step
    float yVelocity = 0;                  // one velocity shared by every coordinate, never reset
    int contador = 0;
    glm::vec3 Scala{1, 1, 1};

    // Starts the effect: squashes the model (unless it is to collapse) and sets it running.
    void MakeBegin();
    void alltoZero();
    // One build-up step and one collapse step of the vertex mode.
    void DontMakeNoise();
    void insideAnimation_alltozero();
    // True when no vertex has all three coordinates non-zero.
    bool notOnPosition_alltozero() const;
    // False when some vertex differs from its rest position in both x and z.
    bool notOnPosition() const;

    // How close every vertex must be to its rest position for the build-up to have settled.
    static constexpr float kSettled = 1e-4f;

  protected:
    void whenEnabled() override { MakeBegin(); }
    void fixedUpdate() override;

  private:
    // Takes the working copy from the model's meshes (found at the first start); false with none.
    bool gatherMeshes();
    void upload();
    void scaleBuildUp();
    void scaleCollapse();
    bool restScaleTaken_ = false;
    // Where each mesh's vertices lie in the working copy.
    struct Part {
        gs::Ref<gs::MeshRenderer> renderer;
        size_t first = 0, count = 0;
    };
    std::vector<Part> parts_;
};
