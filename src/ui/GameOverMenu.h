#pragma once
// The level-lost screen: saves the progress, may show an ad, and offers a restart while a life is left, the
// level map and the main menu.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UIManager;
namespace gs {
class GameObject;
}

class GameOverMenu : public gs::Component {
    GS_COMPONENT(GameOverMenu, gs::Component)
  public:
    // The crystal-exchange pop-up.
    gs::Ref<gs::GameObject> VentanaEmergente;
    gs::Ref<::UIManager> UImanager;

    void Restart();
    void OnBackClick();
    void Home();
    void ActivateVentanaEmergente();
    void CloseVentanaEmergente();

  protected:
    void start() override;
    void update() override;

  private:
    gs::Sequence music();
    gs::Sequence restartLater();
    void askForAd();
    bool leaving_ = false;
};
