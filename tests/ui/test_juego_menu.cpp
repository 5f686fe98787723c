// The in-play display on its own canvas in a bare world: score, star bar, countdown, item cool-downs,
// mission banners, counters and pause, as a player sees them.

#include <cmath>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/ItemTable.h"
#include "game/SceneLinks.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"
#include "ui/GemasCrystalesScript.h"
#include "ui/JuegoMenu.h"
#include "ui/JuegoTemplate.h"

namespace gs::test {

// Stands in for the screen manager: records the sounds the display asks it for.
class ScreensRecorder : public Component {
    GS_COMPONENT(ScreensRecorder, Component)
  public:
    // Both lists keep call order and repeats, so a test can check how often a sound was asked for
    // as well as which one.
    std::vector<int> effects;
    std::vector<bool> clicks;
    void PlaySoundEffect(int id) { effects.push_back(id); }
    void Click(bool error) { clicks.push_back(error); }
};
GS_METHODS(ScreensRecorder, GS_METHOD(PlaySoundEffect), GS_METHOD(Click))

namespace {

class JuegoDisplay : public WorldTest {
  protected:
    // Everything the display reads at start-up is set here, before open(). Level 3 uses threshold
    // row 2, because rows count from zero and levels from one.
    JuegoDisplay() {
        world->system<InputSystem>();
        Globals::Nivel = 3;
        Globals::PuntosHastaEstrellas[2] = {1000, 2000, 3000};
        Globals::Items = {0, 6, 2};
        // The recorder sits on an object with the screen manager's name, so the display's requests
        // end up in its lists.
        screens = make(links::kScreenManagerName)->addComponent<ScreensRecorder>();
    }
    // The world belongs to the base class and would otherwise outlive this fixture's members.
    // Resetting it here tears the components down while guard and effects still exist.
    ~JuegoDisplay() override { world.reset(); }
    // Opens the display as the screen manager does and runs its start-up.
    void open() {
        // Leaves display and menu as raw pointers to the newest instance. A test that opens again
        // destroys the old display first.
        display = world->instantiate(scene::juegoTemplate());
        menu = display->getComponent<JuegoMenu>();
        frames(1);
    }
    // A game controller whose level runs with the ship in play, so the item buttons act and cool down.
    void openInPlay() {
        // The controller gets a frame for its start-up before the ship is made active and
        // beginToplay is raised, so those two values are in force when the display opens.
        GameObject* g = make(links::kGameControllerName);
        g->setTag(links::kGameControllerTag);
        auto* gc = g->addComponent<GameController>();
        gc->Player = make(links::kPlayerName);
        frames(1);
        gc->Player->setActive(true);
        gc->beginToplay = true;
        open();
    }
    // BarraEstrellas holds the bar's fill at index 0 and the three stars at 1 to 3, which is why
    // star numbers are used here without an offset.
    Image* bar() const { return menu->BarraEstrellas[0]->getComponent<Image>(); }
    Image* star(int i) const { return menu->BarraEstrellas[i]->getComponent<Image>(); }
    bool starLit(int i) const { return menu->BarraEstrellas[i]->children()[0]->activeSelf(); }
    // Text counts only while the banner object is active, so words left in a hidden banner cannot
    // pass for a shown one.
    std::string banner() const {
        if (!menu->MisionTexto->activeSelf()) return "";
        return menu->MisionTexto->getComponentInChildren<Text>()->text;
    }
    // Looks at the object's own active flag, not its parents', and a null reference counts as not
    // shown.
    bool shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
    // The frame after the change lets the display react, so each call is one separate change of
    // points to it.
    void addPoints(double p) {
        Globals::Puntos += p;
        frames(1);
    }

