/*
 * Opens the game's screens by copying their templates under the canvas, and sets camera, grid,
 * particles and music to match. The openers meet in Instanciar, which records, places and fades in
 * the copy; the main menu and the level map can come after a wait, during which openerWaiting_
 * turns further delayed openers away. OnPlay clears the outcome and opens the in-play display,
 * tracked apart from the last screen so that the result openers can remove just that one. GetBack
 * chooses its target from previousMenu and AnteJuegoBool. The rest supplies the screens with
 * catalogue data, titles, badges and the lives timer's saved moment.
 */
#include "ui/UIManager.h"

#include "game/WeaponTable.h"

#include <charconv>
#include <chrono>

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/MissionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Ad.h"
#include "services/AudioManager.h"
#include "ui/JuegoMenu.h"
#include "ui/MenuParts.h"
#include "ui/ScreenLinks.h"

GS_METHODS(UIManager, GS_METHOD(OnMenuPrincipal2), GS_METHOD(OnMenuPrincipal), GS_METHOD(OnModoJuego),
           GS_METHOD(WichGameMode), GS_METHOD(OnMenuNiveles), GS_METHOD(OnAnteJuego), GS_METHOD(OnStore),
           GS_METHOD(OnPlay), GS_METHOD(OnGameWin), GS_METHOD(OnGameLoose), GS_METHOD(OnPause),
           GS_METHOD(OnResume), GS_METHOD(GetBack), GS_METHOD(SetPreviousMenu), GS_METHOD(Click),
           GS_METHOD(PlaySoundEffect), GS_METHOD(MostrarAnuncio), GS_METHOD(OcultarAnuncio),
           GS_METHOD(ShowWeapons), GS_METHOD(ShowWeaponsAntejuego), GS_METHOD(CreateParticlesWeaponsMenu),
           GS_METHOD(DelayOnAntejuego2))

