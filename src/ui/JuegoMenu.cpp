#include "ui/JuegoMenu.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/ItemTable.h"
#include "game/LevelTable.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PauseMenu.h"

GS_METHODS(JuegoMenu, GS_METHOD(SetTime), GS_METHOD(OnClickItemButton), GS_METHOD(OnPause),
           GS_METHOD(ChangeColorEstrella), GS_METHOD(DesaparecerMision))

namespace {

gs::Image* imageOf(const gs::Ref<gs::GameObject>& obj) {
    return obj ? obj->getComponent<gs::Image>() : nullptr;
}

void setFinish(const gs::Ref<gs::GameObject>& obj, bool value) {
    if (auto* anim = obj ? obj->getComponent<gs::Animator>() : nullptr) anim->setBool("Finish", value);
}

// The star thresholds of the running level, or null outside the levels that have them (the infinite mode
// moves through levels and earns no stars).
const std::array<int, 3>* thresholds() {
    if (Globals::InfiniteMode) return nullptr;
    if (Globals::Nivel < 1 || Globals::Nivel > LevelTable::kLevels) return nullptr;
    return &Globals::PuntosHastaEstrellas[Globals::Nivel - 1];
}

}  // namespace

bool JuegoMenu::slotOfrecido(int k) {
    if (k < 0 || k > 2 || k >= static_cast<int>(Globals::Items.size())) return false;
    const int item = Globals::Items[k];
    return ItemTable::hasEffect(item);  // the empty slot, or anything else that is not an item, has none
}

std::string JuegoMenu::textoPuntos(double points) {
    std::string s = gs::formatValue(points);
    if (s.size() <= 12) s.insert(0, 13 - s.size(), '0');
    return s;
}

std::string JuegoMenu::textoTiempo(int time, bool* final) {
    // The factor is not 1/60: the countdown reads one second below the seconds left.
    const float minutes = static_cast<float>(std::max(time, 0)) * 0.01666f;
    const int m = static_cast<int>(minutes);
    const int s = static_cast<int>((minutes - static_cast<float>(m)) * 60.0f);
    if (final) *final = m == 0 && s < 20;
    return gs::cat(m, s < 10 ? ":0" : ":", s);
}

void JuegoMenu::awake() {
    // The touch panels are the sticks the game controller shows and hides during play.
    if (GameController* gc = links::gameController())
        for (size_t i = 0; i < sticks.size(); ++i)
            if (sticks[i]) gc->stick[i] = sticks[i];
}

void JuegoMenu::start() {
    setShown(pause, false);
    GC = links::gameController();
    if (TiempoEnJuego) {
        TiempoEnJuego->setText("");
        TiempoEnJuego->color = ColorTiempo;
    }
    // A mission won as the level starts (its weapon) already shows its banner.
    if (!MostrandoMision) setShown(MisionTexto, false);
    Globals::Puntos = 0;

    const auto* t = thresholds();
    RellenoBarraEstrellas = t ? fillRate(-1, 0) : 0;
    if (auto* bar = imageOf(BarraEstrellas[0])) bar->setFillAmount(0);
    for (int star = 1; star <= 3; ++star) {
        if (auto* img = starImage(star)) img->color = EstrellasBaseColor;
        if (BarraEstrellas[star] && !BarraEstrellas[star]->children().empty())
            BarraEstrellas[star]->children()[0]->setActive(false);
    }

    UIManager = links::screenManagerObject();
    for (int k = 0; k < 3; ++k) {
        if (!slotOfrecido(k)) {
            setShown(ItemsButtons[k], false);
            setShown(ItemsButtons_Opacos[k], false);
        } else if (SendSprite) {
            const gs::Sprite icon = SendSprite(Globals::Items[k]);
            for (const auto& button : {ItemsButtons[k], ItemsButtons_Opacos[k]})
                if (gs::Image* img = imageOf(button)) img->sprite = icon, img->setNativeSize();
        }
    }
}

float JuegoMenu::fillRate(int from, int to) const {
    const auto* t = thresholds();
    if (!t) return 0;
    const float p0 = from < 0 ? 0.0f : PosicionesEnBarra[from];
    const int t0 = from < 0 ? 0 : (*t)[from];
    const int span = (*t)[to] - t0;
    if (span <= 0) return 0;  // thresholds that do not grow would divide by zero
    return (PosicionesEnBarra[to] - p0) / static_cast<float>(span);
}

