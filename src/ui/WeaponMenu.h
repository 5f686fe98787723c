#pragma once
// The shop's weapons page: the shown weapon's name, description, stat bars and price, the rank it needs, the
// buy button and the carousel of weapon previews.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Ref.h"

class UIManager;
namespace gs {
class GameObject;
class Image;
class Text;
}  // namespace gs

class WeaponMenu : public gs::Component {
    GS_COMPONENT(WeaponMenu, gs::Component)
  public:
    gs::Ref<gs::Text> nombreWeapon, Descripcion;
    // The panel shown when the rank is too low, its rank badge and its rank number.
    std::array<gs::Ref<gs::GameObject>, 3> Unavaliable;
    // Timing, damage and range bars.
    std::array<gs::Ref<gs::Image>, 3> sliders;
    // The buy button, its price text and its gem icon.
    std::array<gs::Ref<gs::GameObject>, 3> BuyButton;
    gs::Ref<gs::GameObject> BuyImage;
    // Says the shown weapon is the player's, where the buy button stood.
    gs::Ref<gs::GameObject> ownedLabel;
    gs::Ref<::UIManager> UIManager;

    std::array<std::string, 7> Nombres, DescripcionText;
    std::array<float, 7> Accuracy{}, Damage{}, Range{};
    std::array<int, 7> precio{}, idNiveles{};
    float smothTime = 0.15f;
    // 0 for the button's outline, 1 for its text and gem icon; base when buying is possible.
    gs::Color BuyButtonBaseColor0{0.3f, 1, 0.54f, 1}, BuyButtonBaseColor1{0.14f, 0.27f, 0.64f, 1},
        BuyButtonDisableColor0{0.78f, 0.78f, 0.78f, 0.5f}, BuyButtonDisableColor1{0.1f, 0.12f, 0.18f, 0.9f};
    int idArma = 0;

    void WeaponSelected(int id_Weapon);
    void OnBuy();
    void BuyImageAnimator();

    // A weapon's price as the button shows it: whole thousands with "K" from 1000 on.
    static std::string priceText(int price);

  protected:
    void start() override;
    void onDisable() override;

  private:
    void endConfirmation();
    void paintBuyButton(const gs::Color& button, const gs::Color& rest);
    void showRankPanel(bool on, int rank);
    gs::Sequence moveBar(gs::Ref<gs::Image> bar, float target);
    gs::Sequence confirmPurchase();
    std::array<gs::SequenceHandle, 3> bars_;
    std::array<float, 3> barTargets_{};
    gs::SequenceHandle confirming_;
    bool confirmPending_ = false;
};

// The carousel of the weapons page: arrows step the preview container one weapon left or right, and the
// page is told which weapon now shows.
class ScrollViewWeapons : public gs::Component {
    GS_COMPONENT(ScrollViewWeapons, gs::Component)
  public:
    // Left and right arrows.
    std::array<gs::Ref<gs::GameObject>, 2> ArrowsSelector;
    // Child k previews weapon k; its children 0 and 1 show it. The screen manager's, unless set.
    gs::Ref<gs::GameObject> Weapons;
    std::array<gs::Color, 2> arrowColor{};
    float DeltaScroll = 30;
    int selector = 0;
    float value = 0;
    float maxval = -180;
    bool onCorutine = false;
    gs::Color DisableColor{0.35f, 0.38f, 0.49f, 0.5f};
    gs::Ref<::UIManager> UIManager;

    void RightSelector();
    void LeftSelector();

  protected:
    void start() override;
    void lateUpdate() override;
    void onDisable() override;

  private:
    void step(int by);
    void showPreview(int weapon, bool on);
    void colourArrows();
    gs::Sequence scroll();
};
