#pragma once
// The level map: an overview of the five batches of twenty levels (progress, the items that open each, the
// pilot's title and rank), a page per open batch with its level buttons, locks and stars, and the pop-up
// naming the items a locked batch needs.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

class UIManager;
namespace gs {
class GameObject;
class Image;
class Text;
}  // namespace gs

class MenuSelectorNiveles;
class VentanaEmergente_MenuNiveles;

// Which batch (0 to 4) a level belongs to; any level outside 1 to 100 counts as batch 0.
int batchOfLevel(int level);
// Whether the player owns an item that opens batch b (items 2b and 2b + 1; item 8 alone for batch 4).
bool batchOpen(int b);

class MenuNiveles : public gs::Component {
    GS_COMPONENT(MenuNiveles, gs::Component)
  public:
    gs::Ref<gs::GameObject> Niveles, Pestañas, SelectorNiveles, VentanaEmergente;
    std::array<gs::Sprite, 5> spritesNiveles;
    std::array<gs::Ref<gs::Text>, 5> TextoCantidadMissiones, TextoUnlock1, TextoUnlock2;
    gs::Ref<gs::Text> tipoDePiloto, RangoTexto;
    // The overview's back button (it reads no key: the map reads it here, once).
    gs::Ref<gs::GameObject> backButton;

    gs::Ref<::UIManager> UIManager;
    bool onSelectorNiveles = false;
    bool nuevoNivel = false;

    void CreateSelectorNiveles(int id);
    void DestroySelectorNiveles();
    void UnableVentanaEmergente();
    void GoToItems();
    void Prueba();
    // A hundredth of a second's pause that changes nothing on the map.
    gs::Sequence Fade();

    // The progress of each batch: two digits of won levels, then "/20".
    static std::string progressText(int b);

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    MenuSelectorNiveles* page() const;
    VentanaEmergente_MenuNiveles* popup() const;
    void fillOverview();
    gs::Sequence opening();
    gs::Sequence showOverviewLater();
};

class MenuSelectorNiveles : public gs::Component {
    GS_COMPONENT(MenuSelectorNiveles, gs::Component)
  public:
    gs::Ref<gs::GameObject> parent;
    gs::Ref<gs::GameObject> Lote1, Lote2;
    gs::Ref<gs::Image> icono;
    gs::Ref<gs::Text> textoIcono;
    gs::Color EstrellasAzul{0.2f, 0.35f, 0.9f, 0.55f};
    float TiempoCambioMenu = 3.5f;
    int idLote = 0;
    std::array<std::string, 5> textIcono = {"Easy", "Medium", "Hard", "Expert", "Tough"};
    gs::Ref<::UIManager> UIManager;

    void onClickNivel(int id);
    bool CambiarTextoLotes(int id);
    void getIconoNiveles(const gs::Sprite& picture);
    void changeItemsImages();
    void NuevoNivelAvaliable();
    void MakeAnimationPerButton(int id);
    void ResetImages();
    // Shows the page half a second from now. The page's own object may be hidden, so whoever wants it
    // starts this on a component that stays up (the map screen's).
    gs::Sequence delay();

    // Button id 0 to 19 (0 to 9 the first column): the button object.
    gs::GameObject* levelButton(int id) const;
    // A level that can be played now: its batch's page open and the level at most the batch's highest open
    // level, with a row the level table accepted.
    static bool levelOpen(int level);

  protected:
    void start() override;

  private:
    void showLevel(gs::GameObject* button, int level, bool shownOpen);
    gs::Sequence playLater();
};

class Pestana_MenuNiveles : public gs::Component {
    GS_COMPONENT(Pestana_MenuNiveles, gs::Component)
  public:
    std::array<int, 2> ItemsParaDesbloquear{0, 1};
    std::vector<gs::Ref<gs::Image>> imagenes;
    std::vector<gs::Ref<gs::Text>> texto;
    gs::Color colorEnable{1, 1, 1, 1}, colorDisable{1, 1, 1, 0.5f};
    gs::Ref<::UIManager> UIManager;

  protected:
    void start() override;
};

class VentanaEmergente_MenuNiveles : public gs::Component {
    GS_COMPONENT(VentanaEmergente_MenuNiveles, gs::Component)
  public:
    std::array<gs::Ref<gs::GameObject>, 3> Imagenes;
    std::array<gs::Sprite, 3> sprites;
    int idItems = 0;
    gs::Ref<::UIManager> UIManager;

    void GetSpritesID(int id);
    void checkItems();
    void CloseVentana();
};

class VentanaEmergenteMenuNiveles : public gs::Component {
    GS_COMPONENT(VentanaEmergenteMenuNiveles, gs::Component)
};
