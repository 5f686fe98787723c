/*
 * Runs the level map from the progress kept in Globals: the items owned, the highest open level of
 * each batch and the stars of each level. Choosing a batch fills and shows its page of twenty
 * buttons, or opens the pop-up when no item that opens it is owned. Choosing an open level stores
 * it in Globals::Nivel, plays the leaving sequence, opens the loadout and destroys the map. The
 * page works from idLote, so CambiarTextoLotes must run before its icon, item pictures or button
 * ids are used.
 */
#include "ui/MenuNiveles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/LevelTable.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/storage/TextResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "ui/MenuParts.h"
#include "ui/NeonKit.h"
#include "ui/RankBadges.h"
#include "ui/UIManager.h"

// The template binds buttons to these methods by string, and start names Prueba the same way, so
// renaming one means changing its strings too.
GS_METHODS(MenuNiveles, GS_METHOD(CreateSelectorNiveles), GS_METHOD(DestroySelectorNiveles),
           GS_METHOD(UnableVentanaEmergente), GS_METHOD(GoToItems), GS_METHOD(Prueba))
GS_METHODS(MenuSelectorNiveles, GS_METHOD(onClickNivel))
GS_METHODS(Pestana_MenuNiveles)
GS_METHODS(VentanaEmergente_MenuNiveles, GS_METHOD(CloseVentana))
GS_METHODS(VentanaEmergenteMenuNiveles)

namespace {

constexpr int kBatches = 5, kPerBatch = 20;
const gs::Color kStarEarned{1, 1, 1, 1};

// An index outside the list counts as not owned, so a short or empty list leaves batches locked
// instead of being read past its end.
bool owned(int item) {
    return item >= 0 && static_cast<size_t>(item) < Globals::ItemsUsed.size() && Globals::ItemsUsed[item];
}

// Levels count from 1, so the fallback 0 means that no level of the batch is open.
int highestOpen(int b) {
    return b >= 0 && static_cast<size_t>(b) < Globals::NivelMaximo.size() ? Globals::NivelMaximo[b] : 0;
}

// Level n is stored at index n - 1. Level 0 would wrap to a huge index, but the level test turns
// it away before the list is read.
int starsOf(int level) {
    const size_t i = static_cast<size_t>(level - 1);
    return level >= 1 && i < Globals::EstrellasNivel.size() ? Globals::EstrellasNivel[i] : 0;
}

// Null in gives null out, as does a missing index, so lookups can be nested without a test at each
// step.
gs::GameObject* child(gs::GameObject* o, int index) {
    if (!o || index < 0 || index >= static_cast<int>(o->children().size())) return nullptr;
    return o->children()[static_cast<size_t>(index)];
}

void setFlag(gs::GameObject* o, gs::Name flag, bool value) {
    if (auto* anim = o ? o->getComponent<gs::Animator>() : nullptr) anim->setBool(flag, value);
}

// A row the level table turns away locks its level as a padlock and nothing more: the player sees no reason,
// so the log says it, once a row for as long as the same table is read.
void sayRefusedRow(int level) {
    static std::set<int> said;
    static uint64_t saidFor = 0;
    // A new generation means the table may have been read anew, so rows already reported may be
    // reported again.
    if (saidFor != gs::textResourceRootGeneration()) {
        said.clear();
        saidFor = gs::textResourceRootGeneration();
    }
    const LevelTable::RowRead read = Globals::levelRow(level);
    // Only a refused row enters the set, and insert reports true just the first time, so reopening
    // a page does not repeat its lines in the log.
    if (!read.ok() && said.insert(level).second) gs::logError(read.problem);
}

// Looks the manager up while the cached reference is empty and keeps what it finds. The result can
// still be null, so callers test it.
UIManager* managerOf(gs::Ref<UIManager>& cached) {
    if (!cached) cached = links::screenManager();
    return cached.get();
}

}  // namespace

int batchOfLevel(int level) {
    // Level 20 gives 19 / 20 = 0 and level 21 gives 20 / 20 = 1, so each batch ends on a multiple
    // of twenty.
    return level >= 1 && level <= kBatches * kPerBatch ? (level - 1) / kPerBatch : 0;
}

