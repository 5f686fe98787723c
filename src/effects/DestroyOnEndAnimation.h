#pragma once
// On an explosion: sets the background grid to its explosion state and plays the blast a moment after the
// object shows, and switches the object off when its animation says it is over.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioManager;
class PerlinNoisePlane;

class DestroyOnEndAnimation : public gs::Component {
    GS_COMPONENT(DestroyOnEndAnimation, gs::Component)
  public:
    // Set by the object's animation when it ends.
    bool EnableDestroy = false;
    bool SendStateToPN = false;
    int StateToPN = 6;
    int AudioExplosion = 2;
    float TimeToSendPN = 0.5f;
    gs::Ref<PerlinNoisePlane> pn;
    gs::Ref<AudioManager> AM;

    void SendToPN();
    void DestroyObject();

  protected:
    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
};
