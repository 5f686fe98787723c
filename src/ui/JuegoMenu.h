#pragma once
// The in-play display: score, star bar, countdown, item buttons with their cool-downs, mission banners and
// the pause button. The screen manager opens it as "Juego(Clone)"; the timed controller finds it by that
// name.

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "game/ItemTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/Sprite.h"

namespace gs {
class Image;
class Text;
}  // namespace gs
class GameController;
class PauseMenu;

// A mission banner waiting or showing.
class MisionesEnCola {
  public:
    MisionesEnCola(int id, std::string texto) : id(id), texto(std::move(texto)) {}
    // Kept though nothing in the game reads them yet: the display reads the fields.
    int getId() const { return id; }
    const std::string& getTexto() const { return texto; }

    int id;
    std::string texto;
};

class JuegoMenu : public gs::Component {
    GS_COMPONENT(JuegoMenu, gs::Component)
  public:
    // ---- Set by the template ---------------------------------------------------------------------------
    gs::Ref<gs::GameObject> pause;
    gs::Ref<gs::GameObject> pausaButton;
    std::array<gs::Ref<gs::GameObject>, 3> ItemsButtons;
    std::array<gs::Ref<gs::GameObject>, 3> ItemsButtons_Opacos;
    gs::Ref<gs::GameObject> MisionTexto;
    gs::Ref<gs::Text> PuntosEnJuego;
    gs::Ref<gs::Text> TiempoEnJuego;
    gs::Color ColorTiempoOver{1, 0.25f, 0.3f, 1};
    gs::Color ColorTiempo{1, 1, 1, 1};
    // Entry 0 the bar, entries 1 to 3 the stars (each lit by its first child).
    std::array<gs::Ref<gs::GameObject>, 4> BarraEstrellas;
    gs::Color EstrellasBaseColor{0.25f, 0.3f, 0.4f, 1};
    // The two touch panels; the game controller shows and hides them as its sticks.
    std::array<gs::Ref<gs::GameObject>, 2> sticks;
    // The icon of an item by id, from the screen manager's catalogue; set when it opens the display. Without
    // it the item buttons keep the template's plain look.
    std::function<gs::Sprite(int)> SendSprite;

    // ---- State ------------------------------------------------------------------------------------------
    gs::Ref<GameController> GC;
    gs::Ref<gs::GameObject> UIManager;  // the screen manager's object, "UI Manager"
    double puntos = 0;
    int Estrella = 0;
    float RellenoBarraEstrellas = 0;
    std::array<float, 4> PosicionesEnBarra{0.14f, 0.5f, 0.87f, 1};
    std::array<float, ItemTable::kCount> TiempoItemsAvaliable = ItemTable::kCoolDowns;
    bool curutina1 = false, curutina2 = false, curutina3 = false;
    std::deque<MisionesEnCola> misionesEncola;
    bool MostrandoMision = false;
    bool CorutinaMision = false;
    int time = 20;

    // The countdown of a timed level, in remaining seconds.
    void SetTime(int time);
    // Queues the banner of a mission won in play.
    void MisionGanada(int id, std::string m);
    void OnClickItemButton(int id);
    // The pause button, the back key and going away: shows the pause panel, while the level runs.
    void OnPause();
    void ChangeColorEstrella();
    void DesaparecerMision();
    // Test sequences nothing starts.
    gs::Sequence Prueba();
    gs::Sequence PruebaMision();

    // Whether slot k (0 to 2) is offered: a real item whose effect the game carries out.
    static bool slotOfrecido(int k);
    // The 13-digit score text of these points.
    static std::string textoPuntos(double points);
    // The countdown text of these remaining seconds, and whether it is in its last 20 seconds.
    static std::string textoTiempo(int time, bool* final = nullptr);
    bool coolingDown(int slot) const;

  protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

  public:
    void onApplicationPause(bool paused) override;

  private:
    // Won (its fly-out) or lost: there is no pausing it any more.
    bool levelOver() const;
    PauseMenu* pauseMenu() const;
    gs::Sequence enfriar(int slot, float T);
    gs::Sequence vigilarCola();
    void mostrarMision();
    bool& cooling(int slot);
    gs::Image* starImage(int star) const;
    // Bar fill per point between two thresholds; a threshold that does not grow gives none.
    float fillRate(int from, int to) const;
    void sendToScreens(gs::Name method, gs::MethodArg arg) const;
};