namespace {

// Rows are indexed by weapon id, so their order must match WeaponTable::kRanks, which the
// constructor pairs with them by the same index.
struct WeaponRow {
    const char* name;
    int price;
    float timing, damage, range;
};
constexpr WeaponRow kWeapons[WeaponTable::kCount] = {
    {"PLEXY BLASTER", 0, 0.5f, 0.45f, 0.9f},   {"ROVER GUN", 700, 0.4f, 0.66f, 0.6f},
    {"T64 SPEEDY", 2500, 0.9f, 0.25f, 0.9f},   {"D34-TH", 4000, 0.14f, 0.95f, 0.8f},
    {"DRAGON FLARE", 8000, 0.3f, 0.85f, 0.7f}, {"COLUSUM BLASTER", 15000, 0.5f, 0.67f, 0.6f},
    {"GALAXYAN", 30000, 0.1f, 0.75f, 0.3f},
};

constexpr const char* kItemNames[ItemTable::kCount] = {
    "Simple Bomb", "Intro-Shield", "Mini Helper", "SuperNova", "Magnetic Wave",
    "Super Bomb",  "Multi-Shoot",  "Freeze Bomb", "AW3 Clon",
};

// [language][weapon]
constexpr const char* kWeaponTexts[2][WeaponTable::kCount] = {
    {"SIMPLE BLASTER WITH HIGH \nACCURACY AND A VERY GOOD \nDAMAGE",
     "HIGH DAMAGE WEAPON WITH \nLOW TIMING BUT PERFECT FOR \nBIG ENEMYS",
     "TOP TIMING BLASTER FOR A \nCONSTANT ATTACK", "UNSTOPPABLE BLASTER WITH \nTOP DAMAGE",
     "LIKE A DRAGON, SPITS BULLETS \nWITH FIRE", "HIGH IMPACT WEAPON",
     "THIS WEAPON CAN DESTROY \nENTIRE GALAXIES WITH A SINGLE\nBULLET"},
    {"BLASTER SIMPLE CON UN \nALTA PRECISION Y UN MUY BUEN \nDAÑO",
     "ARMA QUE PRODUCE UN ENORME \nY UNA ALTA PRECISION \nPERFECTO PARA GRANDES ENEMIGOS",
     "ALTISIMA CADENCIA CON UN \nGRAN DESEMPEÑO PARA UN ATAQUE \nCONSTANTE",
     "BLASTER IMPARABLE CAPAZ \nDE PERFORAR HASTA EL ACERO MAS DURO",
     "COMO UN DRAGON,SCUPE \nMULTIPLES BALAS CON FUEGO INTENSO",
     "ARMA DE ALTO IMPACTO\nCON UN INCREIBLE DAÑO GRACIAS A LA\nHABILIDAD DE LANZAR MULTIPLES BALAS A LA VEZ",
     "CON UNA SIMPLE BALA \nESTA ARMA PUEDE DESTRUIR GALAXIAS\nENTERAS"},
};

// First index is the language (0 English, 1 Spanish), second the item id, so both rows must keep
// the order of kItemNames. The line breaks are part of the text.
constexpr const char* kItemTexts[2][ItemTable::kCount] = {
    {"SIMPLE MINE THAT DESTROYS \nANY NEARBY SPACE SHIP",
     "PLASMA PROTECTIVE SHIELD\nTHAT PROTECTS FROM ANY ATTACK",
     "ASSISTANT SPACE SHIP THAT\nFIRES ANYTHING NEAR YOU",
     "MASSIVE-DAMAGE BOMB THAT\nDESTROYS ALL SPACE SHIPS IN GAME",
     "MAGNETIC FIELD THAT STOPS\nANY SPACE SHIP IN RANGE", "HIGH-DAMAGE BOMB EXCELENT\nFOR BIG ENEMYS",
     "WEAPON CADENCE IMPROVEMENT\nFOR A WHILE", "FREEZE ALL SPCE SHIP IN \nSCREEN",
     "CLONE THAT IMITATES ANY\nMOVEMENT YOU DO"},
    {"MINA SIMPLE QUE DESTRUYE \nCUALQUIER NAVE A SU ALREDEDOR",
     "ESCUDO DE PROTECCION DE PLASMA\nQUE TE PROTEGE DE CUALQUIER ATAQUE",
     "NAVE AYUDANTE QUE DISPARA\nA CUALQUIER OBJETO CERCANO A TI",
     "BOMBA DE DAÑO-MASSIVO\nDESTRUYE TODAS LAS NAVES EN EL JUEGO",
     "CAMPO MAGENITO QUE DETIENE\nCUALQUIER NAVE CERCANA",
     "BOMBA DE GRAN RANGO \n PERFECTA PARA GRANDES ENEMIGOS",
     "MEJORA DE ARMA MOMENTANEA\nPARA CUALQUIER TIPO DE PROBLEMAS", "CONGELA TODAS LAS NAVES \nDEL JUEGO",
     "CLONE QUE IMITA TODOS TUS\nMOVIMIENTOS Y DISPARA INCREIBLE RAPIDO"},
};

// Upper rank of each title band, and the titles by language.
constexpr int kTitleBands[6] = {4, 9, 19, 29, 39, 49};
constexpr const char* kTitles[2][6] = {
    {"Private Pilot", "Private First Class Pilot", "Gloxier Sergeant", "Broxier Lieutenant", "Q.T Colonel",
     "Captain Colonel S.Q.T Lexinor"},
    {"Cabo", "Cabo de Primera Clase", "Sargento Rango Gloxier", "Teniente Rango Broxier", "Colonel Q.T",
     "Capitan Colonel S.Q.T Rango Lexinor"},
};
// Upper rank, inclusive, of each badge. These bands are finer than the title bands: ranks 12 and
// 17 share a title but wear badges 2 and 3.
constexpr int kBadgeBands[9] = {4, 9, 14, 19, 24, 29, 34, 39, 49};

}  // namespace

// Fills the arrays behind the catalogue getters from the constant tables. The description ids of
// the two kinds do not overlap: items get 1 to 9, weapons 10 to 16.
UIManager::UIManager() {
    for (int i = 0; i < WeaponTable::kCount; ++i) {
        Nombres_Weapons[i] = kWeapons[i].name;
        precio_Weapons[i] = kWeapons[i].price;
        idNiveles_Weapons[i] = WeaponTable::kRanks[i];
        Timing_Weapons[i] = kWeapons[i].timing;
        Damage_Weapons[i] = kWeapons[i].damage;
        Range_Weapons[i] = kWeapons[i].range;
        descripcionID_Weapons[i] = 10 + i;
    }
    for (int i = 0; i < ItemTable::kCount; ++i) {
        nombreItems[i] = kItemNames[i];
        descirpcionID_Items[i] = 1 + i;
    }
}

