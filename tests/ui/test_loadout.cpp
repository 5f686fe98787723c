// The loadout between the level map and play: the item arrows' choices as a table, then the real screen on
// the real scene, pressed where its buttons show: the weapon carousel, the item slots, the mission texts,
// play, back, the way to the shop and the debug controls.

#include <gtest/gtest.h>

#include <optional>

#include "enemies/NaveCreator.h"
#include "game/ItemTable.h"
#include "game/SceneLinks.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/AudioManager.h"
#include "support/GameSceneFixture.h"
#include "support/RenderFixture.h"
#include "ui/AnteJuegoMenu.h"

namespace gs::test {
namespace {

using Slots = std::array<int, 3>;
constexpr int kEmpty = ItemTable::kEmptySlot;

TEST(LoadoutChoices, TheArrowsStepThroughTheOfferedItemsNoOtherSlotHolds) {
    const struct {
        std::vector<int> offered;
        Slots slots;
        int slot, direction, expected;
    } cases[] = {
        {{0, kEmpty}, {0, kEmpty, kEmpty}, 0, +1, kEmpty},   // right empties the slot
        {{0, kEmpty}, {kEmpty, kEmpty, kEmpty}, 0, +1, -1},  // and the empty slot is the last
        {{0, kEmpty}, {kEmpty, kEmpty, kEmpty}, 0, -1, 0},
        {{0, 5, kEmpty}, {0, 5, kEmpty}, 1, +1, kEmpty},  // the slot holding 5 reaches the empty slot
        {{0, 5, kEmpty}, {0, kEmpty, kEmpty}, 1, -1, 5},  // 0 is in slot 0: slot 1 stops at 5
        {{0, 5, kEmpty}, {0, 5, kEmpty}, 1, -1, -1},
        {{0, 1, 2, kEmpty}, {0, kEmpty, kEmpty}, 0, +1, 1},
        {{0, 1, 2, kEmpty}, {1, kEmpty, kEmpty}, 0, +1, 2},
        {{0, 1, 2, kEmpty}, {2, kEmpty, kEmpty}, 0, +1, kEmpty},
        {{0, 1, 2, kEmpty}, {0, kEmpty, kEmpty}, 0, -1, -1},  // nothing left of item 0
        {{0, 1, 2, kEmpty}, {0, 1, kEmpty}, 0, +1, 2},        // 1 is held by slot 1: skipped
        {{0, 1, 2, kEmpty}, {0, 1, kEmpty}, 2, -1, 2},
        {{0, 1, 2, kEmpty}, {0, 1, 2}, 2, +1, kEmpty},
        {{0, 1, 2, kEmpty}, {kEmpty, kEmpty, kEmpty}, 1, -1, 2},  // every empty slot reaches every free item
        {{kEmpty}, {kEmpty, kEmpty, kEmpty}, 0, +1, -1},
        {{kEmpty}, {kEmpty, kEmpty, kEmpty}, 2, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slots " << c.slots[0] << c.slots[1] << c.slots[2] << ", slot "
                                        << c.slot << ", direction " << c.direction);
        EXPECT_EQ(loadout::itemStep(c.slots, c.slot, c.direction, c.offered), c.expected);
    }
}

TEST(LoadoutChoices, ASlotWithAnItemNotOfferedOrAlreadyHeldReadsAsEmpty) {
    const struct {
        std::vector<int> items, offered;
        Slots expected;
    } cases[] = {
        {{0, kEmpty, kEmpty},
         {kEmpty},
         {kEmpty, kEmpty, kEmpty}},  // owned, but the game cannot use it in play
        {{3, kEmpty, kEmpty}, {0, kEmpty}, {kEmpty, kEmpty, kEmpty}},       // not owned
        {{5, 5, kEmpty}, {0, 5, kEmpty}, {5, kEmpty, kEmpty}},              // a second 5
        {{kEmpty, kEmpty, kEmpty}, {0, kEmpty}, {kEmpty, kEmpty, kEmpty}},  // empty slots may repeat
        {{0, 5, kEmpty}, {0, 5, kEmpty}, {0, 5, kEmpty}},
        {{-4, 12, 0}, {0, kEmpty}, {kEmpty, kEmpty, 0}},
        {{}, {0, kEmpty}, {kEmpty, kEmpty, kEmpty}},  // a damaged save's short list
    };
    for (const auto& c : cases) EXPECT_EQ(loadout::readSlots(c.items, c.offered), c.expected);
}

TEST(LoadoutChoices, TheMissionTitleHasTwoDigitsAndTheInfiniteModeItsWord) {
    const struct {
        int level, language;
        const char* title;
    } cases[] = {
        {7, 1, "Mision 07"},        {7, 0, "Mission 07"},
        {1, 1, "Mision 01"},        {10, 0, "Mission 10"},
        {100, 1, "Mision 100"},     {-1, 0, "Mission Infinite"},
        {-1, 1, "Mision Infinite"}, {7, 2, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(loadout::missionTitle(c.level, c.language), c.title) << c.level;
}

TEST(LoadoutChoices, ADebugFieldHoldsAWholeNumberOnlyWhenItIsNothingElse) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"4500", 4500},
        {"-12", -12},
        {"2147483647", 2147483647},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},  // a number with something after it is not taken in part
        {"1.5", std::nullopt},
        {" 7", std::nullopt},
        {"7 ", std::nullopt},
        {"+7", std::nullopt},
        {"-", std::nullopt},
        {"2147483648", std::nullopt},  // past an int
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(loadout::wholeNumber(c.text), c.value) << '"' << c.text << '"';
}

class Loadout : public GameSceneTest {
  protected:
    AudioManager* audio() const { return world->find("AudioManager")->getComponent<AudioManager>(); }
    GameObject* loadoutScreen() const { return world->find("AnteJuego(Clone)"); }
    AnteJuegoMenu* menu() const {
        GameObject* s = loadoutScreen();
        return s ? s->getComponent<AnteJuegoMenu>() : nullptr;
    }
    GameObject* at(const std::string& path) const {
        GameObject* s = loadoutScreen();
        Transform* t = s ? s->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // The loadout of `level`, opened as the level map opens it, its weapon scroll settled.
    void openLoadout(int level) {
        if (GameObject* home = world->find("MenuPrincipal(Clone)")) world->destroy(home);
        Globals::Nivel = level;
        screens()->OnAnteJuego();
        seconds(0.5f);
        ASSERT_NE(menu(), nullptr);
    }
    // The last click sound played.
    std::string lastClick() const {
        const auto& p = audio()->played;
        for (auto it = p.rbegin(); it != p.rend(); ++it)
            if (it->rfind("PlayOnClick", 0) == 0) return *it;
        return "";
    }
    std::string pressFor(const std::string& path) {
        audio()->played.clear();
        press(at(path));
        return lastClick();
    }
    bool greyed(const std::string& path) const { return at(path)->getComponent<Button>()->refused; }
    GameObject* preview(int weapon) const { return screens()->WeaponsAM->children()[weapon]; }
    bool previewShown(int weapon) const {
        return preview(weapon)->children()[0]->activeSelf() && preview(weapon)->children()[1]->activeSelf();
    }
    bool previewHidden(int weapon) const {
        return !preview(weapon)->children()[0]->activeSelf() && !preview(weapon)->children()[1]->activeSelf();
    }
    GameObject* weaponCamera() const { return screens()->camaraWeaponsAntejuegoMenu.get(); }
};

TEST_F(Loadout, TheItemArrowsWriteTheSlotsAndClickAsTheyGo) {
    loadGame();
    ItemTable::EffectOverride effects;
    effects.set(0, true).set(5, true).set(2, false);
    Globals::ItemsUsed[5] = true;
    Globals::ItemsUsed[2] = true;  // owned, but without an effect in play: never offered
    Globals::Items = {0, 5, 2};
    openLoadout(4);
    EXPECT_EQ(Globals::Items, (std::vector<int>{0, 5, kEmpty}));
    EXPECT_EQ(menu()->ItemList, (std::vector<int>{0, 5, kEmpty}));

    EXPECT_TRUE(greyed("ItemPanel/Slot0/Left"));
    EXPECT_EQ(pressFor("ItemPanel/Slot0/Left"), "PlayOnClick refused");
    EXPECT_EQ(Globals::Items[0], 0);
    EXPECT_EQ(pressFor("ItemPanel/Slot1/Right"), "PlayOnClick");
    EXPECT_EQ(Globals::Items, (std::vector<int>{0, kEmpty, kEmpty}));
    EXPECT_TRUE(greyed("ItemPanel/Slot1/Right"));
    EXPECT_EQ(pressFor("ItemPanel/Slot1/Right"), "PlayOnClick refused");
    EXPECT_EQ(pressFor("ItemPanel/Slot1/Left"), "PlayOnClick");
    EXPECT_EQ(Globals::Items[1], 5);
    // Slot 2 now reaches 5 too, once slot 1 lets it go.
    EXPECT_EQ(pressFor("ItemPanel/Slot2/Left"), "PlayOnClick refused");
    press(at("ItemPanel/Slot1/Right"));
    EXPECT_EQ(pressFor("ItemPanel/Slot2/Left"), "PlayOnClick");
    EXPECT_EQ(Globals::Items, (std::vector<int>{0, kEmpty, 5}));
    // Every item is held elsewhere: slot 1 has only the empty slot, both its arrows greyed.
    EXPECT_TRUE(greyed("ItemPanel/Slot1/Left") && greyed("ItemPanel/Slot1/Right"));
    for (int k = 0; k < 3; ++k) {
        const Sprite icon = screens()->SendSprite(Globals::Items[k]);
        EXPECT_EQ(at(cat("ItemPanel/Slot", k, "/Icon"))->getComponent<Image>()->sprite.texture, icon.texture)
            << k;
    }

    // Play takes the slots as they stand into the level.
    press(at("Play"));
    EXPECT_EQ(gc()->levelStarted(), 4);
    EXPECT_EQ(Globals::Items, (std::vector<int>{0, kEmpty, 5}));
}

TEST_F(Loadout, WithNoItemUsableInPlayEverySlotIsEmptyAndEveryArrowRefuses) {
    loadGame();  // a fresh save: item 0 owned and in slot 0
    const ItemTable::EffectOverride noItem{false};
    openLoadout(1);
    EXPECT_EQ(Globals::Items, (std::vector<int>{kEmpty, kEmpty, kEmpty}));
    for (int k = 0; k < 3; ++k)
        for (const char* side : {"Left", "Right"}) {
            const std::string path = cat("ItemPanel/Slot", k, "/", side);
            EXPECT_TRUE(greyed(path)) << path;
            EXPECT_EQ(pressFor(path), "PlayOnClick refused") << path;
        }
}

TEST_F(Loadout, TheWeaponCarouselStepsThroughTheOwnedWeaponsAndRefusesAtBothEnds) {
    loadGame();
    Globals::Weapons[3] = true;
    Globals::Weapon = 0;
    openLoadout(2);
    EXPECT_TRUE(weaponCamera()->activeSelf());
    EXPECT_TRUE(previewShown(0));
    EXPECT_TRUE(previewHidden(3));
    EXPECT_TRUE(greyed("WeaponPanel/Left"));
    EXPECT_FALSE(greyed("WeaponPanel/Right"));
    EXPECT_EQ(pressFor("WeaponPanel/Left"), "PlayOnClick refused");

    EXPECT_EQ(pressFor("WeaponPanel/Right"), "PlayOnClick");
    EXPECT_EQ(Globals::Weapon, 3);
    // While the carousel scrolls its arrows do nothing, not even a click.
    EXPECT_TRUE(menu()->onCorutineWeapons);
    EXPECT_EQ(pressFor("WeaponPanel/Left"), "");
    EXPECT_EQ(Globals::Weapon, 3);
    seconds(1);
    EXPECT_FALSE(menu()->onCorutineWeapons);
    EXPECT_EQ(screens()->WeaponsAM->transform().localPosition().y, -90);
    EXPECT_TRUE(previewShown(3));
    EXPECT_TRUE(previewHidden(0));  // collapsed and gone
    EXPECT_TRUE(greyed("WeaponPanel/Right"));
    EXPECT_FALSE(greyed("WeaponPanel/Left"));
    EXPECT_EQ(pressFor("WeaponPanel/Right"), "PlayOnClick refused");
    EXPECT_EQ(pressFor("WeaponPanel/Left"), "PlayOnClick");
    seconds(1);
    EXPECT_EQ(Globals::Weapon, 0);
    EXPECT_EQ(screens()->WeaponsAM->transform().localPosition().y, 0);

    // Play starts the level with the weapon shown; the weapon camera goes with the screen.
    press(at("WeaponPanel/Right"));
    seconds(1);
    press(at("Play"));
    EXPECT_EQ(gc()->levelStarted(), 2);
    EXPECT_EQ(Globals::Weapon, 3);
    EXPECT_EQ(loadoutScreen(), nullptr);
    EXPECT_FALSE(weaponCamera()->activeSelf());
    EXPECT_NE(std::find(audio()->played.begin(), audio()->played.end(), "WichWeaponAudio 3"),
              audio()->played.end());
}

TEST_F(Loadout, OnlyTheFirstWeaponGreysBothArrowsAndAWeaponNotOwnedBecomesTheFirstOwned) {
    loadGame();
    openLoadout(1);
    EXPECT_TRUE(greyed("WeaponPanel/Left") && greyed("WeaponPanel/Right"));
    EXPECT_EQ(pressFor("WeaponPanel/Left"), "PlayOnClick refused");
    EXPECT_EQ(pressFor("WeaponPanel/Right"), "PlayOnClick refused");
    EXPECT_EQ(Globals::Weapon, 0);
    press(at("Play"));

    // A save that equips weapon 5 while owning 2 and 4 only: the carousel starts on 2, at 2's height.
    world = std::make_unique<World>();
    loadGame();
    Globals::Weapons = {false, false, true, false, true, false, false};
    Globals::Weapon = 5;
    openLoadout(1);
    EXPECT_EQ(Globals::Weapon, 2);
    EXPECT_EQ(menu()->selector, 0);
    EXPECT_EQ(screens()->WeaponsAM->transform().localPosition().y, -60);
    EXPECT_TRUE(previewShown(2));
    EXPECT_TRUE(greyed("WeaponPanel/Left"));
    EXPECT_EQ(pressFor("WeaponPanel/Right"), "PlayOnClick");
    EXPECT_EQ(Globals::Weapon, 4);
}

TEST_F(Loadout, TheTitleAndTheThreeMissionLinesOfTheChosenLevel) {
    loadGame();
    Globals::NivelMaximo = {7, 0, 0, 0, 0};
    if (GameObject* home = world->find("MenuPrincipal(Clone)")) world->destroy(home);
    screens()->OnMenuNiveles();
    seconds(1.5f);
    GameObject* map = world->find("MenuNiveles(Clone)");
    press(&map->transform().find("Niveles/Pestanas/Pestana0")->gameObject());
    press(&map->transform().find("SelectorNiveles/Content/Lote1/Nivel6")->gameObject());
    for (int f = 0; f < 50 * 6 && !menu(); ++f) frames(1);
    ASSERT_NE(menu(), nullptr);
    frames(1);
    EXPECT_EQ(menu()->Mision->text, "Mision 07");

    // Choosing the level drew three current missions; the loadout lists each on its own line.
    const auto texts = MissionManager::TextoMisionesActuales();
    std::string expected;
    for (const std::string& t : texts) {
        ASSERT_FALSE(t.empty());
        expected += "- " + t + "\n";
    }
    EXPECT_EQ(menu()->Objetivos->text, expected);
}

TEST_F(Loadout, TheInfiniteModeIsNamedSoAndReadsNoLevelTable) {
    loadGame();
    Globals::Idioma = 0;
    LogCapture log;
    openLoadout(-1);
    EXPECT_EQ(menu()->Mision->text, "Mission Infinite");
    for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    EXPECT_EQ(menu()->Objetivos->text, loadout::missionLines(screens()->GetMisionesTotales()));
}

TEST_F(Loadout, BackLeavesForTheMapAndTheShopButtonsFadeIntoTheShopAndBack) {
    loadGame();
    openLoadout(3);
    screens()->SetPreviousMenu(2);  // as the level map leaves it
    press(at("Back"));
    seconds(1);
    EXPECT_EQ(loadoutScreen(), nullptr);
    EXPECT_FALSE(weaponCamera()->activeSelf());
    EXPECT_NE(world->find("MenuNiveles(Clone)"), nullptr);
    EXPECT_EQ(gc()->levelStarted(), 0);

    // The loadout fades out, then opens the shop on the page its button names; the shop's back returns.
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page);
        world->destroy(world->find("MenuNiveles(Clone)"));
        openLoadout(3);
        EXPECT_EQ(pressFor(page == 0 ? "WeaponPanel/Shop" : "ItemPanel/Shop"), "PlayOnClick");
        EXPECT_EQ(screens()->GetPreviousMenu(), 1);
        EXPECT_EQ(world->find("Store(Clone)"), nullptr);  // still fading
        seconds(0.6f);
        EXPECT_EQ(loadoutScreen(), nullptr);
        GameObject* shop = world->find("Store(Clone)");
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(screens()->wichStoreMenu(), page);
        EXPECT_FALSE(weaponCamera()->activeSelf());
        seconds(1);
        press(GameSceneTest::at(shop, "Back"));
        seconds(1.5f);
        EXPECT_EQ(world->find("Store(Clone)"), nullptr);
        ASSERT_NE(loadoutScreen(), nullptr);
        EXPECT_TRUE(weaponCamera()->activeSelf());
        screens()->SetPreviousMenu(2);
        press(at("Back"));
        seconds(1.5f);
    }
}