bool batchOpen(int b) {
    if (b < 0 || b >= kBatches) return false;
    return b == 4 ? owned(8) : owned(2 * b) || owned(2 * b + 1);
}

// ---- the map screen

void MenuNiveles::start() {
    ::UIManager* ui = managerOf(UIManager);
    if (ui) ui->SetPreviousMenu(0);
    setShown(VentanaEmergente, false);
    // Decides how the map opens: with a newly opened level it goes straight to that batch's page
    // through Prueba, otherwise it shows the overview after a short wait.
    nuevoNivel = ui && ui->GetNuevoNivelDesbloqueado();
    setShown(SelectorNiveles, false);
    setShown(Niveles, false);
    // The overview's texts are filled on every opening: after a won level the player can still go back
    // from the page to an overview that tells the truth.
    fillOverview();
    if (nuevoNivel)
        invoke("Prueba", 1);
    else
        startSequence(opening());
    // Above 10 means that at least ten levels of the first batch are won, since the highest open
    // level is the one still to be played.
    if (ui && highestOpen(0) > 10) ui->MostrarAnuncio(1);
}

gs::Sequence MenuNiveles::opening() {
    co_await gs::waitSeconds(0.8f);
    setShown(Niveles, true);
}

std::string MenuNiveles::progressText(int b) {
    const int m = highestOpen(b);
    if (m <= 0) return "00/20";
    // The highest open level counts from the start of the game and is itself not yet won. In batch
    // 1 a highest level of 25 gives 25 - 1 - 20 = 4, shown as "04/20"; the clamp keeps a value
    // from beyond the batch within 0 to 20.
    const int won = std::clamp(m - 1 - kPerBatch * b, 0, kPerBatch);
    return gs::cat(won < 10 ? "0" : "", won, "/20");
}

void MenuNiveles::fillOverview() {
    if (tipoDePiloto) tipoDePiloto->text = ::UIManager::TipoDePiloto();
    if (RangoTexto) RangoTexto->text = std::to_string(Globals::Rango);
    for (int b = 0; b < kBatches; ++b) {
        if (TextoCantidadMissiones[b]) TextoCantidadMissiones[b]->text = progressText(b);
        // One item of a pair already opens the batch, but the unlock lines change only when both
        // are owned.
        const bool all = b == 4 ? owned(8) : owned(2 * b) && owned(2 * b + 1);
        if (!all) continue;
        if (TextoUnlock1[b]) TextoUnlock1[b]->text = "Objects";
        if (TextoUnlock2[b]) TextoUnlock2[b]->text = "";
    }
}

MenuSelectorNiveles* MenuNiveles::page() const {
    return SelectorNiveles ? SelectorNiveles->getComponent<MenuSelectorNiveles>() : nullptr;
}

VentanaEmergente_MenuNiveles* MenuNiveles::popup() const {
    return VentanaEmergente ? VentanaEmergente->getComponent<VentanaEmergente_MenuNiveles>() : nullptr;
}

void MenuNiveles::Prueba() {
    // Filled first, then shown: a page shown before its buttons carry their numbers and looks would be
    // drawn so for a frame.
    CreateSelectorNiveles(batchOfLevel(Globals::Nivel));
    setShown(SelectorNiveles, true);
}

void MenuNiveles::CreateSelectorNiveles(int id) {
    if (ui::isLeaving(gameObject())) return;
    // Cancels a pending reveal of the overview, from opening or showOverviewLater, which would
    // otherwise appear together with the page.
    stopAllSequences();
    ::UIManager* ui = managerOf(UIManager);
    MenuSelectorNiveles* selector = page();
    // CambiarTextoLotes is both the test and the filling: true means that the twenty buttons are
    // ready and idLote is set for the calls below.
    if (!selector || !selector->CambiarTextoLotes(id)) {
        if (ui) ui->Click(true);
        setShown(VentanaEmergente, true);
        if (auto* p = popup()) p->GetSpritesID(id);
        return;
    }
    if (id >= 0 && id < kBatches) selector->getIconoNiveles(spritesNiveles[id]);
    selector->changeItemsImages();
    setShown(SelectorNiveles, true);
    setShown(Niveles, false);
    onSelectorNiveles = true;
    // The first page after a newly opened level plays its unlocking in place of the usual click.
    // The flag is then cleared, so later pages open normally.
    if (!nuevoNivel) {
        if (ui) ui->Click(false);
    } else {
        selector->NuevoNivelAvaliable();
        nuevoNivel = false;
    }
}