// The controller is fetched first because camera() uses the stored reference without looking it
// up; without this the first menu could open without its camera pose.
void UIManager::start() {
    controller();
    OnMenuPrincipal2();
}

// ---- scene look

::GameController* UIManager::controller() {
    // Looked up afresh on each call and kept in the member for camera(), which reads it directly.
    // The member has the same name as the type, hence the leading :: on the type. The result can
    // be null, so callers that use it test it.
    GameController = links::gameController();
    return GameController.get();
}

void UIManager::camera(int pose) {
    if (GameController) GameController->CambioDeCamara(pose);
}

// The grid is found by its tag, so a scene with no object tagged "PN" simply skips the change.
void UIManager::grid(int state) {
    if (gs::GameObject* pn = gs::findWithTag("PN"))
        pn->sendMessage("ChangeState", state, gs::SendOptions::DontRequireReceiver);
}

void UIManager::music(int track, bool important) {
    if (AM) AM->ChangeMusicaFondo(track, important);
}

void UIManager::snapshot(int id, float seconds) {
    if (AM) AM->ChangeMusicSnapshot(id, seconds);
}

// ---- the screen road

void UIManager::openInPlayDisplay() {
    gs::GameObject* display = Instanciar(Juego);
    // Kept apart from clone, which the next screen overwrites: once the pause screen opens, clone
    // points at that and only inPlay_ still leads to the display.
    inPlay_ = display;
    // The item buttons show the catalogue's pictures.
    if (auto* menu = display ? display->getComponent<JuegoMenu>() : nullptr)
        menu->SendSprite = [this](int id) { return SendSprite(id); };
}

// The one place where screens are created. With an empty template it returns null and leaves
// clone, opened and fade_ as they were, so callers must cope with a null result.
gs::GameObject* UIManager::Instanciar(const gs::TemplateRef& t) {
    if (!t) return nullptr;
    gs::GameObject* copy = world()->instantiate(t);
    clone = copy;
    opened.push_back({t->name, gs::Time::unscaledTime()});
    // The parent comes first, because the rotation, scale and position set next are local and so
    // are measured from the canvas.
    if (Canvas) copy->transform().setParent(&Canvas->transform(), true);
    // Every template is laid out for the 1280x720 canvas itself, so a copy sits at the canvas's origin at
    // its own size.
    copy->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    copy->transform().setLocalScale({1, 1, 1});
    copy->transform().setLocalPosition({0, 0, 0});
    // Only the newest fade is kept here; resultScreenSettled asks this handle whether the screen
    // is still appearing.
    fade_ = startSequence(fadeIn(copy));
    return copy;
}

// Checks from the cheapest sign to the dearest: a level has ended, the fade is over, and no
// component on the screen object still runs a sequence, such as a score being counted up.
bool UIManager::resultScreenSettled() const {
    if (outcome.empty()) return false;
    if (fade_.running()) return false;
    gs::GameObject* screen = clone.get();
    if (!screen) return true;  // the game has no such screen yet: nothing to wait for
    for (gs::Component* c : screen->getComponents<gs::Component>())
        if (c->runningSequenceCount() > 0) return false;
    return true;
}

gs::Sequence UIManager::fadeIn(gs::Ref<gs::GameObject> root) {
    // Only the root's direct children fade; a nested panel keeps its own colours.
    float a = 0;
    // About twenty steps with a wait after each. Repeated adding of 0.05 in floating point need
    // not land exactly on 1, so the loop after this one sets the images to full alpha.
    while (a <= 1) {
        // The screen may be destroyed during a wait, so the reference is tested again after each
        // one before it is used.
        if (!root) co_return;
        ui::setChildrenAlpha(*root, a);
        co_await gs::waitSeconds(0.001f);
        a += 0.05f;
    }
    if (!root) co_return;
    for (gs::GameObject* child : root->children())
        if (auto* image = child->getComponent<gs::Image>()) image->color.w = 1;
}

// Clearing the reference at once matters: OnResume and MisionGanadaEnJuego test it to learn
// whether a display is there.
void UIManager::closeInPlayDisplay() {
    if (inPlay_) gs::destroy(inPlay_.get());
    inPlay_ = nullptr;
}