// The debug controls, sent by name as their fields and toggle send them: the typed thresholds and points
// land on the chosen level, and a field that is not a whole number changes nothing.
TEST_F(Loadout, TheDebugControlsWriteTheChosenLevelsStarsAndPointsAndNothingForAnythingElse) {
    loadGame();
    openLoadout(7);
    GameObject* controls = world->createObject("DebugControls");
    auto* field = controls->addComponent<InputField>();
    auto* toggle = world->createObject("DebugToggle")->addComponent<Toggle>();
    const std::array<int, 3> before = Globals::PuntosHastaEstrellas[6];
    const std::array<int, 3> neighbour = Globals::PuntosHastaEstrellas[7];
    Globals::Puntos = 40;

    const struct {
        const char* handler;
        int star;  // -1: the points
    } handlers[] = {
        {"PruebaEstrellas", 0}, {"PruebaEstrellas1", 1}, {"PruebaEstrellas2", 2}, {"PruebaPuntos", -1}};
    for (const auto& h : handlers) {
        SCOPED_TRACE(h.handler);
        for (const char* bad : {"", "12x", "3.5", "lots"}) {
            field->text = bad;
            loadoutScreen()->sendMessage(h.handler, static_cast<Widget*>(field));
            EXPECT_EQ(Globals::PuntosHastaEstrellas[6], before) << bad;
            EXPECT_EQ(Globals::Puntos, 40) << bad;
        }
        field->text = "123456";
        loadoutScreen()->sendMessage(h.handler, static_cast<Widget*>(field));
        if (h.star >= 0) {
            EXPECT_EQ(Globals::PuntosHastaEstrellas[6][size_t(h.star)], 123456);
            EXPECT_EQ(Globals::Puntos, 40);
        } else {
            EXPECT_EQ(Globals::Puntos, 123456);
        }
        EXPECT_EQ(Globals::PuntosHastaEstrellas[7], neighbour);
        Globals::PuntosHastaEstrellas[6] = before;
        Globals::Puntos = 40;
    }

    // Random points and thresholds a, 2a and 3a, both drawn from 5000 to 999999.
    gameRandom().script({8000, 654321});
    loadoutScreen()->sendMessage("Prueba");
    EXPECT_EQ(Globals::PuntosHastaEstrellas[6], (std::array<int, 3>{8000, 16000, 24000}));
    EXPECT_EQ(Globals::Puntos, 654321);
    for (int k = 0; k < 200; ++k) {
        loadoutScreen()->sendMessage("Prueba");
        const int a = Globals::PuntosHastaEstrellas[6][0];
        ASSERT_TRUE(a >= 5000 && a <= 999999 && Globals::Puntos >= 5000 && Globals::Puntos <= 999999);
        ASSERT_EQ(Globals::PuntosHastaEstrellas[6][2], 3 * a);
    }
    EXPECT_EQ(Globals::PuntosHastaEstrellas[7], neighbour);

    for (const bool on : {true, false}) {
        toggle->setIsOn(on);
        loadoutScreen()->sendMessage("PruebasEnUI", static_cast<Widget*>(toggle));
        EXPECT_EQ(Globals::PruebasEnUI, on);
    }
    loadoutScreen()->sendMessage("setImageRango");
}