    // Members are built before the constructor body, so the guard is in place before Globals is
    // written. Being declared before effects, it is also destroyed after it.
    StaticStateGuard guard;
    ItemTable::EffectOverride effects{true};  // every item has its button, whatever the game carries out yet
    ScreensRecorder* screens = nullptr;
    GameObject* display = nullptr;
    JuegoMenu* menu = nullptr;
};

}  // namespace

TEST_F(JuegoDisplay, TheScoreShowsAtLeastThirteenDigits) {
    const struct {
        double points;
        const char* text;
    } cases[] = {
        {0, "0000000000000"},
        {1234, "0000000001234"},
        {123456789012, "0123456789012"},
        {1234567890123, "1234567890123"},
        {12345678901234, "12345678901234"},
    };
    // Thirteen is a minimum width, not a limit: 1234 gains nine zeros, while a fourteen-digit
    // score keeps all its digits.
    for (const auto& c : cases) EXPECT_EQ(JuegoMenu::textoPuntos(c.points), c.text) << c.points;

    open();
    EXPECT_EQ(Globals::Puntos, 0) << "a level's points start at zero when the display opens";
    addPoints(1234);
    EXPECT_EQ(menu->PuntosEnJuego->text, "0000000001234");
}

TEST_F(JuegoDisplay, TheCountdownReadsOneSecondBelowAndTurnsInItsLastTwentySeconds) {
    open();
    const Color normal = menu->TiempoEnJuego->color;
    // The text shows time minus one, held at zero: 125 gives 124 seconds, so 2:04, and -5 still
    // reads 0:00. The warning looks at the time passed in, so 20 triggers it and 21 does not.
    const struct {
        int time;
        const char* text;
        bool last;
    } cases[] = {
        {21, "0:20", false}, {20, "0:19", true},   {125, "2:04", false}, {60, "0:59", false},
        {61, "1:00", false}, {90, "1:29", false},  {1, "0:00", true},    {0, "0:00", true},
        {-5, "0:00", true},  {600, "9:59", false},
    };
    for (const auto& c : cases) {
        // Colour and sounds are put back for each case, since a warning from the case before would
        // otherwise carry over into one that expects none.
        menu->TiempoEnJuego->color = normal;
        screens->effects.clear();
        menu->SetTime(c.time);
        EXPECT_EQ(menu->TiempoEnJuego->text, c.text) << c.time;
        EXPECT_EQ(screens->effects, c.last ? std::vector<int>{14} : std::vector<int>{}) << c.time;
        EXPECT_EQ(menu->TiempoEnJuego->color, c.last ? menu->ColorTiempoOver : normal) << c.time;
    }
}

TEST_F(JuegoDisplay, PointsOneAtATimeLightTheFirstStarAtItsPlaceAndWhitenItLater) {
    open();
    // Stops one point short of the 1000 threshold, so the next single point proves that the star
    // lights on reaching it, not on passing it.
    for (int p = 0; p < 999; ++p) addPoints(1);
    EXPECT_FALSE(starLit(1));
    addPoints(1);
    EXPECT_NEAR(bar()->fillAmount, 0.14f, 1e-3f);
    EXPECT_TRUE(starLit(1));
    EXPECT_FALSE(starLit(2));
    EXPECT_EQ(menu->Estrella, 1);
    EXPECT_EQ(Globals::EstrellasNivel[2], 0) << "only a won level records its stars";
    EXPECT_EQ(star(1)->color, menu->EstrellasBaseColor) << "the star turns white a moment later";
    frames(6);
    EXPECT_EQ(star(1)->color, Color(1, 1, 1, 1));
    EXPECT_EQ(star(2)->color, menu->EstrellasBaseColor);
}

TEST_F(JuegoDisplay, AJumpPastTwoThresholdsLightsOneStarAndTheNextChangeTheOther) {
    open();
    // 2500 is past both 1000 and 2000, yet one change of points lights at most one star. The
    // second waits for the next change, even if that is a single point.
    addPoints(2500);
    EXPECT_TRUE(starLit(1));
    EXPECT_FALSE(starLit(2));
    addPoints(1);
    EXPECT_TRUE(starLit(2));
    EXPECT_EQ(menu->Estrella, 2);
    addPoints(100000);
    EXPECT_TRUE(starLit(3));
    EXPECT_EQ(bar()->fillAmount, 1.0f) << "the bar never fills past full";
}

TEST_F(JuegoDisplay, StarThresholdsThatDoNotGrowNeverBreakTheBar) {
    // Neighbouring thresholds here are equal or falling, so the span between them is zero or
    // negative and the fill cannot simply be divided by it.
    const std::array<int, 3> rows[] = {{0, 0, 0}, {500, 500, 500}, {900, 400, 100}};
    for (const auto& row : rows) {
        Globals::PuntosHastaEstrellas[2] = row;
        open();
        // Four steps are needed for the falling row: 600 is below 900, 1200 lights the first star,
        // and the next two changes light one each.
        for (int i = 0; i < 4; ++i) addPoints(600);
        EXPECT_TRUE(std::isfinite(bar()->fillAmount)) << row[0];
        // 0.87 is the third star's place on the bar, so with all thresholds passed the fill must
        // have got at least that far.
        EXPECT_GE(bar()->fillAmount, 0.87f) << row[0];
        EXPECT_LE(bar()->fillAmount, 1.0f) << row[0];
        EXPECT_EQ(menu->Estrella, 3) << row[0];
        world->destroy(display);
        frames(1);
    }
}

TEST_F(JuegoDisplay, ALevelWithoutAStarRowShowsAnEmptyBarAndWritesNoStar) {
    Globals::Nivel = -1;
    open();
    addPoints(50000);
    EXPECT_EQ(bar()->fillAmount, 0.0f);
    EXPECT_FALSE(starLit(1));
    EXPECT_EQ(menu->Estrella, 0);
}

TEST_F(JuegoDisplay, OnlyRealItemsWithAnEffectAreOffered) {
    effects.set(4, false);
    // Each slot is refused for its own reason: the first is empty, the second holds a number that
    // is no real item, and the third holds an item whose effect was switched off above.
    Globals::Items = {ItemTable::kEmptySlot, 12, 4};
    open();
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(shown(menu->ItemsButtons[k])) << k;
        EXPECT_FALSE(shown(menu->ItemsButtons_Opacos[k])) << k;
        menu->OnClickItemButton(k);
        EXPECT_FALSE(menu->coolingDown(k)) << "a slot that is not offered takes no press: " << k;
    }
    Globals::Items = {-1, 3, 8};
    // The check reads Globals::Items at the time of the call, so the new loadout counts without
    // reopening the display. Index 3 lies past the three slots and is refused.
    EXPECT_FALSE(JuegoMenu::slotOfrecido(0));
    EXPECT_TRUE(JuegoMenu::slotOfrecido(1));
    EXPECT_TRUE(JuegoMenu::slotOfrecido(2));
    EXPECT_FALSE(JuegoMenu::slotOfrecido(3));
}