void MenuNiveles::DestroySelectorNiveles() {
    if (ui::isLeaving(gameObject())) return;
    if (::UIManager* ui = managerOf(UIManager)) ui->Click(false);
    // Cleared at once, so that during the short gap before the overview returns the back key no
    // longer counts a page as open.
    onSelectorNiveles = false;
    stopAllSequences();
    setShown(SelectorNiveles, false);
    startSequence(showOverviewLater());
}

gs::Sequence MenuNiveles::Fade() {
    co_await gs::waitSeconds(0.01f);
}

gs::Sequence MenuNiveles::showOverviewLater() {
    co_await gs::waitSeconds(0.1f);
    setShown(Niveles, true);
}

void MenuNiveles::UnableVentanaEmergente() {
    setShown(VentanaEmergente, false);
}

void MenuNiveles::GoToItems() {
    if (ui::isLeaving(gameObject())) return;
    ::UIManager* ui = managerOf(UIManager);
    // A build without the shop keeps the player on the map rather than on an empty screen.
    if (!ui || !ui->Store) {
        if (ui) ui->Click(true);
        return;
    }
    // Marked before anything else changes, so the handlers that ask isLeaving ignore further
    // presses.
    ui::startLeaving(gameObject());
    ui->SetPreviousMenu(2);
    gs::destroy(gameObject());
    ui->OnStore(1);
}

void MenuNiveles::fixedUpdate() {
    // One press acts once: it closes the pop-up, else the page, and only then leaves the map.
    if (!gs::Input::backPressed() || ui::isLeaving(gameObject())) return;
    if (VentanaEmergente && VentanaEmergente->activeSelf()) {
        UnableVentanaEmergente();
    } else if (onSelectorNiveles) {
        DestroySelectorNiveles();
    } else if (auto* back = backButton ? backButton->getComponent<Back>() : nullptr) {
        back->GetBack();
    }
}

// ---- the batch page

void MenuSelectorNiveles::start() {
    // Called only to fill the cached reference; the result is not needed here.
    managerOf(UIManager);
}

gs::GameObject* MenuSelectorNiveles::levelButton(int id) const {
    if (id < 0 || id >= 2 * 10) return nullptr;
    // A column's first two children are the item picture and a line, so its buttons start at child
    // 2. Id 13 is in the second column at child 13 % 10 + 2 = 5.
    return child(id < 10 ? Lote1.get() : Lote2.get(), id % 10 + 2);
}

bool MenuSelectorNiveles::levelOpen(int level) {
    if (level < 1 || level > kBatches * kPerBatch) return false;
    const int b = batchOfLevel(level);
    if (!batchOpen(b) || level > highestOpen(b)) return false;
    // Without a game controller no level counts as open.
    GameController* gc = links::gameController();
    return gc && !gc->levelProblem(level);  // the page says why as it shows the batch
}

void MenuSelectorNiveles::ResetImages() {
    // A level button's children are the number, the lock and the stars, in that order, so child 1
    // is the lock.
    for (int id = 0; id < 20; ++id) setShown(child(levelButton(id), 1), false);
}

bool MenuSelectorNiveles::CambiarTextoLotes(int id) {
    idLote = id;
    // A locked batch leaves before any button is touched, and the false result makes the map open
    // its pop-up.
    if (!batchOpen(id)) return false;
    ResetImages();
    for (int i = 0; i < 20; ++i) {
        // Batch 2 runs from 40 + 0 + 1 = 41 to 40 + 19 + 1 = 60.
        const int level = kPerBatch * id + i + 1;
        gs::GameObject* button = levelButton(i);
        if (auto* number = child(button, 0) ? child(button, 0)->getComponent<gs::Text>() : nullptr)
            number->text = std::to_string(level);
        sayRefusedRow(level);
        showLevel(button, level, levelOpen(level));
    }
    return true;
}

