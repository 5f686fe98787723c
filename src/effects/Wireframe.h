#pragma once
// A camera's wireframe switch that switches nothing.

#include "platform/core/Component.h"

// Meant for a camera: it has the three camera moments (before culling, before drawing, after drawing)
// and does nothing at any of them.
class Wireframe : public gs::Component {
    GS_COMPONENT(Wireframe, gs::Component)
  public:
    void onPreCull() {}
    void onPreRender() {}
    void onPostRender() {}
};
