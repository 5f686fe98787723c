#pragma once
// The lives timer: one life every 600 countdown ticks while the player has fewer than six, caught up for
// the time the game was away. One instance runs for the whole game; the shop's lives page shows it.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Store;
class UIManager;
namespace gs {
class GameObject;
class Text;
}  // namespace gs

class StonesMenu : public gs::Component {
    GS_COMPONENT(StonesMenu, gs::Component)
  public:
    static constexpr int kStepsPerTick = 51;

    bool UseOnEnable = true;
    gs::Ref<::Store> MyStore;
    gs::Ref<::UIManager> UIManager;
    int Contador = 0;
    int TimeLifes = 0;
    int maximunTime = 600;
    int MaxCantidadVidas = 6;
    bool OnTimer = false;

    // A purchase button's product number 1 to 5, passed to the store.
    void Comprar(int id);
    // The catch-up for the time no countdown ran.
    void GetTimeOfLives();
    // One countdown tick.
    void CheckTimer();

    // The lives as the page shows them ("05"), and the countdown ("02:04"; "00:00" with the lives full).
    std::string livesText() const;
    const std::string& timerText() const { return timerText_; }
    // The countdown text of `seconds` left.
    static std::string countdownText(int seconds);
    // What the store screen tells the player about the last purchase press (empty for nothing).
    const std::string& message() const;
    bool purchasePending() const;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

  private:
    bool full() const;
    void save();
    std::string timerText_;
    std::string message_;
};

// The lives page's view of the one timer: the number of lives, the countdown, the purchase buttons (off
// while a purchase is on its way) and the store's message.
class LivesPanel : public gs::Component {
    GS_COMPONENT(LivesPanel, gs::Component)
  public:
    gs::Ref<gs::Text> CantidadVidas, TextoTimerVidas, Mensaje;
    std::array<gs::Ref<gs::GameObject>, 5> Compras;

    void Comprar(int id);

  protected:
    void onEnable() override;
    void update() override;

  private:
    StonesMenu* timer() const;
};

// Opens and closes the crystal-exchange pop-up of the lives page.
class StonesMenu2 : public gs::Component {
    GS_COMPONENT(StonesMenu2, gs::Component)
  public:
    gs::Ref<gs::GameObject> VentanaEmergente;

    void ShowVentanaEmergente();
    void CleseVentanaEmergente();

  protected:
    void awake() override;
};
