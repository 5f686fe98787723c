#pragma once
// Immediate-mode lines and triangles for object-render callbacks (debug shapes, the grid's extra lines).

#include <glm/glm.hpp>

#include "platform/core/Mathf.h"

namespace gs {

class Material;
class DrawList;
struct CameraView;

// Components that draw immediate geometry derive from this too; onRenderObject runs once per camera
// while the component is enabled and its object is active and on a layer the camera shows.
class RenderObjectCallback {
  public:
    RenderObjectCallback();
    virtual ~RenderObjectCallback();
    RenderObjectCallback(const RenderObjectCallback&) = delete;
    RenderObjectCallback& operator=(const RenderObjectCallback&) = delete;
    virtual void onRenderObject() = 0;
};

// Begin/vertex/end drawing in world space (or through the matrix set with multMatrix) into the camera's
// batches; valid only inside onRenderObject.
struct GL {
    enum Mode { Lines, Triangles, Quads };
    // The material of the next primitives; "Lines/Colored Blended" when none was set.
    static void setMaterial(const Material* material);
    static void begin(Mode mode);
    static void color(const Color& c);
    // The normal of the next vertices, turned with the matrix like the positions; up until set.
    static void normal(const glm::vec3& n);
    static void vertex(const glm::vec3& v);
    static void vertex3(float x, float y, float z) { vertex({x, y, z}); }
    static void end();
    static void pushMatrix();
    static void popMatrix();
    static void multMatrix(const glm::mat4& m);

    // For the render system: runs every live callback for one view into the list.
    static void runCallbacks(const CameraView& view, DrawList& list);
};

}  // namespace gs
