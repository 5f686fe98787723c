// The shop on the real scene, reached from the main menu's shop button or the level map's items button:
// its weapons carousel, prices, purchases and locked items, every press a finger on the button where it
// shows.

#include <gtest/gtest.h>

#include <locale>

#include "game/ItemTable.h"
#include "game/PrefsArray.h"
#include "platform/anim/Animator.h"
#include "platform/core/Format.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "support/GameSceneFixture.h"
#include "ui/ItemMenu.h"
#include "ui/RankBadges.h"
#include "ui/WeaponMenu.h"

namespace gs::test {
namespace {

// Numbers with a decimal comma, as a German or Spanish desktop writes them.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

class Shop : public GameSceneTest {
  protected:
    AudioManager* audio() const { return world->find("AudioManager")->getComponent<AudioManager>(); }
    GameObject* screen(const std::string& name) const { return world->find(name + "(Clone)"); }
    GameObject* at(const std::string& path) const {
        GameObject* shop = screen("Store");
        Transform* t = shop ? shop->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    static bool shown(GameObject* o) { return o && o->activeInHierarchy(); }
    std::string text(const std::string& path) const {
        GameObject* o = at(path);
        return o ? o->getComponent<Text>()->text : "<none>";
    }
    int refusals() const {
        const auto& p = audio()->played;
        return static_cast<int>(std::count(p.begin(), p.end(), "PlayOnClick refused"));
    }
    // The game from its start, then the main menu's shop button: the weapons page.
    void openFromMainMenu() {
        loadGame();
        seconds(0.5f);
        press(&screen("MenuPrincipal")->transform().find("Shop")->gameObject());
        seconds(0.5f);
        ASSERT_NE(screen("Store"), nullptr);
    }
    void openItems() {
        openFromMainMenu();
        press(at("Tab1"));
        frames(1);  // the page's own start
        ASSERT_TRUE(shown(at("Items")));
    }
    // One carousel arrow, and the scroll it starts played out.
    void arrow(const char* side) {
        press(at(std::string("Weapons/Scroll/") + side));
        frames(20);
    }
    ScrollViewWeapons* carousel() const { return at("Weapons/Scroll")->getComponent<ScrollViewWeapons>(); }
    // The scene's weapon models the carousel slides, and weapon k's hull.
    GameObject* previews() const { return screens()->GetWeaponsWM(); }
    GameObject* hull(int k) const { return previews()->children()[size_t(k)]->children()[0]; }
    int sparksInFlight() const {
        int n = 0;
        for (ParticleSystem* p :
             screens()->ParticlescamaraWeaponsMenu->getComponentsInChildren<ParticleSystem>())
            n += p->particleCount();
        return n;
    }
};

TEST_F(Shop, TheMainMenuOpensTheWeaponsPageAndBackReturnsToIt) {
    openFromMainMenu();
    EXPECT_EQ(screen("MenuPrincipal"), nullptr);
    EXPECT_TRUE(shown(at("Weapons")));
    EXPECT_FALSE(shown(at("Items")));
    EXPECT_FALSE(shown(at("Lives")));
    press(at("Tab2"));
    EXPECT_TRUE(shown(at("Lives")));
    EXPECT_FALSE(shown(at("Weapons")));
    press(at("Back"));
    seconds(1.5f);
    EXPECT_EQ(screen("Store"), nullptr);
    EXPECT_NE(screen("MenuPrincipal"), nullptr);
}

TEST_F(Shop, TheLevelMapsItemsButtonOpensTheItemsPageAndBackReturnsToTheMap) {
    loadGame();
    world->destroy(screen("MenuPrincipal"));
    screens()->OnMenuNiveles();
    seconds(1.5f);
    GameObject* map = screen("MenuNiveles");
    ASSERT_NE(map, nullptr);
    press(&map->transform().find("Niveles/Items")->gameObject());
    frames(2);
    ASSERT_NE(screen("Store"), nullptr);
    EXPECT_TRUE(shown(at("Items")));
    EXPECT_FALSE(shown(at("Weapons")));
    press(at("Back"));
    seconds(1.5f);
    EXPECT_EQ(screen("Store"), nullptr);
    EXPECT_NE(screen("MenuNiveles"), nullptr);
}

// Weapons show whole thousands, items a decimal one; the point is a point under a comma locale too.
TEST_F(Shop, PricesReadInThousandsWithAPointWhateverTheLocale) {
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    openFromMainMenu();
    const std::pair<int, const char*> weapons[] = {{1, "700"}, {2, "2K"}, {5, "15K"}};
    for (int shownWeapon = 0; const auto& [weapon, price] : weapons) {
        while (shownWeapon < weapon) arrow("Right"), ++shownWeapon;
        EXPECT_EQ(text("Weapons/Buy/Label"), price) << "weapon " << weapon;
    }
    press(at("Tab1"));
    const std::pair<int, const char*> items[] = {{0, "50"}, {2, "1K"}, {4, "3.5K"}, {7, "9K"}};
    for (const auto& [item, price] : items) {
        press(at(cat("Items/Item", item)));
        EXPECT_EQ(text("Items/Buy/Label"), price) << "item " << item;
    }
    std::locale::global(before);
}

// A weapon is bought only with the rank and the gems for it; bought, it is equipped and saved at once.
TEST_F(Shop, AWeaponIsBoughtWithTheRankAndTheExactGemsAndIsEquippedAndSaved) {
    const struct {
        int gems, rank;
        bool bought, rankPanel;
    } cases[] = {{700, 5, true, false}, {699, 5, false, false}, {700, 4, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gems << " gems, rank " << c.rank);
        store.deleteAll();
        store.setInt("Gemas", c.gems);
        store.setInt("Range", c.rank);
        world = std::make_unique<World>();
        openFromMainMenu();
        EXPECT_FALSE(shown(at("Weapons/Buy")));  // the weapon owned from the start
        EXPECT_TRUE(shown(at("Weapons/Owned")));
        arrow("Right");
        EXPECT_FALSE(shown(at("Weapons/Owned")));
        EXPECT_EQ(text("Weapons/Name"), "ROVER GUN");
        EXPECT_TRUE(shown(at("Weapons/Buy")));
        EXPECT_EQ(shown(at("Weapons/RankNeeded")), c.rankPanel);
        if (c.rankPanel) {
            EXPECT_EQ(text("Weapons/RankNeeded/Number"), "5");
        }

        press(at("Weapons/Buy"));
        EXPECT_EQ(Globals::Gemas, c.bought ? 0 : c.gems);
        EXPECT_EQ(Globals::Weapons[1], c.bought);
        EXPECT_EQ(Globals::Weapon, c.bought ? 1 : 0);
        EXPECT_EQ(store.getInt("Gemas"), c.bought ? 0 : c.gems);
        EXPECT_EQ(store.getInt("Weapon"), c.bought ? 1 : 0);
        // The first start saved the weapon owned from the start; only a purchase adds to it.
        const std::vector<bool> owned = {true, true, false, false, false, false, false};
        const std::vector<bool> first = {true, false, false, false, false, false, false};
        EXPECT_EQ(PrefsArray::getBoolArray("Waepons"), c.bought ? owned : first);
        EXPECT_EQ(shown(at("Weapons/Bought")), c.bought);
        seconds(0.6f);
        EXPECT_EQ(shown(at("Weapons/Buy")), !c.bought);
        EXPECT_EQ(shown(at("Weapons/Owned")), c.bought);
        seconds(0.6f);
        EXPECT_FALSE(shown(at("Weapons/Bought")));
    }
}

// The button stays up for half a second after a purchase; pressing it again then buys nothing more.
TEST_F(Shop, ASecondPressWithinHalfASecondChargesNothing) {
    store.setInt("Gemas", 1400);
    store.setInt("Range", 5);
    openFromMainMenu();
    arrow("Right");
    press(at("Weapons/Buy"));
    ASSERT_EQ(Globals::Gemas, 700);
    ASSERT_TRUE(shown(at("Weapons/Buy")));
    press(at("Weapons/Buy"));
    seconds(1);
    EXPECT_EQ(Globals::Gemas, 700);
    EXPECT_EQ(store.getInt("Gemas"), 700);

    const ItemTable::EffectOverride everyItem{true};
    Globals::CrystalesCambiados = 1;
    press(at("Tab1"));
    press(at("Items/Item1"));
    press(at("Items/Buy"));
    press(at("Items/Buy"));
    EXPECT_EQ(Globals::Gemas, 500);
    EXPECT_TRUE(Globals::ItemsUsed[1]);
}

// The large picture takes the chosen item's icon at the icon's own size, still showing as large as the
// page lays it out; a purchase raises its "Buy" flag for two seconds, and choosing an item lowers it.
TEST_F(Shop, TheShownItemTakesItsIconAtItsOwnSizeAndCarriesTheBuyFlagAfterAPurchase) {
    store.setInt("Gemas", 10000);
    store.setInt("Range", 99);
    store.setInt("CrystalesCambiados", 100);
    const ItemTable::EffectOverride everyItem{true};
    openItems();
    GameObject* shownItem = at("Items/ShownFrame/Shown");
    ASSERT_NE(shownItem, nullptr);
    const Image* picture = shownItem->getComponent<Image>();
    auto* look = shownItem->getComponent<Animator>();
    for (const int item : {0, 4, 8}) {
        SCOPED_TRACE(item);
        press(at(cat("Items/Item", item)));
        EXPECT_EQ(picture->sprite.texture, screens()->SendSprite(item).texture);
        EXPECT_EQ(picture->sizeDelta, screens()->SendSprite(item).pixelSize());
        const Transform& t = shownItem->transform();
        EXPECT_NEAR(picture->sizeDelta.x * t.localScale().x * t.parent()->localScale().x, 180, 1e-3f);
    }
    // An icon of another size keeps its own.
    screens()->ItemsSprites[2] = ui::paintSprite(40, [](glm::vec2) { return glm::vec4(1); });
    press(at("Items/Item2"));
    EXPECT_EQ(picture->sizeDelta, glm::vec2(40, 40));
    press(at("Items/Item3"));
    press(at("Items/Buy"));
    EXPECT_TRUE(Globals::ItemsUsed[3]);
    EXPECT_TRUE(look->getBool("Buy"));
    seconds(1.9f);
    EXPECT_TRUE(look->getBool("Buy"));
    seconds(0.2f);
    EXPECT_FALSE(look->getBool("Buy"));

    press(at("Items/Item5"));
    press(at("Items/Buy"));
    ASSERT_TRUE(look->getBool("Buy"));
    press(at("Items/Item6"));
    EXPECT_FALSE(look->getBool("Buy"));
}

TEST_F(Shop, TheCarouselRefusesAtBothEndsAndIgnoresPressesWhileItMoves) {
    openFromMainMenu();
    const Color disabled = carousel()->DisableColor;
    auto arrowColour = [&](const char* side) {
        return at(std::string("Weapons/Scroll/") + side)->getComponent<Button>()->normalColor;
    };
    EXPECT_EQ(arrowColour("Left"), disabled);
    arrow("Left");
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(carousel()->selector, 0);
    EXPECT_EQ(text("Weapons/Name"), "PLEXY BLASTER");

    // A second press before the scroll has played out is not taken, and not refused either.
    press(at("Weapons/Scroll/Right"));
    press(at("Weapons/Scroll/Right"));
    frames(20);
    EXPECT_EQ(carousel()->selector, 1);
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(previews()->transform().localPosition().x, -30);

    for (int k = 0; k < 5; ++k) arrow("Right");
    EXPECT_EQ(text("Weapons/Name"), "GALAXYAN");
    EXPECT_EQ(arrowColour("Right"), disabled);
    arrow("Right");
    EXPECT_EQ(refusals(), 2);
    EXPECT_EQ(carousel()->selector, 6);
    EXPECT_EQ(previews()->transform().localPosition().x, -180);
    EXPECT_TRUE(shown(hull(6)));
    EXPECT_FALSE(shown(hull(5)));
}

// The weapons page is drawn with the shop's weapon camera on, the other pages and the way back without it;
// a purchase throws sparks round the bought weapon for a second, a refused press none.
TEST_F(Shop, TheWeaponCameraShowsOnlyOnTheWeaponsPageAndAPurchaseThrowsSparks) {
    store.setInt("Gemas", 700);
    store.setInt("Range", 5);
    openFromMainMenu();
    GameObject* camera = screens()->camaraWeaponsMenu.get();
    GameObject* sparks = screens()->ParticlescamaraWeaponsMenu.get();
    EXPECT_TRUE(camera->activeSelf());
    press(at("Tab1"));
    EXPECT_FALSE(camera->activeSelf());
    press(at("Tab0"));
    EXPECT_TRUE(camera->activeSelf());

    arrow("Right");
    arrow("Right");  // 2500 gems: refused
    press(at("Weapons/Buy"));
    frames(5);
    EXPECT_FALSE(sparks->activeSelf());
    EXPECT_EQ(sparksInFlight(), 0);
    arrow("Left");
    press(at("Weapons/Buy"));
    ASSERT_TRUE(Globals::Weapons[1]);
    frames(5);
    EXPECT_TRUE(sparks->activeSelf());
    EXPECT_GT(sparksInFlight(), 0);
    seconds(1.1f);
    EXPECT_FALSE(sparks->activeSelf());

    press(at("Back"));
    EXPECT_FALSE(camera->activeSelf());
}

// The models outlive the shop: a second visit shows the equipped weapon alone, whatever the first left.
TEST_F(Shop, ASecondVisitShowsOnlyTheEquippedWeapon) {
    openFromMainMenu();
    arrow("Right");
    arrow("Right");
    press(at("Back"));
    seconds(1.5f);
    press(&screen("MenuPrincipal")->transform().find("Shop")->gameObject());
    seconds(0.5f);
    ASSERT_NE(screen("Store"), nullptr);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(shown(hull(k)), k == 0) << "weapon " << k;
    EXPECT_EQ(previews()->transform().localPosition().x, 0);
}

TEST_F(Shop, ItemZeroNeedsNoCrystalsAndSaysSoInEitherLanguage) {
    for (const auto& [language, completed] : {std::pair{0, "Completed"}, std::pair{1, "Completado"}}) {
        world = std::make_unique<World>();
        loadGame();
        Globals::Idioma = language;
        world->destroy(screen("MenuPrincipal"));
        screens()->OnStore(1);
        frames(2);
        EXPECT_EQ(text("Items/Crystals"), completed);
        press(at("Items/Item1"));
        EXPECT_EQ(text("Items/Crystals"), "0/1");
        world->destroy(screen("Store"));
        frames(1);
    }
}

// A row is locked by too low a rank, too few crystals exchanged or an item the game cannot use yet; a
// locked row's buy does nothing.
TEST_F(Shop, ALockedRowsBuyDoesNothing) {
    const struct {
        bool effect;
        int rank, crystals;
        bool bought;
    } cases[] = {{false, 99, 100, false}, {true, 9, 100, false}, {true, 99, 2, false}, {true, 10, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "effect " << c.effect << ", rank " << c.rank << ", crystals " << c.crystals);
        store.deleteAll();
        store.setInt("Gemas", 5000);
        store.setInt("Range", c.rank);
        store.setInt("CrystalesCambiados", c.crystals);
        ItemTable::EffectOverride effects{false};
        effects.set(2, c.effect);
        world = std::make_unique<World>();
        openItems();
        const Color row = at("Items/Item2")->getComponent<Button>()->normalColor;
        EXPECT_EQ(row == at("Items")->getComponent<ItemMenu>()->DisableColor, !c.bought);
        audio()->played.clear();
        press(at("Items/Item2"));
        press(at("Items/Buy"));
        EXPECT_EQ(refusals(), c.bought ? 0 : 1);
        EXPECT_EQ(Globals::Gemas, c.bought ? 4000 : 5000);
        EXPECT_EQ(Globals::ItemsUsed[2], c.bought);
        const std::vector<bool> saved = PrefsArray::getBoolArray("ItemUsed");
        ASSERT_EQ(saved.size(), 10u);
        EXPECT_EQ(saved[2], c.bought);
        EXPECT_EQ(shown(at("Items/Frame2/Highlight")), c.bought);
    }
}

// Crystals exchanged on the lives page open an item on the same visit: back on the items page its row and
// frame are in their own colours, and a purchase keeps them so.
TEST_F(Shop, AnExchangeOnTheSameVisitOpensTheRowItUnlocks) {
    store.setInt("Gemas", 5000);
    store.setInt("Range", 99);
    store.setInt("Crystales", 4);
    ItemTable::EffectOverride effects{true};
    openItems();
    Globals::Idioma = 0;
    ItemMenu* items = at("Items")->getComponent<ItemMenu>();
    const Color open = at("Items/Item0")->getComponent<Button>()->normalColor;
    const Color frame = at("Items/Frame0")->getComponent<Image>()->color;
    ASSERT_EQ(at("Items/Item1")->getComponent<Button>()->normalColor, items->DisableColor)
        << "one crystal short";

    press(at("Tab2"));
    frames(1);
    press(at("Lives/Trade"));
    press(at("Lives/VentanaEmergente/Gems"));
    press(at("Lives/VentanaEmergente/Exchange"));
    ASSERT_EQ(Globals::CrystalesCambiados, 1);
    press(at("Lives/VentanaEmergente/Close"));
    press(at("Tab1"));
    frames(1);

    auto expectOpen = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(at("Items/Item1")->getComponent<Button>()->normalColor, open);
        EXPECT_EQ(at("Items/Item1")->getComponent<Image>()->color, open);
        EXPECT_EQ(at("Items/Frame1")->getComponent<Image>()->color, frame);
        EXPECT_TRUE(at("Items/Item1")->getComponent<Animator>()->enabled()) << "its pulse is back";
    };
    expectOpen("shown again");
    press(at("Items/Item1"));
    EXPECT_EQ(text("Items/Crystals"), "Completed");
    press(at("Items/Buy"));
    ASSERT_TRUE(Globals::ItemsUsed[1]);
    seconds(2.5f);
    expectOpen("bought");
    EXPECT_EQ(at("Items/Item2")->getComponent<Button>()->normalColor, items->DisableColor)
        << "a row still short of crystals stays grey";
}

}  // namespace
}  // namespace gs::test