// Opens the main menu without a wait, as start() needs. It neither consults nor sets
// openerWaiting_, unlike OnMenuPrincipal, which also stops play's particles and asks for another
// track.
void UIManager::OnMenuPrincipal2() {
    MenuJuego = false;
    previousMenu = 0;
    camera(0);
    setShown(Particles, true);
    setShown(PlexusMain, false);
    grid(5);
    music(0, true);
    snapshot(0, 0.5f);
    music(0, true);
    Instanciar(MenuPrincipal);
}

void UIManager::OnMenuPrincipal() {
    if (openerWaiting_) return;  // a double press opens one screen
    MenuJuego = false;
    previousMenu = 0;
    camera(0);
    setShown(Particles, true);
    setShown(PlexusMain, false);
    if (ParticlesInGame) ParticlesInGame->stop();
    music(1, true);
    snapshot(0, 0.5f);
    grid(5);
    // Raised before the sequence starts, so a second press during the wait is already refused. The
    // camera, grid and music have changed by now; only the screen itself comes later.
    openerWaiting_ = true;
    startSequence(openMainMenuLater());
}

gs::Sequence UIManager::openMainMenuLater() {
    co_await gs::waitSeconds(1);
    // Lowered just before the menu is created, so delayed openers work again as soon as the menu
    // is there.
    openerWaiting_ = false;
    Instanciar(MenuPrincipal);
}

void UIManager::OnModoJuego() {
    MenuJuego = false;
    camera(1);
    Instanciar(MenuModoJuego);
}

// Mode 0 leads to the level map; every other value goes straight to the loadout.
void UIManager::WichGameMode(int i) {
    gs::log(gs::cat("WGM: ", i));
    if (i == 0)
        OnMenuNiveles();
    else
        OnAnteJuego();
}

void UIManager::OnMenuNiveles() {
    // The flag is shared with OnMenuPrincipal, so whichever of the two is asked for first wins and
    // the other request is dropped, not queued.
    if (openerWaiting_) return;
    MenuJuego = false;
    music(1, false);
    camera(2);
    openerWaiting_ = true;
    startSequence(openLevelMapLater());
}

// Creates the map half a second after the camera has been sent to its pose, and changes the grid
// only once the map exists.
gs::Sequence UIManager::openLevelMapLater() {
    co_await gs::waitSeconds(0.5f);
    openerWaiting_ = false;
    Instanciar(MenuNiveles);
    grid(5);
}

void UIManager::OnAnteJuego() {
    MenuJuego = false;
    // Tells GetBack that the loadout is the screen showing, so that the next step back from it
    // leads to the level map.
    AnteJuegoBool = true;
    camera(4);
    setShown(Particles, false);
    setShown(PlexusMain, true);
    if (controller()) GameController->CrearTodos();
    grid(4);
    Instanciar(AnteJuego);
}

void UIManager::OnStore(int store) {
    camera(5);
    MenuJuego = false;
    // Cleared so that GetBack, with previousMenu at 1, reopens the loadout instead of going on to
    // the level map. This opener does not set previousMenu itself; that is left to
    // SetPreviousMenu.
    AnteJuegoBool = false;
    // Stored before the copy is made, so wichStoreMenu() already gives the right page while the
    // shop is being created.
    StoreMenu = store;
    Instanciar(Store);
}

void UIManager::OnPlay() {
    // A level that cannot be played opens nothing: the screen stays as it was, the log says why.
    if (controller() && GameController->refusesLevel(Globals::Nivel)) return;
    // From here until a result opener runs, resultScreenSettled() answers false. This comes after
    // the refusal above, so a refused level leaves the last outcome standing.
    outcome.clear();
    levelsPlayed.push_back(Globals::Nivel);
    MenuJuego = true;
    AnteJuegoBool = false;
    OcultarBanner();
    // Every tenth level has its own track: levels 10 and 20 get track 3, level 11 gets track 2.
    music(Globals::Nivel % 10 == 0 ? 3 : 2, true);
    snapshot(1, 1);
    if (AM) AM->WichWeaponAudio(Globals::Weapon);
    closeInPlayDisplay();  // a restart never leaves two displays
    openInPlayDisplay();
    setShown(PlexusMain, true);
    camera(-1);
    if (controller()) GameController->PlayTime();
    grid(1);
}

void UIManager::OnGameWin() {
    ++wins;
    openResultScreen("won", GameWonMenu);
}

void UIManager::OnGameLoose() {
    ++losses;
    openResultScreen("lost", GameOverMenu);
}