void MenuSelectorNiveles::showLevel(gs::GameObject* button, int level, bool shownOpen) {
    gs::GameObject* lock = child(button, 1);
    gs::GameObject* stars = child(button, 2);
    if (auto* b = button ? button->getComponent<gs::Button>() : nullptr) b->refused = !shownOpen;
    const int m = highestOpen(batchOfLevel(level));
    // Closed: above the highest open level, or a level the game cannot start. The level to play next shows
    // neither lock nor stars; a won level shows the stars it earned.
    setShown(lock, !shownOpen);
    // The highest open level is the next to play, so only the levels below it are won.
    const bool won = shownOpen && level < m;
    setShown(stars, won);
    if (!won || !stars) return;
    const int s = starsOf(level);
    // Two stars light pictures 0 and 1 and leave 2 in the unearned colour; a count outside 1 to 3
    // lights none.
    for (int k = 0; k < 3; ++k)
        if (auto* star = child(stars, k) ? child(stars, k)->getComponent<gs::Image>() : nullptr)
            star->color = s >= 1 && s <= 3 && k < s ? kStarEarned : EstrellasAzul;
    if (s == 3 && child(stars, 0)) gs::log(child(stars, 0)->name());
}

void MenuSelectorNiveles::getIconoNiveles(const gs::Sprite& picture) {
    if (icono) icono->sprite = picture;
    if (textoIcono && idLote >= 0 && idLote < kBatches) textoIcono->text = textIcono[idLote];
}

void MenuSelectorNiveles::changeItemsImages() {
    ::UIManager* ui = managerOf(UIManager);
    if (!ui) return;
    // Batch 2 shows items 4 and 5 above its columns. Batch 4 has a single item, so both columns
    // show item 8.
    const int first = idLote == 4 ? 8 : 2 * idLote, second = idLote == 4 ? 8 : 2 * idLote + 1;
    for (auto [column, item] : {std::pair{Lote1.get(), first}, {Lote2.get(), second}})
        if (auto* image = child(column, 0) ? child(column, 0)->getComponent<gs::Image>() : nullptr) {
            image->sprite = ui->SendSprite(item);
            image->setNativeSize();
        }
}

// Plays the unlocking of the level after Globals::Nivel. It expects the page to be filled already,
// since it reads idLote and the buttons.
void MenuSelectorNiveles::NuevoNivelAvaliable() {
    const int b = batchOfLevel(Globals::Nivel);
    gs::log(gs::cat("Esto:::: ", Globals::Nivel, " : ", highestOpen(b)));
    // With level 7 just played, a highest open level of 8 goes on, while 12 stops here: level 8
    // was open before.
    if (Globals::Nivel + 1 < highestOpen(b)) return;
    gs::log("EntroNuevoNivel");
    // The sum comes to Nivel - 20 * idLote: after level 7 on the first page it is 7, the button of
    // level 8. After level 20 it is 20, which has no button on this page, so nothing is animated.
    const int onPage = Globals::Nivel + 1 - kPerBatch * idLote - 1;  // button id of the level on this page
    gs::GameObject* button = levelButton(onPage);
    if (!button) return;
    gs::GameObject* lock = child(button, 1);
    // Filling the page hid this lock because the level is open; it is shown again so that it can
    // be seen opening.
    setShown(lock, true);
    setFlag(lock, "T", true);
    setFlag(button, "NewLevel", true);
    if (::UIManager* ui = managerOf(UIManager)) ui->PlayOnMusicSE(13);
}

gs::Sequence MenuSelectorNiveles::delay() {
    co_await gs::waitSeconds(0.5f);
    gameObject()->setActive(true);
}

void MenuSelectorNiveles::MakeAnimationPerButton(int id) {
    gs::log(std::to_string(id));
    setFlag(levelButton(id), "OnLevel", true);
}

void MenuSelectorNiveles::onClickNivel(int id) {
    if (ui::isLeaving(parent.get()) || id < 0 || id >= 20) return;
    ::UIManager* ui = managerOf(UIManager);
    // The inverse of the numbering in CambiarTextoLotes: button 4 of batch 1 is level 4 + 20 + 1 =
    // 25.
    const int level = id + kPerBatch * idLote + 1;
    if (!levelOpen(level)) {
        if (ui) ui->Click(true);
        return;
    }
    // The map is leaving: no other press, back included, until the loadout opens.
    ui::startLeaving(parent.get());
    Globals::Nivel = level;
    gs::log(gs::cat("nivel: ", level));
    MakeAnimationPerButton(id);
    if (ui) {
        ui->Click(false);
        ui->OcultarAnuncio(1);
        ui->SetPreviousMenu(2);
    }
    startSequence(playLater());
}

