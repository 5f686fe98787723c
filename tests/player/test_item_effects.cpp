// What each item leaves in play on the real scene, used through its slot's button: the bombs that go off
// when shot, the supernova and freeze blasts, the magnetic wave's flash and band, and the kills they make.

#include <malloc.h>

#include <cmath>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define GS_TEST_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GS_TEST_ASAN_HEAP 1
#endif
#endif
#if defined(GS_TEST_ASAN_HEAP)
// The sanitizer's runtime answers it; its header does not come with every compiler.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "enemies/NaveManager.h"
#include "missions/MisionesSuperNova.h"
#include "missions/Mission8.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/ItemEffects.h"
#include "player/PlayerController.h"
#include "services/AudioManager.h"
#include "support/ItemSlotsFixture.h"
#include "ui/JuegoMenu.h"

namespace gs::test {
namespace {

// Bytes the program holds on the heap now: the sanitizer's allocator keeps its own books.
size_t heapInUse() {
#if defined(GS_TEST_ASAN_HEAP)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Uses items on the running scene and checks what they leave there over time. A test starts a
// level with play, whose braced list fills the three slots, and triggers an item by pressSlot or
// directly by CrearItems. It then steps the clock with seconds or frames and reads colliders,
// tags, scales and active flags just before and just after a moment of change. The kill and
// mission tests first wait for real ships and move them into reach with bringNear.
class ItemEffects : public ItemSlotsTest {
  protected:
    GameObject* onda() const { return gc()->Onda.get(); }
    // The name must be a child of Onda, since the result of find is dereferenced unchecked.
    GameObject* part(const char* name) const { return &onda()->transform().find(name)->gameObject(); }
    static bool on(const Ref<SphereCollider>& c) { return c->enabled(); }
    // The enemy ships in play.
    std::vector<GameObject*> ships() const {
        // The tag alone is not enough: hidden objects and tagged ones without a NaveManager are
        // left out. A ship listed here may still have its collider off, so callers filter further.
        std::vector<GameObject*> found;
        for (GameObject* o : world->findAllWithTag("Nave"))
            if (o->activeInHierarchy() && o->getComponent<NaveManager>()) found.push_back(o);
        return found;
    }
    // Ship k of `group` put `distance` from the player, held there by its body.
    void bringNear(const std::vector<GameObject*>& group, float distance) {
        // Ships stand 1.1 radians apart on a circle round the player, at height 2. Seven of them
        // reach 6.6 radians, a little over a full turn, so the last stands 0.32 past the first:
        // nearly 4 units away at distance 12, not on top of it.
        const glm::vec3 at = gc()->Player->transform().position();
        for (size_t k = 0; k < group.size(); ++k) {
            const float a = static_cast<float>(k) * 1.1f;
            const glm::vec3 p = at + glm::vec3(std::cos(a) * distance, 0, std::sin(a) * distance);
            group[k]->transform().setPosition({p.x, 2, p.z});
            if (auto* body = group[k]->getComponent<Rigidbody>()) body->setPosition({p.x, 2, p.z});
        }
    }
};

TEST_F(ItemEffects, ABombArmsAfterItsFirstSecondAndAHalfAndItsShotBlastLastsOneSecond) {
    Globals::Automatico = true;  // the ship fires on its own, its shots passing over the bomb at its feet
    play({0, kEmpty, 5});
    gc()->setDestruir();  // no ship comes to end the life meanwhile
    for (const int slot : {0, 2}) {
        SCOPED_TRACE(slot);
        const char* name = slot == 0 ? "Bomba(Clone)" : "SuperBomba(Clone)";
        pressSlot(slot);
        Ref<GameObject> copy = world->find(name);
        ASSERT_TRUE(copy);
        auto* bomb = copy->getComponent<Bomba>();
        EXPECT_TRUE(on(bomb->collidersBomba[0]) && !on(bomb->collidersExplosion[0]));
        seconds(1.4f);
        EXPECT_FALSE(bomb->Destruir) << "shots before the arming are spent on it";
        EXPECT_FALSE(bomb->activa);
        for (int f = 0; f < 15 && !bomb->Destruir; ++f) frames(1);
        EXPECT_TRUE(bomb->Destruir) << "armed, the next shot sets it off";
        EXPECT_TRUE(copy->compareTag("Shield"));
        EXPECT_TRUE(!on(bomb->collidersBomba[0]) && on(bomb->collidersExplosion[0]));
        EXPECT_TRUE(bomb->g->activeSelf());
        seconds(0.95f);
        EXPECT_TRUE(copy->activeSelf());
        seconds(0.1f);
        EXPECT_FALSE(copy) << "the blast lasts a second, and the spent copy goes with it";

        // Switched off before it armed, it comes back with the same colliders and a whole wait again.
        gc()->CrearItems(slot == 0 ? 0 : 5);
        copy = world->find(name);
        ASSERT_TRUE(copy);
        bomb = copy->getComponent<Bomba>();
        seconds(0.5f);
        copy->setActive(false);
        copy->setActive(true);
        EXPECT_TRUE(on(bomb->collidersBomba[0]) && !on(bomb->collidersExplosion[0]));
        seconds(1.2f);
        EXPECT_FALSE(bomb->activa);
        seconds(0.4f);
        EXPECT_TRUE(bomb->Destruir);
        seconds(1.1f);
    }
}

// Laying bombs all through a long level must not cost memory: the heap after a thousand uses of an item bomb
// stands where it stood after a hundred, and no spent copy is left in the world.
TEST_F(ItemEffects, SpentItemBombsLeaveNothingBehind) {
    struct Case {
        int item;
        const char* copy;
    };
    const Case cases[] = {{0, "Bomba(Clone)"}, {5, "SuperBomba(Clone)"}};
    Globals::Automatico = true;  // the ship's own fire sets each bomb off once it is armed
    play({0, kEmpty, 5});
    gc()->setDestruir();
    ship()->ESCUDO = true;
    gc()->pMagica = true;  // the level's stone, were it to come, is no bomb's leftover in the count
    const auto bombsInWorld = [&] {
        int n = 0;
        for (GameObject* o : world->allObjects())
            if (o->getComponent<Bomba>() && o->name().ends_with("(Clone)")) ++n;
        return n;
    };
    // The sound record keeps up to its own bound of requests, a shot's among them: emptied before each look,
    // it leaves the heap to what the bombs keep.
    auto* audio = world->find("AudioManager")->getComponent<AudioManager>();
    const auto heap = [&] {
        std::vector<std::string>().swap(audio->played);
        return static_cast<long long>(heapInUse());
    };
    const int before = bombsInWorld();
    // A hundred bombs of a kind at once, all set off by the same shots and spent together.
    const auto round = [&](const Case& c) {
        for (int k = 0; k < 100; ++k) gc()->CrearItems(c.item);
        EXPECT_EQ(bombsInWorld(), before + 100);
        seconds(Bomba::kArming + Bomba::kBlast + 0.6f);
        EXPECT_EQ(bombsInWorld(), before) << "every spent copy has gone";
        EXPECT_EQ(world->find(c.copy), nullptr);
    };
    // The first rounds grow the arena's own tables to what a hundred blasts at once need, and keep them.
    for (int r = 0; r < 3; ++r) round(cases[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        round(c);
        const size_t objects = world->objectCount();
        const long long after100 = heap();
        for (int r = 1; r < 10; ++r) round(c);
        EXPECT_EQ(world->objectCount(), objects);
        EXPECT_LT(std::llabs(heap() - after100), 16 * 1024) << "heap after 100 uses " << after100;
    }
}

TEST_F(ItemEffects, TheBlastTakesTheWeaponsColour) {
    // Weapons three apart share a colour, 4 giving 1 like weapon 1, while 6 has colour 3 to
    // itself.
    const struct { int weapon, colour; } cases[] = {{0, 0}, {3, 0}, {1, 1}, {4, 1}, {2, 2}, {5, 2}, {6, 3}};
    for (const auto& c : cases) EXPECT_EQ(Bomba::colorIndex(c.weapon), c.colour) << c.weapon;
}

TEST_F(ItemEffects, TheNovasSwitchThemselvesOffWhenTheirBlastEndsAndShowAgain) {
    play({3, 7, kEmpty});
    GameObject* nova = gc()->GameItems[0].get();
    GameObject* freeze = gc()->GameItems[1].get();
    EXPECT_TRUE(freeze->compareTag("Congelar"));
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        gc()->CrearItems(3);
        gc()->CrearItems(7);
        frames(1);
        EXPECT_TRUE(nova->activeSelf() && freeze->activeSelf());
        EXPECT_NEAR(glm::distance(nova->transform().position(), gc()->Player->transform().position()), 0,
                    2.1f);
        seconds(1.1f);
        EXPECT_TRUE(nova->activeSelf());
        EXPECT_GT(nova->transform().localScale().x, 50);
        seconds(0.2f);
        EXPECT_FALSE(nova->activeSelf());
        EXPECT_TRUE(freeze->activeSelf());
        seconds(0.75f);
        EXPECT_FALSE(freeze->activeSelf()) << "the freeze blast lives two seconds";
    }
}

TEST_F(ItemEffects, ANovasKillsPayTheirPointsAndCountForTheHordes) {
    play({3, kEmpty, kEmpty}, 22);
    std::vector<GameObject*> near;
    for (int f = 0; f < 50 * 20 && near.size() < 3; ++f) {
        frames(1);
        near.clear();
        for (GameObject* s : ships())
            if (s->getComponent<NaveManager>()->vida1 > 0 && s->getComponent<Collider>()->enabled())
                near.push_back(s);
    }
    ASSERT_GE(near.size(), 3u) << "ships came";
    near.resize(3);
    int heard = 0;
    std::vector<Subscription> subs;
    for (auto* e : {&NaveManager::N1, &NaveManager::N2, &NaveManager::N3, &NaveManager::N4, &NaveManager::N5})
        subs.push_back(e->subscribe([&] { ++heard; }));
    const double points = Globals::Puntos;
    int paid = 0;
    for (GameObject* s : near) paid += s->getComponent<NaveManager>()->Puntos;
    bringNear(near, 25);
    ship()->ESCUDO = true;
    pressSlot(0);
    seconds(1.3f);
    for (GameObject* s : near)
        EXPECT_EQ(s->getComponent<NaveManager>()->vida1 <= 0 || !s->activeSelf() ||
                      !s->getComponent<Collider>()->enabled(),
                  true);
    EXPECT_GE(Globals::Puntos - points, paid);
    EXPECT_GE(heard, 3);
}

TEST_F(ItemEffects, ShipsCaughtByOneFreezeBlastOrOneSupernovaWinTheirMissions) {
    play({3, 7, kEmpty}, 95);  // a busy level
    Globals::Vidas = 6;
    ship()->shieldActive(60);  // the ship lives while the ships gather, and holds its fire
    ship()->cancelInvoke(PlayerController::kDispararCall);
    ship()->cancelInvoke("shootGuns");
    Globals::Rango = 1;  // seven ships for each
    makeCurrent(8);
    ASSERT_EQ(Mission8::cantidadNecesaria, 7);
    std::vector<GameObject*> group;
    for (int f = 0; f < 50 * 30 && group.size() < 7; ++f) {
        frames(1);
        group.clear();
        for (GameObject* s : ships())
            if (s->getComponent<Collider>()->enabled()) group.push_back(s);
    }
    ASSERT_GE(group.size(), 7u) << "ships came";
    group.resize(7);
    ship()->ESCUDO = true;
    bringNear(group, 12);
    gc()->CrearItems(7);
    seconds(1.2f);
    EXPECT_TRUE(won(8));

    makeCurrent(9);
    ASSERT_EQ(MisionesSuperNova::cantidad, 7);
    bringNear(group, 12);
    gc()->CrearItems(3);
    seconds(1.3f);
    EXPECT_TRUE(won(9));
}

TEST_F(ItemEffects, TheWaveFlashesEachSecondItsBandWidensAndItEndsWithItsTimeOrTheShip) {
    play({4, kEmpty, kEmpty}, 1);  // a timed level, which a death does not end
    Globals::Vidas = 6;
    gc()->setDestruir();
    pressSlot(0);
    GameObject* flash = part("Flash");
    GameObject* band = part("Band");
    EXPECT_TRUE(onda()->activeSelf() && flash->activeSelf() && band->activeSelf());
    EXPECT_TRUE(band->compareTag("Congelar")) << "the band freezes the ships it touches";
    seconds(0.85f);
    EXPECT_TRUE(flash->activeSelf());
    seconds(0.1f);
    EXPECT_FALSE(flash->activeSelf()) << "each flash lives 0.9 s";
    seconds(0.1f);
    EXPECT_TRUE(flash->activeSelf()) << "the next pulse flashes again";
    EXPECT_NEAR(band->transform().localScale().x, 15 * std::pow(1.05f, 10), 0.5f);
    seconds(3.9f);
    EXPECT_NEAR(band->transform().localScale().x, 15 * std::pow(1.05f, 49), 5);
    seconds(0.1f);
    EXPECT_EQ(band->transform().localScale(), glm::vec3(15, 1, 1)) << "after 50 steps it starts again";
    seconds(4.8f);
    EXPECT_TRUE(onda()->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(onda()->activeSelf()) << "ten seconds";

    // A death four seconds into a second wave ends it, and the next wave shows.
    gc()->CrearItems(4);
    seconds(4);
    EXPECT_TRUE(onda()->activeSelf());
    gc()->Player->setActive(false);
    frames(1);
    EXPECT_FALSE(onda()->activeSelf());
    seconds(3.5f);  // back after three seconds
    ASSERT_TRUE(gc()->Player->activeSelf());
    gc()->CrearItems(4);
    frames(1);
    EXPECT_TRUE(onda()->activeSelf() && flash->activeSelf() && band->activeSelf());
    gc()->Win();
    EXPECT_FALSE(onda()->activeSelf()) << "the level's end ends it";
}

}  // namespace
}  // namespace gs::test
