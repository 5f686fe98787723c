#pragma once
// The crystal-exchange pop-up: trades collected crystals for gems or lives at a rate that grows with the
// logarithm of the amount; after each trade the smallest amount on offer grows.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Name.h"
#include "platform/core/Ref.h"

class UIManager;
namespace gs {
class GameObject;
class Text;
}  // namespace gs

class VentanaEmergente : public gs::Component {
    GS_COMPONENT(VentanaEmergente, gs::Component)
  public:
    gs::Ref<gs::GameObject> Vidas_VentanaEmergente, Gemas_VentanaEmergente;
    // 0 decreases the amount, 1 increases it.
    std::array<gs::Ref<gs::GameObject>, 2> Arrows;
    // The exchange button's image and its text.
    std::array<gs::Ref<gs::GameObject>, 2> ExchangeButton;
    gs::Ref<gs::Text> CantidadCrystales, CantidadGemasPorCrystales, CantidadVidasPorCrystales, TextoSeleccion;
    gs::Color DisableColor{1, 1, 1, 0.5f};
    gs::Color colorInicialArrows{1, 1, 1, 1};
    gs::Ref<::UIManager> UIManager;

    int cantidadCrystales = 1;
    int cantidadGemas = 1, cantidadVidas = 1;
    // 0 lives, 1 gems.
    int tipoVidasGemas = 0;
    int CantidadMinima = 1;

    void Click_VidasGemas(int id);
    // id 0 raises the amount, anything else lowers it.
    void IncrementDecrementCantidadCrystales(int id);
    void Exchange();

    static int gemsFor(int crystals);
    static int livesFor(int crystals);

  protected:
    void awake() override;
    void onEnable() override;

  private:
    void checkCantidadCrystales(bool save);
    void offers(int c);
    void arrow(int k, bool usable);
    void dimExchange(bool dim);
    void highlight(int chosen);
    gs::Color exchangeColour_{1, 1, 1, 1};
};

namespace ui {
// The pop-up under `parent` (hidden), its close button sending `closeMethod` to `closeTarget`.
gs::GameObject* buildExchangePopup(gs::GameObject& parent, gs::GameObject* closeTarget, gs::Name closeMethod);
}  // namespace ui
