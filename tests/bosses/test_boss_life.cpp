// A boss body's life: hits, defences every few hits, the kill, and nothing after it; the hit flash.

#include <gtest/gtest.h>

#include "bosses/BossFixture.h"
#include "bosses/ChangeColorOnImpact.h"
#include "bosses/ComandanteManager.h"
#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"

namespace gs::test {

GS_METHODS(BossMessages, GS_METHOD(ActivarDefensa), GS_METHOD(DestoyComandante), GS_METHOD(Iniciar))

namespace {

const Color kBodyColor{0.2f, 0.1f, 0.05f, 1};
const Color kFlash{1, 1, 1, 1};

class BossLife : public WorldTest {
  protected:
    BossLife() {
        Globals::restoreInitialState();
        Globals::Nivel = 10;
        // A body on its own under a root, as a boss has it: the behaviour (Padre) beside the life, and a
        // root that answers the messages too, so it is seen who hears what.
        root = make("Jefe");
        rootHeard = root->addComponent<BossMessages>();
        body = make("Cuerpo", root);
        body->setActive(false);  // set up first, as a template is, then woken
        body->transform().setPosition({20, 2, 10});
        auto* hit = body->addComponent<CapsuleCollider>();
        hit->isTrigger = true;
        hit->radius = 3;
        auto* look = body->addComponent<MeshRenderer>();
        look->setMesh(ModelKit::extrude(Outline::regular(6, 3), 1));
        look->setMaterial(ModelKit::solid(kBodyColor));
        heard = body->addComponent<BossMessages>();
        life = body->addComponent<ComandanteManager>();
        life->Padre = body;
        life->Vida = 30;
        life->Puntuacion = 500;
        flash = body->addComponent<ChangeColorOnImpact>();
        flash->color = kFlash;
        body->setActive(true);
        frames(1);
    }
    ~BossLife() override { Globals::restoreInitialState(); }