gs::Image* JuegoMenu::starImage(int star) const {
    return imageOf(BarraEstrellas[star]);
}

void JuegoMenu::fixedUpdate() {
    if (Globals::Puntos == puntos) return;
    if (auto* bar = imageOf(BarraEstrellas[0]); bar && bar->fillAmount < 1) {
        const float added = RellenoBarraEstrellas * static_cast<float>(Globals::Puntos - puntos);
        bar->setFillAmount(std::min(1.0f, bar->fillAmount + added));
    }
    if (PuntosEnJuego) PuntosEnJuego->setText(textoPuntos(Globals::Puntos));
    puntos = Globals::Puntos;

    const auto* t = thresholds();
    if (!t || Estrella > 2 || puntos < (*t)[Estrella]) return;
    RellenoBarraEstrellas = Estrella == 0 ? fillRate(0, 1) : fillRate(1, 2);
    // With thresholds that do not grow the bar cannot fill on its own: it stands at least at the star.
    if (auto* bar = imageOf(BarraEstrellas[0]))
        bar->setFillAmount(std::max(bar->fillAmount, PosicionesEnBarra[Estrella]));
    if (BarraEstrellas[Estrella + 1] && !BarraEstrellas[Estrella + 1]->children().empty())
        BarraEstrellas[Estrella + 1]->children()[0]->setActive(true);
    // The level's stars are written by the won screen only, so a lost replay never records or lowers them.
    ++Estrella;
    invoke("ChangeColorEstrella", 0.1f);
}

void JuegoMenu::ChangeColorEstrella() {
    if (Estrella < 1 || Estrella > 3) return;
    if (auto* img = starImage(Estrella)) img->color = {1, 1, 1, 1};
}

void JuegoMenu::SetTime(int t) {
    bool final = false;
    const std::string text = textoTiempo(t, &final);
    if (final) {
        sendToScreens("PlaySoundEffect", 14);
        if (TiempoEnJuego) TiempoEnJuego->color = ColorTiempoOver;
    }
    if (TiempoEnJuego) TiempoEnJuego->setText(text);
}

void JuegoMenu::sendToScreens(gs::Name method, gs::MethodArg arg) const {
    if (UIManager) UIManager->sendMessage(method, std::move(arg), gs::SendOptions::DontRequireReceiver);
}

// ---- Item buttons --------------------------------------------------------------------------------------

bool& JuegoMenu::cooling(int slot) {
    return slot == 0 ? curutina1 : slot == 1 ? curutina2 : curutina3;
}

bool JuegoMenu::coolingDown(int slot) const {
    return slot == 0 ? curutina1 : slot == 1 ? curutina2 : slot == 2 ? curutina3 : false;
}

void JuegoMenu::OnClickItemButton(int id) {
    if (id < 0 || id > 2 || cooling(id) || !slotOfrecido(id)) return;
    // Outside a running level (or paused, or the ship dead) the item does nothing, so no cool-down starts.
    if (!GC || !GC->itemsActive()) return;
    setFinish(ItemsButtons[id], false);
    setFinish(ItemsButtons_Opacos[id], false);
    const int item = Globals::Items[id];
    GC->CrearItems(item);
    startSequence(enfriar(id, TiempoItemsAvaliable[item]));
}

gs::Sequence JuegoMenu::enfriar(int slot, float T) {
    cooling(slot) = true;
    gs::Image* img = imageOf(ItemsButtons[slot]);
    const float d = T / 100;
    auto fill = [&](float f) {
        if (img) img->setFillAmount(f);
    };
    if (img) img->fillMethod = gs::FillMethod::Radial360, img->fillClockwise = false;
    float v = 1;
    while (v > 0) {
        fill(v);
        v -= 0.05f;
        co_await gs::waitSeconds(0.01f);
    }
    v = 0;
    fill(0);
    if (img) img->fillClockwise = true;
    while (v < 1) {
        fill(v);
        v += 0.01f;
        co_await gs::waitSeconds(d);
    }
    fill(1);
    v = 0;
    setFinish(ItemsButtons[slot], true);
    setFinish(ItemsButtons_Opacos[slot], true);
    while (v < 25) {
        if (img) img->color = glm::mix(img->color, gs::Color(1, 1, 1, 1), 0.1f);
        v += 1;
        co_await gs::waitSeconds(0.05f);
    }
    if (slot != 0 && img) img->color = {1, 1, 1, 1};
    cooling(slot) = false;
}

