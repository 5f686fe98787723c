#pragma once
// The backdrop's slow colour drift: the renderer's colour eases toward an entry of the table, holds there
// for a few seconds, then heads for another entry drawn at random, for as long as the object lives.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Ref.h"

namespace gs {
class Renderer;
}

class FondoFinalDegrad : public gs::Component {
    GS_COMPONENT(FondoFinalDegrad, gs::Component)
  public:
    float timeOnColors = 0.5f;
    // The colour table; the first target is entry 2, so it needs at least three entries.
    std::vector<gs::Color> coloresStados;
    gs::Ref<gs::Renderer> PlanoMaterial;
    int state = 2;

    // The screens' "ChangeState" reaches this too when it shares the grid's object; the grid owns that.
    void ChangeState(int) {}

    // Colours this close (sum of the squared component differences below 1e-10) count as one.
    static bool sameColor(const gs::Color& a, const gs::Color& b);

  protected:
    void start() override;

  private:
    gs::Sequence fade();
    // The entry `state` names; a state outside the table (set from outside) keeps the colour as it is.
    gs::Color target() const;
};