// Shared ending of a level. Clearing MenuJuego makes MisionGanadaEnJuego ignore missions reported
// from now on, and the display is removed even if the result template is empty.
void UIManager::openResultScreen(const char* result, const gs::TemplateRef& screen) {
    outcome = result;
    closeInPlayDisplay();
    MenuJuego = false;
    Instanciar(screen);
}

// Leaves the in-play display alone; OnResume builds a new one only if the display has gone by
// then.
void UIManager::OnPause() {
    Globals::Pause = true;
    Instanciar(Pausa);
}

void UIManager::OnResume() {
    Globals::Pause = false;
    if (inPlay_) return;  // the display is still there: a second copy would double it
    openInPlayDisplay();
}

// ---- navigation

void UIManager::GetBack() {
    // Values other than 0, 1 and 2 do nothing. The two ways to the level map also hide the
    // loadout's weapon camera, which would otherwise stay shown behind the map.
    switch (previousMenu) {
        case 0:
            AnteJuegoBool = false;
            OnMenuPrincipal();
            break;
        case 2:
            AnteJuegoBool = false;
            setShown(camaraWeaponsAntejuegoMenu, false);
            OnMenuNiveles();
            break;
        case 1:
            // Value 1 serves two steps back. From the shop AnteJuegoBool is false, so the loadout
            // reopens and sets it to true; if previousMenu is still 1 at the next press, the other
            // branch goes to the level map and moves previousMenu to 2.
            if (!AnteJuegoBool) {
                OnAnteJuego();
            } else {
                previousMenu = 2;
                AnteJuegoBool = false;
                setShown(camaraWeaponsAntejuegoMenu, false);
                OnMenuNiveles();
            }
            break;
        default:
            break;
    }
}

void UIManager::SetNuevoNivelDesbloqueado(bool b) {
    NuevoNivel = b;
    // On level 1 the player object is switched off whichever value b has.
    if (Globals::Nivel == 1 && controller() && GameController->Player)
        GameController->Player->setActive(false);
}

bool UIManager::GetNuevoNivelDesbloqueado() {
    const bool b = NuevoNivel;
    NuevoNivel = false;
    return b;
}

// ---- services

void UIManager::Click(bool Error) {
    if (AM) AM->PlayOnClick(Error);
}
void UIManager::PlaySoundEffect(int id) {
    if (AM) AM->PlayEfectosSonido(id);
}
void UIManager::PlayOnMusicSE(int id) {
    if (AM) AM->PlaySEOnMusic(id);
}
void UIManager::PlayOnMusic(int id, bool importancia) {
    music(id, importancia);
}

void UIManager::MostrarAnuncio(int Id) {
    if (controller()) GameController->MostrarAd(Id);
}
void UIManager::OcultarBanner() {
    // No banner over play: the next menu that asks for one shows it again.
    if (controller() && GameController->anuncios) GameController->anuncios->OcultarBanner();
}

void UIManager::OcultarAnuncio(int Id) {
    MostrarAnuncio(Id);
}

std::vector<std::string> UIManager::GetMisionesTotales() {
    // Called for its effect: it refreshes GameController, which the next line passes on.
    controller();
    return currentMissionTexts(GameController.get());
}

MisionesConPuntos UIManager::GetMisionesConPuntos() {
    controller();
    return missionsWonInLevel(GameController.get());
}

void UIManager::MisionGanadaEnJuego(int Mision, std::string TextoMision) {
    // A mission won outside play, or with no display to carry the banner, is dropped without being
    // kept for later.
    if (!MenuJuego || !inPlay_) return;
    showMissionBanner(*inPlay_, Mision, std::move(TextoMision));
}

gs::Sprite UIManager::SendSprite(int id) const {
    // An id outside the list yields an empty sprite, so slot values can be passed in unchecked.
    if (id < 0 || id >= static_cast<int>(ItemsSprites.size())) return {};
    return ItemsSprites[id];
}

std::array<gs::Sprite, 3> UIManager::sendItemSprite() const {
    std::array<gs::Sprite, 3> icons;
    // Bounded by both the three slots and the number of chosen items; with two items the third
    // icon stays empty.
    for (int k = 0; k < 3 && k < static_cast<int>(Globals::Items.size()); ++k)
        icons[k] = SendSprite(Globals::Items[k]);
    return icons;
}

void UIManager::ShowWeapons(bool t) {
    setShown(camaraWeaponsMenu, t);
}
void UIManager::ShowWeaponsAntejuego(bool t) {
    setShown(camaraWeaponsAntejuegoMenu, t);
}