TEST_F(JuegoDisplay, APressedSlotCoolsDownWhileTheOthersStillWork) {
    openInPlay();
    Image* icon = menu->ItemsButtons[0]->getComponent<Image>();
    menu->OnClickItemButton(0);  // Simple Bomb: 8 s
    EXPECT_TRUE(menu->coolingDown(0));
    frames(10);
    EXPECT_LT(icon->fillAmount, 1.0f) << "the icon drains";
    menu->OnClickItemButton(0);
    menu->OnClickItemButton(2);
    EXPECT_TRUE(menu->coolingDown(2)) << "another slot still works";
    // With the ten frames above this makes 410 frames, or 8.2 seconds at 50 a second: past the
    // bomb's 8 seconds but still inside the refill.
    frames(50 * 8);
    EXPECT_TRUE(menu->coolingDown(0)) << "the refill takes a little over the item's time";
    frames(50 * 3);
    EXPECT_FALSE(menu->coolingDown(0));
    EXPECT_EQ(icon->fillAmount, 1.0f);
}

TEST_F(JuegoDisplay, MultiShootIsUsableAgainAfterItsSeventySecondsAndTheGlow) {
    openInPlay();
    menu->OnClickItemButton(1);  // Multi-Shoot: 70 s
    // Still cooling at 71 seconds and free by 73, so the glow after the 70 seconds also holds the
    // slot. The white tint shows that the glow has cleaned up after itself.
    frames(50 * 71);
    EXPECT_TRUE(menu->coolingDown(1));
    frames(50 * 2);
    EXPECT_FALSE(menu->coolingDown(1));
    EXPECT_EQ(menu->ItemsButtons[1]->getComponent<Image>()->color, Color(1, 1, 1, 1));
}