// The infinite mode has no row of thresholds: its debug controls change the points alone.
TEST_F(Loadout, TheInfiniteModesDebugControlsLeaveEveryLevelsThresholdsAlone) {
    loadGame();
    openLoadout(-1);
    const LevelTable::StarPoints before = Globals::PuntosHastaEstrellas;
    auto* field = world->createObject("DebugControls")->addComponent<InputField>();
    field->text = "777";
    for (const char* handler : {"PruebaEstrellas", "PruebaEstrellas1", "PruebaEstrellas2", "PruebaPuntos"})
        loadoutScreen()->sendMessage(handler, static_cast<Widget*>(field));
    loadoutScreen()->sendMessage("Prueba");
    EXPECT_EQ(Globals::PuntosHastaEstrellas, before);
    EXPECT_GE(Globals::Puntos, 5000);
}

// The weapon models drawn through their camera, inside the frame the layout keeps for them on both screen
// shapes, and the one shown changing with the arrow.
class LoadoutPicture : public GlPictureTest {
  protected:
    void TearDown() override {
        world.reset();
        GlRenderTest::TearDown();
    }
    // Bright pixels of the models inside the frame (a margin in from its edges), and how many of them are
    // blue: the first weapon is cyan, the fourth green.
    std::pair<int, int> modelPixels(glm::vec2 centre, float size) const {
        int bright = 0, blue = 0;
        const float half = size * 0.5f - 6;
        for (int y = int(centre.y - half); y < int(centre.y + half); ++y)
            for (int x = int(centre.x - half); x < int(centre.x + half); ++x) {
                const glm::ivec4 c = at(x, y);
                if (std::max({c.x, c.y, c.z}) < 200) continue;
                ++bright;
                blue += c.z > 200;
            }
        return {bright, blue};
    }
    PreferenceStore store;
    StaticStateGuard guard{&store};
};
GS_ON_BOTH_GL_CONTEXTS(LoadoutPicture);