void UIManager::CreateParticlesWeaponsMenu() {
    // The object is passed as a parameter, not captured: a parameter lives in the coroutine's own
    // frame, while a capture would belong to the temporary lambda, which is gone before the
    // one-second wait ends.
    startSequence([](gs::Ref<gs::GameObject> p) -> gs::Sequence {
        setShown(p, true);
        co_await gs::waitSeconds(1);
        setShown(p, false);
    }(ParticlescamaraWeaponsMenu));
}

void UIManager::DelayOnAntejuego2() {
    startSequence([]() -> gs::Sequence { co_await gs::waitSeconds(0.1f); }());
}

// ---- catalogue texts, titles and badges

UIManager::PerWeapon<std::string> UIManager::GetWeaponProperties_IDDescripcion() {
    PerWeapon<std::string> texts;
    // The test also guards the index, since the table has only the rows 0 and 1.
    if (Globals::Idioma == 0 || Globals::Idioma == 1)
        for (int i = 0; i < WeaponTable::kCount; ++i) texts[i] = kWeaponTexts[Globals::Idioma][i];
    return texts;
}

UIManager::PerItem<std::string> UIManager::GetItemsProperties_DescripcionID() {
    PerItem<std::string> texts;
    if (Globals::Idioma == 0 || Globals::Idioma == 1)
        for (int i = 0; i < ItemTable::kCount; ++i) texts[i] = kItemTexts[Globals::Idioma][i];
    return texts;
}

// Takes the first band whose upper rank is not below the player's: rank 10 passes over 4 and 9,
// stops at 19 and gives "Gloxier Sergeant" in English. Ranks above 49 give an empty title.
std::string UIManager::TipoDePiloto() {
    if (Globals::Idioma != 0 && Globals::Idioma != 1) return {};
    for (int band = 0; band < 6; ++band)
        if (Globals::Rango <= kTitleBands[band]) return kTitles[Globals::Idioma][band];
    return {};
}

// Same search as for the titles: rank 17 is above 14 but not above 19, so it gets badge 3. A rank
// above 49 gets badge 0.
int UIManager::rankBadgeIndex(int R) {
    for (int k = 0; k < 9; ++k)
        if (R <= kBadgeBands[k]) return k;
    return 0;
}

gs::Sprite UIManager::SendRangoSprites(int R) const {
    const int k = rankBadgeIndex(R);
    return k < static_cast<int>(RangoSprites.size()) ? RangoSprites[k] : gs::Sprite{};
}

// ---- the lives timer

std::optional<gs::DateTime> UIManager::savedTime() const {
    const std::string saved = gs::prefs().getString("TimeCrystales");
    int64_t data = 0;
    // The whole text must be a number: "123abc" yields 123 but stops before the end, so it counts
    // as nothing saved, as do 0 and a value too large for 64 bits.
    const auto [end, err] = std::from_chars(saved.data(), saved.data() + saved.size(), data);
    if (saved.empty() || err != std::errc() || end != saved.data() + saved.size() || data == 0)
        return std::nullopt;
    return gs::fromBinary(data, gs::clock());
}

int64_t UIManager::getTime() {
    const gs::Clock& clock = gs::clock();
    currentDate = clock.nowUtc().ticks;
    // Loaded before the early return, so the countdown is refreshed even when no moment is saved;
    // with no stored countdown it becomes 0.
    Globals::TimeCrystales = gs::prefs().getInt("TimeCrystales2", 0);
    const std::optional<gs::DateTime> then = savedTime();
    if (!then) return 600;
    // A moment saved in wall time is compared with the wall time: the zone it was written in is its own.
    const gs::DateTime now = then->kind == gs::DateTimeKind::Local ? clock.nowLocal() : clock.nowUtc();
    // A moment saved two and a half minutes ago gives 150.
    return gs::secondsBetween(*then, now);
}

void UIManager::SaveTime() {
    // In UTC, so moving to another zone (or a change of summer time) neither gives nor takes lives.
    gs::prefs().setString("TimeCrystales", std::to_string(gs::toBinary(gs::clock().nowUtc(), gs::clock())));
    // Written together with the moment because getTime reads the two as a pair; saving one alone
    // would match a countdown with the wrong moment.
    gs::prefs().setInt("TimeCrystales2", Globals::TimeCrystales);
}