gs::Sequence MenuSelectorNiveles::playLater() {
    co_await gs::waitSeconds(0.6f);
    // Only the content is hidden. The page object has to stay active, because this sequence runs
    // on it.
    setShown(child(gameObject(), 0), false);
    if (parent) setShown(child(parent.get(), 0), false);
    if (GameController* gc = links::gameController()) gc->ActivarRemolino();
    co_await gs::waitSeconds(TiempoCambioMenu);
    if (::UIManager* ui = managerOf(UIManager)) ui->OnAnteJuego();
    // Comes last, because the page running this sequence lies under the map and goes with it.
    if (parent) gs::destroy(parent.get());
}

// ---- a batch tab

void Pestana_MenuNiveles::start() {
    ::UIManager* ui = managerOf(UIManager);
    // Entries 4 and 5 of the list are the item pictures, matched to unlocking items 0 and 1; the
    // size test allows a tab with a shorter list.
    for (int k : {4, 5})
        if (static_cast<size_t>(k) < imagenes.size() && imagenes[k] && ui) {
            imagenes[k]->sprite = ui->SendSprite(ItemsParaDesbloquear[k - 4]);
            imagenes[k]->setNativeSize();
        }
    // Either item is enough, as in batchOpen. The tone is multiplied into the colours once, at
    // start; a second pass would dim a locked tab from half to a quarter of its opacity.
    const gs::Color& tone =
        owned(ItemsParaDesbloquear[0]) || owned(ItemsParaDesbloquear[1]) ? colorEnable : colorDisable;
    // The tone multiplies each part's own colour, so the tab keeps its look and only dims.
    for (auto& image : imagenes)
        if (image) image->color *= tone;
    for (auto& text : texto)
        if (text) text->color *= tone;
}

// ---- the locked-batch pop-up

void VentanaEmergente_MenuNiveles::GetSpritesID(int id) {
    idItems = id;
    gs::log(gs::cat("idItems: ", id));
    checkItems();
    auto show = [](const gs::Ref<gs::GameObject>& o, const gs::Sprite& s) {
        if (auto* image = o ? o->getComponent<gs::Image>() : nullptr) {
            image->sprite = s;
            image->setNativeSize();
        }
    };
    // Slots 1 and 2 hold a pair and slot 0 a lone item. Unless both of the pair are there,
    // whichever single sprite exists goes to the first picture and the other two are hidden.
    if (!sprites[1].texture || !sprites[2].texture) {
        for (const gs::Sprite& s : sprites)
            if (s.texture) show(Imagenes[0], s);
        setShown(Imagenes[0], true);
        setShown(Imagenes[1], false);
        setShown(Imagenes[2], false);
    } else {
        for (int k : {1, 2}) show(Imagenes[k], sprites[k]);
        setShown(Imagenes[1], true);
        setShown(Imagenes[2], true);
        setShown(Imagenes[0], false);
    }
}

void VentanaEmergente_MenuNiveles::checkItems() {
    // Cleared first, so that a sprite from the batch asked about before cannot stay in a slot.
    sprites = {};
    ::UIManager* ui = managerOf(UIManager);
    if (!ui) return;
    // Batch 1 looks at items 2 and 3 and fills slots 1 and 2 only with those the player lacks.
    if (idItems >= 0 && idItems < 4) {
        if (!owned(2 * idItems)) sprites[1] = ui->SendSprite(2 * idItems);
        if (!owned(2 * idItems + 1)) sprites[2] = ui->SendSprite(2 * idItems + 1);
    } else if (idItems == 4 && !owned(8)) {
        sprites[0] = ui->SendSprite(8);
    }
}

void VentanaEmergente_MenuNiveles::CloseVentana() {
    if (::UIManager* ui = managerOf(UIManager)) ui->Click(false);
    gameObject()->setActive(false);
}
