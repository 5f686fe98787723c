// The shop's three pages drawn over the real scene, on a 16:9 and a wide screen.

#include <cstdlib>

#include "game/Globals.h"
#include "game/ItemTable.h"
#include "game/SceneLinks.h"
#include "platform/core/Format.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/GameScene.h"
#include "support/RenderFixture.h"
#include "support/StaticStateGuard.h"
#include "ui/ItemMenu.h"
#include "ui/NeonKit.h"
#include "ui/UIManager.h"

namespace gs::test {

namespace {

class ShopLook : public GlPictureTest {
  protected:
    // The real scene drawn at `size`, with the shop opened on `page` in place of the main menu.
    void openShop(glm::ivec2 size, int page) {
        world = std::make_unique<World>();
        auto gl = std::make_unique<GlBackend>(false);
        ASSERT_TRUE(gl->init());
        world->system<RenderSystem>().adoptBackend(std::move(gl));
        setSize(size.x, size.y);
        world->loadScene([](World& w) { buildGameScene(w); });
        frames(1);
        world->destroy(world->find("MenuPrincipal(Clone)"));
        world->find(links::kScreenManagerName)->getComponent<UIManager>()->OnStore(page);
        frames(2);
    }
    PreferenceStore store;
    StaticStateGuard guard{&store};
};
GS_ON_BOTH_GL_CONTEXTS(ShopLook);

const glm::ivec3 kCyan{51, 242, 255};

// Every page at each size: the lit tab is its own, and every button of the page is drawn inside the screen,
// its outline where the button takes presses. GRIDSTORM_SHOP_SHOTS names a folder to keep the pictures in.
TEST_P(ShopLook, EveryPageFitsTheScreenWithItsTabLit) {
    const char* keep = std::getenv("GRIDSTORM_SHOP_SHOTS");
    const char* pages[3] = {"Weapons", "Items", "Lives"};
    for (const glm::ivec2& size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}}) {
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(cat(pages[page], " at ", size.x, "x", size.y));
            store.setInt("Gemas", 3000);
            store.setInt("Range", 6);
            openShop(size, page);
            // The weapon after the first, which the save can buy; an item it cannot.
            GameObject* shop = world->find("Store(Clone)");
            ASSERT_NE(shop, nullptr);
            if (page == 0)
                shop->transform().find("Weapons/Scroll/Right")->gameObject().getComponent<Button>()->click();
            if (page == 1)
                shop->transform().find("Items/Item2")->gameObject().getComponent<Button>()->click();
            frames(60);
            if (keep) {
                std::string error;
                writePng(cat(keep, "/shop-", pages[page], "-", size.x, "x", size.y, ".png"), pixels, width,
                         height, /*opaque=*/false, error);
            }
            world->find("Canvas")->getComponent<Canvas>()->layOut();
            for (Button* b : shop->getComponentsInChildren<Button>()) {
                if (!b->gameObject()->activeInHierarchy()) continue;
                SCOPED_TRACE(b->gameObject()->name());
                const glm::vec2 c = b->screenCenter();
                EXPECT_TRUE(c.x > 0 && c.y > 0 && c.x < width && c.y < height);
            }
            // The lit tab: cyan along its top edge.
            Button* tab = shop->transform().find(cat("Tab", page))->gameObject().getComponent<Button>();
            const glm::vec2 c = tab->screenCenter();
            const float scale = std::min(width / 1280.0f, height / 720.0f);
            int lit = 0;
            for (int dx = -60; dx <= 60; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    lit += near(at(int(c.x) + dx, int(c.y + 29 * scale) + dy), kCyan, 60);
            EXPECT_GT(lit, 100);
        }
    }
}

// A weapon bought in the shop: the weapon camera draws the bought weapon's model in the page's stage, and
// for the moment after the purchase a burst of sparks all round it. GRIDSTORM_SHOP_SHOTS keeps the pictures
// before and just after the purchase.
TEST_P(ShopLook, APurchaseThrowsSparksRoundTheBoughtWeapon) {
    const char* keep = std::getenv("GRIDSTORM_SHOP_SHOTS");
    store.setInt("Gemas", 3000);
    store.setInt("Range", 6);
    openShop({1280, 720}, 0);
    GameObject* shop = world->find("Store(Clone)");
    ASSERT_NE(shop, nullptr);
    shop->transform().find("Weapons/Scroll/Right")->gameObject().getComponent<Button>()->click();
    frames(60);
    // The stage's frame on screen: 520 by 400 canvas units round (-300, 10) of the centre.
    auto litInStage = [&] {
        int lit = 0;
        for (int y = 370 - 190; y < 370 + 190; ++y)
            for (int x = 340 - 250; x < 340 + 250; ++x) {
                const glm::ivec4 p = at(x, y);
                lit += p.x + p.y + p.z > 360;
            }
        return lit;
    };
    const int model = litInStage();
    EXPECT_GT(model, 300) << "the weapon's model shows in its stage";
    if (keep) {
        std::string error;
        writePng(cat(keep, "/shop-before-purchase.png"), pixels, width, height, /*opaque=*/false, error);
    }
    shop->transform().find("Weapons/Buy")->gameObject().getComponent<Button>()->click();
    ASSERT_TRUE(Globals::Weapons[1]);
    frames(12);
    const int burst = litInStage();
    if (keep) {
        std::string error;
        writePng(cat(keep, "/shop-purchase.png"), pixels, width, height, /*opaque=*/false, error);
    }
    EXPECT_GT(burst, model + 1500) << "sparks round the model";
    frames(60);
    EXPECT_LT(litInStage(), burst) << "the sparks are gone a second on";
}

