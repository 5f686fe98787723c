#pragma once
// Advertising: banners, interstitials and rewarded videos by ad kind 1 to 5.

#include <vector>

#include "platform/core/Component.h"

// Offline, nothing is shown; it remembers the kinds it was asked for.
class Ad : public gs::Component {
    GS_COMPONENT(Ad, gs::Component)
  public:
    std::vector<int> requested;
    void MostrarAd(int id) { requested.push_back(id); }
};
