#pragma once
// The pause panel inside the in-play display: while it shows, game time stands still. From it the player
// resumes, or quits the level through a confirmation pop-up; a confirmed quit ends the level as lost (with
// no lost screen), fades the display out and opens the main menu.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class GameController;

class PauseMenu : public gs::Component {
    GS_COMPONENT(PauseMenu, gs::Component)
  public:
    // ---- Set by the template ---------------------------------------------------------------------------
    gs::Ref<gs::GameObject> parent;  // the in-play display's root, faded and destroyed on a quit
    gs::Ref<gs::GameObject> pausaButton;
    // Entries 0 to 2 the item buttons of slots 0 to 2, entries 3 to 5 their dimmed twins.
    std::array<gs::Ref<gs::GameObject>, 6> ItemsButtons;
    gs::Ref<gs::GameObject> VentanaEmergente;

    // ---- State ------------------------------------------------------------------------------------------
    gs::Ref<gs::GameObject> UIManager;  // the screen manager's object, "UI Manager"
    gs::Ref<::GameController> GC;

    void OnResume();
    // Asks whether to quit.
    void OnQuitShow();
    void CloseVentanaEmergente();
    // The quit is confirmed.
    void REALLYQUIT();
    void SetGameTime() {}
    // The back key while the panel is up: closes the pop-up, or resumes.
    void Back();
    // Once a quit is confirmed nothing on the panel answers any more.
    bool quitting() const { return quitting_; }

  protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void findReferences();
    void click(bool refused) const;
    gs::Sequence fadeOut();
    bool quitting_ = false;
};