// ---- Mission banners -----------------------------------------------------------------------------------

void JuegoMenu::MisionGanada(int id, std::string m) {
    misionesEncola.emplace_back(id, std::move(m));
    if (!MostrandoMision && misionesEncola.size() == 1) {
        mostrarMision();
    } else if (!CorutinaMision) {
        CorutinaMision = true;
        startSequence(vigilarCola());
    }
}

void JuegoMenu::mostrarMision() {
    if (misionesEncola.empty()) return;
    MostrandoMision = true;
    if (auto* text = MisionTexto ? MisionTexto->getComponentInChildren<gs::Text>(true) : nullptr)
        text->setText(misionesEncola.front().texto);
    setShown(MisionTexto, true);
    invoke("DesaparecerMision", 3);
}

void JuegoMenu::DesaparecerMision() {
    if (!misionesEncola.empty()) misionesEncola.pop_front();
    setShown(MisionTexto, false);
    MostrandoMision = false;
}

gs::Sequence JuegoMenu::vigilarCola() {
    while (!misionesEncola.empty()) {
        co_await gs::waitSeconds(3);
        // The banner on screen may have been the last one by now.
        if (!MostrandoMision && !misionesEncola.empty()) mostrarMision();
    }
    CorutinaMision = false;
}

// ---- Pause ---------------------------------------------------------------------------------------------

bool JuegoMenu::levelOver() const {
    return GC && (GC->win || GC->GameOver);
}

PauseMenu* JuegoMenu::pauseMenu() const {
    return pause ? pause->getComponent<PauseMenu>() : nullptr;
}

void JuegoMenu::OnPause() {
    // An ended level has nothing to pause: a quit during the won fly-out would lose the win.
    if (Globals::Pause || levelOver()) return;
    sendToScreens("Click", false);
    if (GC) GC->ActivateSticks(false);
    Globals::Pause = true;
    for (int k = 0; k < 3; ++k) {
        setShown(ItemsButtons[k], false);
        setShown(ItemsButtons_Opacos[k], false);
    }
    setShown(pause, true);  // showing the panel stops game time
    setShown(pausaButton, false);
}

void JuegoMenu::update() {
    if (levelOver()) {
        setShown(pausaButton, false);
        return;
    }
    // An item key presses its slot's own button, so the key obeys whatever the button would: hidden (an
    // empty slot, the pause) it does nothing.
    for (int k = 0; k < gs::kItemSlots; ++k) {
        if (!gs::Input::itemSlotPressed(k) || !ItemsButtons[k]) continue;
        if (auto* button = ItemsButtons[k]->getComponentInChildren<gs::Button>();
            button && button->isActiveAndEnabled())
            button->click();
    }
    // Read by frame: while paused no physics step runs to see it.
    if (!gs::Input::backPressed()) return;
    if (!Globals::Pause)
        OnPause();
    else if (PauseMenu* panel = pauseMenu(); panel && panel->gameObject()->activeSelf())
        panel->Back();
}

void JuegoMenu::onApplicationPause(bool paused) {
    // Going away pauses a running level; coming back leaves the panel up for the player to resume.
    if (!paused || Globals::Pause || levelOver()) return;
    if (GC) GC->ActivateSticks(false);
    OnPause();
}

// ---- Test sequences ------------------------------------------------------------------------------------

gs::Sequence JuegoMenu::Prueba() {
    gs::log("Prueba");
    for (;;) {
        co_await gs::waitSeconds(0.5f);
        Globals::Puntos += gs::gameRandom().range(0, 40);
    }
}

gs::Sequence JuegoMenu::PruebaMision() {
    while (time > 0) {
        MisionGanada(0, "Has Conseguido 5000 Naves!");
        --time;
        co_await gs::waitSeconds(2);
    }
}