    // n hits of the shot by contact, each in its own physics step.
    void strike(TestShot& s, int n = 1) {
        for (int i = 0; i < n; ++i) {
            s.shot->transform().setPosition(body->transform().position());
            s.shot->setActive(true);
            frames(1);
            s.shot->setActive(false);
        }
    }
    Color bodyColor() const { return body->getComponent<MeshRenderer>()->material().color(); }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    BossMessages* heard = nullptr;
    BossMessages* rootHeard = nullptr;
    ComandanteManager* life = nullptr;
    ChangeColorOnImpact* flash = nullptr;
};

TEST_F(BossLife, EveryTenthHitSendsADefenceAndAKillOnTheTenthSendsOnlyTheKill) {
    TestShot one(*world, 1);
    strike(one, 9);
    EXPECT_TRUE(heard->heard.empty());
    strike(one);
    EXPECT_EQ(heard->count("ActivarDefensa"), 1u);
    EXPECT_EQ(life->CotadorDisparosContador, 0);
    strike(one, 10);
    EXPECT_EQ(heard->count("ActivarDefensa"), 2u);
    EXPECT_FLOAT_EQ(life->ActualLife, 10);
    EXPECT_TRUE(rootHeard->heard.empty());  // Padre is the body itself here

    // Ten more of one each: the tenth is the kill, which sends the kill and no defence.
    strike(one, 10);
    EXPECT_EQ(heard->count("ActivarDefensa"), 2u);
    EXPECT_EQ(heard->heard.back(), "DestoyComandante");
    EXPECT_EQ(heard->count("DestoyComandante"), 1u);
    EXPECT_FLOAT_EQ(life->ActualLife, 0);  // exactly 0 kills
    EXPECT_TRUE(life->murio);
    EXPECT_DOUBLE_EQ(Globals::Puntos, 500);
}

TEST_F(BossLife, HitsDuringADefenceChangeNothingAndShowNoFlash) {
    TestShot two(*world, 2);
    strike(two, 3);
    frames(10);  // the last flash is over
    life->DEFENSA = true;
    strike(two, 5);
    EXPECT_FLOAT_EQ(life->ActualLife, 24);
    EXPECT_EQ(life->CotadorDisparosContador, 3);
    EXPECT_FALSE(flash->cambio);
    EXPECT_EQ(bodyColor(), kBodyColor);
    life->DEFENSA = false;
    strike(two);
    EXPECT_EQ(life->CotadorDisparosContador, 4);  // the count goes on from where the defence found it
    EXPECT_TRUE(flash->cambio);
    EXPECT_EQ(bodyColor(), kFlash);
    frames(6);  // a tenth of a second later the body has its own colour back
    EXPECT_FALSE(flash->cambio);
    EXPECT_EQ(bodyColor(), kBodyColor);
}

TEST_F(BossLife, AfterTheKillNoHitByContactOrMessagePaysOrSendsAnything) {
    TestShot big(*world, 40);
    strike(big);
    ASSERT_EQ(heard->heard, std::vector<std::string>{"DestoyComandante"});
    const float lifeLeft = life->ActualLife;
    TestShot one(*world, 1);
    strike(one, 12);
    body->sendMessage("onShoot", one.collider());
    life->onShoot(big.collider());
    EXPECT_EQ(heard->heard, std::vector<std::string>{"DestoyComandante"});
    EXPECT_FLOAT_EQ(life->ActualLife, lifeLeft);
    EXPECT_DOUBLE_EQ(Globals::Puntos, 500);

    // Shown again, the body can be hit again with the life it had left: the next hit kills at once.
    body->setActive(false);
    body->setActive(true);
    EXPECT_FALSE(life->murio);
    EXPECT_FLOAT_EQ(life->ActualLife, lifeLeft);
    strike(one);
    EXPECT_EQ(heard->count("DestoyComandante"), 2u);
}

TEST_F(BossLife, TheOnShootMessageTakesAHitPastTheContactsChecks) {
    TestShot three(*world, 3);
    life->setLife = false;
    strike(three);
    EXPECT_FLOAT_EQ(life->ActualLife, 30);  // the body ignores contacts while its life is off
    body->sendMessage("onShoot", three.collider());
    EXPECT_FLOAT_EQ(life->ActualLife, 27);
}

TEST_F(BossLife, InTheLastLevelTheDefenceGoesToTheBodysParentAndTheKillToPadre) {
    Globals::Nivel = 100;
    TestShot two(*world, 2);
    strike(two, 10);
    EXPECT_EQ(rootHeard->heard, std::vector<std::string>{"ActivarDefensa"});
    EXPECT_TRUE(heard->heard.empty());
    TestShot big(*world, 100);
    strike(big);
    EXPECT_EQ(heard->heard, std::vector<std::string>{"DestoyComandante"});
    EXPECT_EQ(rootHeard->heard.size(), 1u);
}

TEST_F(BossLife, AKillWithItsBehaviourGoneSwitchesTheBodyOffWithoutPayOrMessage) {
    GameObject* gone = make("Gone");
    gone->addComponent<BossMessages>();
    gone->setActive(false);
    life->Padre = gone;
    TestShot big(*world, 40);
    strike(big);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_DOUBLE_EQ(Globals::Puntos, 0);
    EXPECT_TRUE(heard->heard.empty());
}

TEST_F(BossLife, NewColoursToGoBackToAreReadOnlyAsFarAsBothListsReach) {
    auto* look = body->getComponent<MeshRenderer>();
    look->materials().push_back(ModelKit::solid(kBodyColor));  // a second material, not known to the flash
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    flash->SetInitialColors({});  // short: nothing changes, nothing is read past the end
    EXPECT_EQ(flash->colores, std::vector<Color>{kBodyColor});
    flash->SetInitialColors({red, green, green});  // long: only the first is taken
    EXPECT_EQ(flash->colores, std::vector<Color>{red});
    EXPECT_EQ(look->materials()[0]->color(), red);
    EXPECT_EQ(look->materials()[1]->color(), kBodyColor);
}

// Boss 2's counter of hits: every shot while the body has more than 10 life, defence or not.
class HitCounter : public Component {
    GS_COMPONENT(HitCounter, Component)
  public:
    int counted = 0;
    void contar() { ++counted; }
};
GS_METHODS(HitCounter, GS_METHOD(contar))

TEST_F(BossLife, TheHitReportStopsAtTenLifeAndAPartSwitchedOffTakesItsBossWithIt) {
    GameObject* behaviour = make("CMD2");
    auto* counter = behaviour->addComponent<HitCounter>();
    auto* report = body->addComponent<AuxDenfensa>();
    report->padre = behaviour;
    TestShot five(*world, 5);
    life->DEFENSA = true;
    strike(five);  // reported though the body takes nothing
    EXPECT_EQ(counter->counted, 1);
    life->DEFENSA = false;
    strike(five, 3);  // down to 15: each reported, the life read before or after it takes the hit
    const int atFifteen = counter->counted;
    EXPECT_EQ(atFifteen, 4);
    strike(five, 2);  // to 10, then 5: the first may still be reported (read before), the second never
    EXPECT_LE(counter->counted, atFifteen + 1);
    report->contar = false;

    // A part switched off switches its whole boss off, except while the game shuts down.
    GameObject* part = make("Pieza", root);
    auto* keeper = part->addComponent<AsistenteDestructorComandante>();
    keeper->CmdPadre = root;
    part->setActive(false);
    EXPECT_FALSE(root->activeSelf());
    root->setActive(true);
    keeper->quit = true;
    part->setActive(true);
    part->setActive(false);
    EXPECT_TRUE(root->activeSelf());
}

}  // namespace
}  // namespace gs::test