TEST_P(LoadoutPicture, TheShownWeaponsModelFillsItsFrameOnBothScreenShapes) {
    const struct {
        int w, h;
        glm::vec2 centre;  // the frame's, in pixels from the bottom left
        float size;
    } cases[] = {
        {1280, 720, {310, 385}, 320},
        {2400, 1080, {705, 577.5f}, 480},  // the canvas scaled by 1.5 and centred
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        setSize(c.w, c.h);
        world = std::make_unique<World>();
        world->system<RenderSystem>().adoptBackend(std::make_unique<GlBackend>(false));
        ASSERT_TRUE(static_cast<GlBackend&>(world->system<RenderSystem>().backend()).init());
        world->system<InputSystem>();
        world->loadScene([](World& w) { buildGameScene(w); });
        frames(1);
        world->destroy(world->find("MenuPrincipal(Clone)"));
        Globals::Weapons[3] = true;
        auto* screens = world->find(links::kScreenManagerName)->getComponent<UIManager>();
        screens->OnAnteJuego();
        frames(60);
        keepPictureIfAsked();
        const auto [bright, blue] = modelPixels(c.centre, c.size);
        EXPECT_GT(bright, 400);
        EXPECT_GT(blue, bright * 9 / 10);
        // Nothing of them strays outside: the screen's corners stay dark.
        for (const glm::ivec2& corner : {glm::ivec2(4, 4), {c.w - 5, 4}, {4, c.h - 5}, {c.w - 5, c.h - 5}})
            EXPECT_LT(
                std::max({at(corner.x, corner.y).x, at(corner.x, corner.y).y, at(corner.x, corner.y).z}), 60);

        // A finger on the right arrow.
        auto* arrow = world->find("AnteJuego(Clone)")
                          ->transform()
                          .find("WeaponPanel/Right")
                          ->gameObject()
                          .getComponent<Button>();
        const glm::vec2 on = arrow->screenCenter();
        Input::pushPointer({9, PointerPhase::Down, on});
        frames(1);
        Input::pushPointer({9, PointerPhase::Up, on});
        frames(60);
        EXPECT_EQ(Globals::Weapon, 3);
        const auto [brightAfter, blueAfter] = modelPixels(c.centre, c.size);
        EXPECT_GT(brightAfter, 400);
        EXPECT_LT(blueAfter, brightAfter / 10);
        world.reset();
    }
}

}  // namespace
}  // namespace gs::test
