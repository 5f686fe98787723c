#pragma once
// The screen manager, on the object named "UI Manager": opens the game's screens one at a time, holds the
// navigation state of the back buttons, the weapon and item catalogue, the pilot titles and rank badges.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/ItemTable.h"
#include "game/WeaponTable.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

class AudioManager;
class GameController;
struct MisionesConPuntos;
namespace gs {
class GameObject;
class ParticleSystem;
}  // namespace gs

// Every opener also puts the scene into that screen's look: camera pose, grid state, music. Screens
// destroy themselves when left; the manager only creates them (the result screens replace the in-play
// display themselves).
class UIManager : public gs::Component {
    GS_COMPONENT(UIManager, gs::Component)
  public:
    UIManager();

    // Screen templates; a screen the game does not have yet stays empty and its opener opens nothing.
    gs::TemplateRef MenuPrincipal, MenuModoJuego, MenuNiveles, AnteJuego, Store, Juego, GameWonMenu,
        GameOverMenu, Pausa, ExtraLifeMenu;
    gs::Ref<gs::GameObject> Canvas;
    gs::Ref<gs::GameObject> Particles, PlexusMain, WeaponsWM, WeaponsAM, camaraWeaponsMenu,
        camaraWeaponsAntejuegoMenu, ParticlescamaraWeaponsMenu;
    // Play's particles: the main menu stops their emission and lets the ones in flight fade.
    gs::Ref<gs::ParticleSystem> ParticlesInGame;
    // Item icons by item id, and the empty slot's (ItemTable::kEmptySlot) after them; the nine rank badges.
    std::vector<gs::Sprite> ItemsSprites;
    std::vector<gs::Sprite> RangoSprites;
    gs::Ref<AudioManager> AM;

    gs::Ref<::GameController> GameController;
    // The screen copy created last.
    gs::Ref<gs::GameObject> clone;
    // Where the back buttons lead: 0 main menu, 1 back to the loadout (shop entered from it), 2 level map.
    int previousMenu = 0;
    bool MenuJuego = false;
    bool AnteJuegoBool = false;
    bool NuevoNivel = false;
    int StoreMenu = 1;
    int64_t currentDate = 0;

    // The catalogue, by weapon id 0 to 6 and item id 0 to 8.
    template <typename T>
    using PerWeapon = std::array<T, WeaponTable::kCount>;
    PerWeapon<std::string> Nombres_Weapons;
    PerWeapon<float> Timing_Weapons{}, Damage_Weapons{}, Range_Weapons{};
    PerWeapon<int> descripcionID_Weapons{}, idNiveles_Weapons{}, precio_Weapons{};
    template <typename T>
    using PerItem = std::array<T, ItemTable::kCount>;
    PerItem<std::string> nombreItems;
    PerItem<int> descirpcionID_Items{};
    PerItem<double> itemPrecio = ItemTable::kPrices;
    PerItem<int> idNiveles_Items = ItemTable::kRanks, CantidadCrystales_Items = ItemTable::kCrystals;
    // A text per item kept beside the names and descriptions; nothing fills or reads it.
    PerItem<std::string> textoItems;

    // How the last level ended, "won" or "lost" (empty while one runs), and how many ended each way.
    std::string outcome;
    int wins = 0, losses = 0;
    // Every screen opened, by its template's name, with the unscaled time it opened at; the levels played.
    struct Opened {
        std::string name;
        float time;
    };
    std::vector<Opened> opened;
    std::vector<int> levelsPlayed;
    // The level has ended and its result screen has finished opening: faded in, its counting done.
    bool resultScreenSettled() const;

    // ---- openers
    void OnMenuPrincipal2();
    void OnMenuPrincipal();
    void OnModoJuego();
    void WichGameMode(int i);
    void OnMenuNiveles();
    void OnAnteJuego();
    void OnStore(int store);
    void OnPlay();
    void OnGameWin();
    void OnGameLoose();
    void OnPause();
    void OnResume();

    // ---- navigation
    void GetBack();
    void SetPreviousMenu(int i) { previousMenu = i; }
    int GetPreviousMenu() const { return previousMenu; }
    void SetNuevoNivelDesbloqueado(bool b);
    // Read and clear.
    bool GetNuevoNivelDesbloqueado();
    int wichStoreMenu() const { return StoreMenu; }
    // Whether a delayed opener is waiting; further delayed openers are ignored meanwhile.
    bool openerWaiting() const { return openerWaiting_; }

