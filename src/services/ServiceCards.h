#pragma once
// What the offline stand-ins of the outside services put on screen: the banner, the full-screen ad card
// with its close button and the leaderboard's card, drawn over every screen on a canvas of their own.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gs {
class GameObject;
class Text;
}  // namespace gs

class ServiceCards : public gs::Component {
    GS_COMPONENT(ServiceCards, gs::Component)
  public:
    // The close buttons.
    void OnCloseAd();
    void OnCloseBoard();

  protected:
    void awake() override;
    void lateUpdate() override;

  private:
    gs::GameObject *banner_ = nullptr, *rectangle_ = nullptr, *adCard_ = nullptr, *boardCard_ = nullptr;
    gs::Ref<gs::Text> adTitle_, best_;
};