TEST_F(JuegoDisplay, BannersWonCloseTogetherEachShowForThreeSeconds) {
    const struct {
        float gap;
        float secondShowsBy;
    } cases[] = {{1, 4}, {3, 6}};
    // The first gap wins the second banner while the first is still up, so it has to queue. The
    // second gap wins it just as the first is due to end.
    for (const auto& c : cases) {
        open();
        menu->MisionGanada(0, "Primera");
        EXPECT_EQ(banner(), "Primera");
        frames(static_cast<int>(c.gap * 50));
        menu->MisionGanada(1, "Segunda");
        int firstFrames = 0, secondFrames = 0, secondFrom = -1;
        // f counts frames from the first win, so it starts at the gap already run. With a gap of 1
        // second the loop can see only the first banner's last 100 frames.
        for (int f = static_cast<int>(c.gap * 50); f < 50 * 12; ++f) {
            if (banner() == "Primera") ++firstFrames;
            if (banner() == "Segunda") {
                if (secondFrom < 0) secondFrom = f;
                ++secondFrames;
            }
            frames(1);
        }
        EXPECT_NEAR(firstFrames, 50 * (3 - c.gap), 2) << c.gap;
        EXPECT_LE(secondFrom, static_cast<int>(c.secondShowsBy * 50) + 1) << c.gap;
        EXPECT_NEAR(secondFrames, 150, 2) << c.gap;
        EXPECT_EQ(banner(), "");
        // Queue and coroutine handle must both be clear once the last banner goes, not just the
        // text hidden.
        EXPECT_TRUE(menu->misionesEncola.empty());
        EXPECT_FALSE(menu->CorutinaMision);
        world->destroy(display);
        frames(1);
    }
}

TEST_F(JuegoDisplay, ThePauseButtonGivesWayToThePanelWhoseResumeBringsPlayBack) {
    open();
    EXPECT_FALSE(shown(menu->pause));
    display->getComponent<Canvas>()->layOut();
    auto press = [&](GameObject* button) {
        display->getComponent<Canvas>()->layOut();
        // Passing true also finds a button that is hidden, which the second press on the pause
        // button needs once the panel has replaced it.
        const glm::vec2 at = button->getComponentInChildren<Button>(true)->screenCenter();
        Input::pushPointer({3, PointerPhase::Down, at});
        frames(1);
        Input::pushPointer({3, PointerPhase::Up, at});
        frames(1);
    };
    GameObject* pauseButton = menu->pausaButton.get();
    press(pauseButton);
    EXPECT_TRUE(Globals::Pause);
    EXPECT_TRUE(shown(menu->pause));
    EXPECT_FALSE(shown(menu->pausaButton));
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(shown(menu->ItemsButtons[k]) || shown(menu->ItemsButtons_Opacos[k]));
    EXPECT_EQ(screens->clicks, std::vector<bool>{false});
    // The panel takes the finger where the pause button was: nothing happens.
    press(pauseButton);
    EXPECT_TRUE(Globals::Pause);
    // The list still has its single entry, so the second press reached no button at all.
    EXPECT_EQ(screens->clicks, std::vector<bool>{false});

    press(&display->transform().find("PanelPausa/Resume")->gameObject());
    EXPECT_FALSE(Globals::Pause);
    EXPECT_FALSE(shown(menu->pause));
    EXPECT_TRUE(shown(menu->pausaButton));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(shown(menu->ItemsButtons[k]) && shown(menu->ItemsButtons_Opacos[k]));
    EXPECT_EQ(screens->clicks, (std::vector<bool>{false, false}));
}

TEST(Counters, GemsAndCrystalsShortenToThousandsAndLivesShowTwoDigits) {
    const struct {
        int count;
        const char* text;
    } amounts[] = {{0, "0"}, {999, "999"}, {1000, "1K"}, {2500, "2K"}, {998999, "998K"}, {999000, ""}};
    for (const auto& c : amounts) EXPECT_EQ(GemasCrystalesScript::textoCantidad(c.count), c.text) << c.count;
    EXPECT_EQ(GemasCrystalesScript::textoVidas(7), "07");
    EXPECT_EQ(GemasCrystalesScript::textoVidas(12), "12");
}

TEST_F(JuegoDisplay, TheCountersRefreshEveryThirtyFirstStepAndKeepTheirTextPastTheLimit) {
    Globals::Gemas = 1500, Globals::Vidas = 6;
    open();
    auto* counters = display->getComponentInChildren<GemasCrystalesScript>();
    EXPECT_EQ(counters->CantidadGemas->text, "1K");
    EXPECT_EQ(counters->CantidadVidas->text, "06");
    Globals::Gemas = 999500;
    // 31 steps are enough to include a refresh wherever the counter stands in its cycle, so the
    // unchanged text comes from the limit and not from a refresh still to come.
    frames(31);
    EXPECT_EQ(counters->CantidadGemas->text, "1K") << "from 999000 on the counter keeps what it showed";
    // Dropping back below the limit makes the counter write again, so passing it does not freeze
    // the text for good.
    Globals::Gemas = 998999;
    frames(31);
    EXPECT_EQ(counters->CantidadGemas->text, "998K");
}

}  // namespace gs::test