// The lives page's crystal exchange, opened with none and with five crystals: every button of the pop-up
// shows inside the screen, and the amount reads what can be traded.
TEST_P(ShopLook, TheCrystalExchangeFitsTheScreen) {
    const char* keep = std::getenv("GRIDSTORM_SHOP_SHOTS");
    for (const glm::ivec2& size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}}) {
        for (int crystals : {0, 5}) {
            SCOPED_TRACE(cat(crystals, " crystals at ", size.x, "x", size.y));
            store.setInt("Crystales", crystals);
            openShop(size, 2);
            GameObject* lives = &world->find("Store(Clone)")->transform().find("Lives")->gameObject();
            lives->transform().find("Trade")->gameObject().getComponent<Button>()->click();
            frames(60);
            if (keep) {
                std::string error;
                writePng(cat(keep, "/exchange-", crystals, "-", size.x, "x", size.y, ".png"), pixels, width,
                         height,
                         /*opaque=*/false, error);
            }
            GameObject* popup = &lives->transform().find("VentanaEmergente")->gameObject();
            ASSERT_TRUE(popup->activeInHierarchy());
            EXPECT_EQ(popup->transform().find("Amount")->gameObject().getComponent<Text>()->text,
                      crystals == 0 ? "0" : "1");
            world->find("Canvas")->getComponent<Canvas>()->layOut();
            for (Button* b : popup->getComponentsInChildren<Button>()) {
                SCOPED_TRACE(b->gameObject()->name());
                const glm::vec2 c = b->screenCenter();
                EXPECT_TRUE(c.x > 0 && c.y > 0 && c.x < width && c.y < height);
            }
        }
    }
}

// A crystal exchanged on the lives page opens item 1 on the same visit: back on the items page, seen locked
// before, and once it is bought, its frame's rim is drawn in the open rows' colour, not the locked rows'
// grey. GRIDSTORM_SHOP_SHOTS keeps the items page after the purchase.
TEST_P(ShopLook, AnItemOpenedByAnExchangeIsDrawnOpenOnTheSameVisit) {
    const char* keep = std::getenv("GRIDSTORM_SHOP_SHOTS");
    for (const glm::ivec2& size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}}) {
        SCOPED_TRACE(cat(size.x, "x", size.y));
        store.setInt("Gemas", 5000);
        store.setInt("Range", 99);
        store.setInt("Crystales", 4);
        ItemTable::EffectOverride effects{true};
        openShop(size, 1);  // the items page seen first, with item 1 locked
        Transform& shop = world->find("Store(Clone)")->transform();
        for (const char* path :
             {"Tab2", "Lives/Trade", "Lives/VentanaEmergente/Gems", "Lives/VentanaEmergente/Exchange",
              "Lives/VentanaEmergente/Close", "Tab1", "Items/Item1", "Items/Buy"}) {
            shop.find(path)->gameObject().getComponent<Button>()->click();
            frames(2);
        }
        ASSERT_TRUE(Globals::ItemsUsed[1]);
        frames(150);  // the purchase's highlight and swell are over
        if (keep) {
            std::string error;
            writePng(cat(keep, "/shop-exchange-bought-", size.x, "x", size.y, ".png"), pixels, width, height,
                     /*opaque=*/false, error);
        }
        world->find("Canvas")->getComponent<Canvas>()->layOut();
        const float scale = std::min(width / 1280.0f, height / 720.0f);
        const glm::ivec3 dim = glm::ivec3(glm::vec3(neon::kDim) * 255.0f);
        const glm::ivec3 grey = glm::ivec3(glm::vec3(ItemMenu().DisableColor) * 255.0f);
        // Up through the top of the frame's rim, pulse and all.
        auto rim = [&](const char* frame, glm::ivec3 colour) {
            const glm::vec2 c = shop.find(frame)->gameObject().getComponent<Image>()->screenCenter();
            int hits = 0;
            for (int dy = int(52 * scale); dy <= int(66 * scale); ++dy)
                hits += near(at(int(c.x), int(c.y) + dy), colour, 20);
            return hits;
        };
        EXPECT_GT(rim("Items/Frame0", dim), 0) << "an open row's rim";
        EXPECT_GT(rim("Items/Frame1", dim), 0);
        EXPECT_EQ(rim("Items/Frame1", grey), 0);
        EXPECT_GT(rim("Items/Frame2", grey), 0) << "a row still short of crystals";
    }
}

}  // namespace

}  // namespace gs::test