    // ---- services for the screens
    void Click(bool Error);
    void PlaySoundEffect(int id);
    void PlayOnMusicSE(int id);
    void PlayOnMusic(int id, bool importancia);
    void MostrarAnuncio(int Id);
    void OcultarAnuncio(int Id);
    // Takes the banner out of sight while play runs.
    void OcultarBanner();
    std::vector<std::string> GetMisionesTotales();
    MisionesConPuntos GetMisionesConPuntos();
    void MisionGanadaEnJuego(int Mision, std::string TextoMision);
    gs::Sprite SendSprite(int id) const;
    // Opens the in-play display (at a level's start, and on resuming from a pause that removed it).
    void openInPlayDisplay();
    std::array<gs::Sprite, 3> sendItemSprite() const;
    void ShowWeapons(bool t);
    void ShowWeaponsAntejuego(bool t);
    gs::GameObject* GetWeaponsWM() const { return WeaponsWM.get(); }
    gs::GameObject* GetWeaponsAM() const { return WeaponsAM.get(); }
    void CreateParticlesWeaponsMenu();

    // ---- catalogue (the manager's own arrays; callers read them)
    const PerWeapon<std::string>& GetWeaponProperties_Nombres() const { return Nombres_Weapons; }
    const PerWeapon<int>& GetWeaponsPrecio() const { return precio_Weapons; }
    const PerWeapon<float>& GetWeaponProperties_Acuracy() const { return Timing_Weapons; }
    const PerWeapon<float>& GetWeaponProperties_Damage() const { return Damage_Weapons; }
    const PerWeapon<float>& GetWeaponProperties_Range() const { return Range_Weapons; }
    const PerWeapon<int>& GetWeaponProperties_IDNiveles() const { return idNiveles_Weapons; }
    const PerItem<std::string>& GetItemsProperties_Nombres() const { return nombreItems; }
    const PerItem<int>& GetItemsProperties_CantidadCrystales() const { return CantidadCrystales_Items; }
    const PerItem<double>& GetItemsProperties_itemPrecio() const { return itemPrecio; }
    const PerItem<int>& GetItemsProperties_idNiveles() const { return idNiveles_Items; }
    // Descriptions in the language of Globals::Idioma; empty entries for a language the game lacks.
    static PerWeapon<std::string> GetWeaponProperties_IDDescripcion();
    static PerItem<std::string> GetItemsProperties_DescripcionID();

    // The pilot title of Globals::Rango.
    static std::string TipoDePiloto();
    // Which of the nine badges rank R wears.
    static int rankBadgeIndex(int R);
    gs::Sprite SendRangoSprites(int R) const;

    // ---- the lives timer's saved moment
    // Seconds from the saved moment to now (negative when the clock was set back; 600 with none saved), and
    // the countdown saved with it loaded into Globals::TimeCrystales.
    int64_t getTime();
    // Saves now and Globals::TimeCrystales.
    void SaveTime();
    // The saved moment, if one was saved and reads as one.
    std::optional<gs::DateTime> savedTime() const;

    std::string GetScore() const { return "0000000000000"; }
    std::string GetLineToIdioma(int) const { return "Falta Por HAcer esta Funcion"; }
    // Waits a tenth of a second and does nothing after it.
    void DelayOnAntejuego2();

  protected:
    void start() override;

  private:
    ::GameController* controller();
    void camera(int pose);
    void grid(int state);
    void music(int track, bool important);
    void snapshot(int id, float seconds);
    // Copies t under the canvas and fades it in; nothing when the game has no such screen yet.
    gs::GameObject* Instanciar(const gs::TemplateRef& t);
    gs::Sequence fadeIn(gs::Ref<gs::GameObject> root);
    // Removes the in-play display (not whatever screen came last).
    void closeInPlayDisplay();
    // The won or lost screen, in place of the in-play display.
    void openResultScreen(const char* result, const gs::TemplateRef& screen);
    gs::Sequence openMainMenuLater();
    gs::Sequence openLevelMapLater();

    gs::Ref<gs::GameObject> inPlay_;
    gs::SequenceHandle fade_;  // the fade-in of the screen opened last
    bool openerWaiting_ = false;
};
