// The game controller: items, kill streaks and missions in play.
#include "game/GameController.h"
#include "game/SceneLinks.h"

#include "game/Globals.h"
#include "missions/GameControllerMissions.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "player/ItemEffects.h"
#include "player/PlayerController.h"
#include "services/AudioManager.h"

namespace {

// Every use lays a fresh copy of the item's bomb, which goes by itself once its blast is over.
void layBomb(const std::vector<gs::TemplateRef>& items, size_t slot, const glm::vec3& at,
             const glm::quat& rotation) {
    // A slot beyond the list or left empty lays nothing, so callers may pass a slot without
    // checking it first. The flag goes on the copy, not on the template it was made from.
    if (slot >= items.size() || !items[slot]) return;
    if (gs::GameObject* copy = gs::instantiate(items[slot], at, rotation))
        if (auto* bomb = copy->getComponent<Bomba>()) bomb->desechable = true;
}

}  // namespace

// Uses made while mission n is not current leave the counter alone, so it holds only uses that can
// count toward the mission. The counter belongs to the caller and starts again from zero in
// InitCount.
void GameController::countUse(int n, int& counter, int target) {
    if (!MissionManager::isCurrent(n)) return;
    ++counter;
    if (counter >= target) reportMission(n);
}

void GameController::InitCount() {
    contadorBombas = contadorSuperBombas = contadorNovas = contadorNovasFrias = 0;
    contadorOndas = contadorEscudos = CoinsInLevel = muertes = puntos = 0;
    cloneAndX2 = ayudanteUsed = misionMuerte = X2Spawn = pMagica = false;
    // Every level starts its own streak: the first kill begins it.
    MuertesConsecutivas = 0;
    // With minus infinity the time since the last kill is infinite, so the first kill in setmuerte
    // takes the reset branch. A 0 here would let a kill in the first 4 seconds of game time count
    // as following another.
    ultimaMuerte = -std::numeric_limits<float>::infinity();
}

// Player is tested before it is used, so a true result also promises a live Player. CrearItems and
// EnApurosBomba use the ship without a further check on the strength of this.
bool GameController::itemsActive() const {
    return beginToplay && !win && !GameOver && !Globals::Win && !Globals::GameOver && !Globals::Pause &&
           Player && Player->activeSelf();
}

void GameController::CrearItems(int id) {
    if (id < 0 || id >= static_cast<int>(itemsUsed.size()) || !itemsActive()) return;
    const auto& M = GameControllerMissions::mision;
    const glm::vec3 at = Player->transform().position();
    PlayerController* ship = shipControls();
    // The use is counted before the item acts, so it enters the run's report even when the item's
    // slot turns out to be empty.
    ++itemsUsed[id];
    switch (id) {
        case 0:
            layBomb(items, 2, at, Player->transform().rotation());
            countUse(mission::kBombs, contadorBombas, M[6]);
            break;
        case 1:
            if (ship) ship->activeShield();
            countUse(mission::kShields, contadorEscudos, M[8]);
            break;
        case 2:
            // The flag limits the report to the first use in a level; InitCount clears it for the
            // next.
            if (MissionManager::isCurrent(mission::kHelper) && !ayudanteUsed) {
                ayudanteUsed = true;
                reportMission(mission::kHelper);
            }
            Ayuda();
            playEffect(16);
            break;
        case 3:
            crearItem2(0);
            countUse(mission::kSupernovas, contadorNovas, M[5]);
            if (MissionManager::isCurrent(mission::kNovaFinish)) LastNovaTime = now();
            break;
        case 4:
            if (ship) ship->SetActiveOnda();
            countUse(mission::kMagneticWaves, contadorOndas, M[7]);
            break;
        case 5:
            layBomb(items, 1, at, gs::euler(90, 0, 0));
            countUse(mission::kSuperBombs, contadorSuperBombas, M[0]);
            break;
        case 6:
            disparoMultiple();
            break;
        case 7:
            crearItem2(1);
            countUse(mission::kFreezeBombs, contadorNovasFrias, M[4]);
            break;
        case 8:
            // The side guns must already be firing when the clone is called. Calling the clone
            // first and firing them afterwards does not meet this mission.
            if (MissionManager::isCurrent(mission::kCloneSideGuns) && !cloneAndX2 && ship &&
                ship->disparaDoble()) {
                cloneAndX2 = true;
                reportMission(mission::kCloneSideGuns);
            }
            Mirror();
            playEffect(15);
            break;
        default:
            break;
    }
}

void GameController::playEffect(int id) {
    if (AudioManager* audio = links::audioManager()) audio->PlayEfectosSonido(id);
}

void GameController::Ayuda() {
    startSequence(ayudanteActive(15));
}

gs::Sequence GameController::ayudanteActive(float tiempo) {
    auto keep = keepAlly(ayudante, &helperUntil_, tiempo);
    co_await keep;
}

// `until` points at the controller's own end time for this ally, shared by all its uses. Used at
// second 10 and again at 18 for 15 seconds each, the helper has its end moved from 25 to 33: the
// first sequence wakes at 25, sees 33 and leaves the ally out, and the second hides it. The small
// tolerance lets a wake-up a hair early by rounding still hide it.
gs::Sequence GameController::keepAlly(gs::Ref<gs::GameObject> ally, double* until, float seconds) {
    *until = std::max(*until, exactNow() + seconds);
    setShown(ally, true);
    co_await gs::waitSeconds(seconds);
    // An earlier use must not take away an ally a later one still has out.
    if (exactNow() >= *until - 1e-4) setShown(ally, false);
}

void GameController::Mirror() {
    startSequence(llamarMirror());
}

gs::Sequence GameController::llamarMirror() {
    if (espejo && Player) {
        const glm::vec3 p = Player->transform().position();
        // The clone is placed across the line x = 0 with its heading turned the other way: a ship
        // at x = 40 with yaw 30 gives a clone at x = -40 with yaw -30. Its z comes from the
        // controller's object, not from the ship.
        espejo->transform().setPosition({-p.x, p.y, transform().position().z});
        float yaw = 0;
        if (PlayerController* ship = shipControls()) yaw = gs::eulerAngles(ship->rotacion).y;
        espejo->transform().setRotation(gs::euler(0, -yaw, 0));
    }
    auto keep = keepAlly(espejo, &mirrorUntil_, 20);
    co_await keep;
}

void GameController::disparoMultiple() {
    PlayerController* ship = shipControls();
    if (!ship) return;
    const int w = Globals::Weapon;
    const bool fast = w >= 3 && w <= 5;
    ship->Activated(true);
    if (fast) ship->ChangeGunsTime();
    const int use = nextBoost_++;
    // The record must be in the list before its sequence starts, so that endMultiShot can find it.
    // The handle is filled in afterwards by looking the use number up again, which holds even if
    // the list changed in between.
    boosts_.push_back({use, fast, {}});
    gs::SequenceHandle run = startSequence(boostDisparos(use));
    for (MultiShot& b : boosts_)
        if (b.use == use) b.run = std::move(run);
}

gs::Sequence GameController::boostDisparos(int use) {
    // 150 counted steps of 0.1 seconds make the 15 seconds. A pass that finds the game paused adds
    // nothing to the count.
    for (int counted = 0; counted < 150;) {
        if (Globals::Pause) {
            co_await gs::nextPhysicsStep();
            continue;
        }
        co_await gs::waitSeconds(0.1f);
        ++counted;
    }
    endMultiShot(use);
    // The wait for a free grid in ActivarX2 starts from the end of the multi-shot, not from its
    // beginning.
    tiempoItem = now();
}

// Removing the record is what makes the end happen once: a second call for the same use finds
// nothing and returns, so each Activated(true) is answered by one Activated(false). The timing
// flag is read from the record because the weapon may have changed since the start, and it is
// copied before the erase invalidates the iterator.
void GameController::endMultiShot(int use) {
    const auto it =
        std::find_if(boosts_.begin(), boosts_.end(), [use](const MultiShot& b) { return b.use == use; });
    if (it == boosts_.end()) return;
    const bool fast = it->fastTiming;
    boosts_.erase(it);
    if (PlayerController* ship = shipControls()) {
        ship->Activated(false);
        if (fast) ship->Returntime();
    }
}

void GameController::endMultiShots() {
    while (!boosts_.empty()) {
        MultiShot& b = boosts_.back();
        // Stopped first, the sequence can no longer reach its own ending. The loop finishes
        // because endMultiShot removes the last record on each pass.
        if (b.run.running()) stopSequence(b.run);
        endMultiShot(b.use);
    }
}

void GameController::ActivarParticulas(int id, glm::vec3 position) {
    const gs::Ref<gs::GameObject>* effect = id == 1   ? &ayudanteParticles
                                            : id == 2 ? &cloneParticles
                                                      : nullptr;
    if (!effect || !*effect) return;
    (*effect)->transform().setPosition(position);
    (*effect)->setActive(true);
    invoke(id == 1 ? "DesactivarParticulas1" : "DesactivarParticulas2", 4);
}

void GameController::DesactivarParticulas1() {
    setShown(ayudanteParticles, false);
}
void GameController::DesactivarParticulas2() {
    setShown(cloneParticles, false);
}

void GameController::crearItem2(int posicion) {
    if (posicion >= 0 && static_cast<size_t>(posicion) < GameItems.size())
        setShown(GameItems[posicion], true);
}

void GameController::setmuerte() {
    ++muertesActual;
    const float t = now();
    // The first kill of a streak counts as 0. Kills at seconds 10, 12 and 15.5 give 0, 1 and 2,
    // and one at 20 comes 4.5 seconds later and starts again at 0. The praise at 15 therefore
    // falls on the sixteenth kill in a row.
    if (t - ultimaMuerte > kStreakGap) {
        MuertesConsecutivas = 0;
    } else {
        ++MuertesConsecutivas;
        switch (MuertesConsecutivas) {
            case 15:
                ShowItemText(38);
                break;
            case 35:
                ShowItemText(39);
                break;
            case 60:
                ShowItemText(40);
                break;
            case 80:
                ShowItemText(41);
                break;
            default:
                if (MuertesConsecutivas > 80 && gs::gameRandom().range(1, 15) == 14) ShowItemText(42);
                break;
        }
    }
    ultimaMuerte = t;
    if (MissionManager::isCurrent(mission::kKills)) {
        ++muertes;
        // Equality, not "at least", keeps kills beyond the target from reporting the mission
        // again.
        if (muertes == GameControllerMissions::mision[12] && !misionMuerte) reportMission(mission::kKills);
    }
}

void GameController::setPuntos(int sumados) {
    // The sum stops at the integer limit instead of wrapping to a negative number. From 480 points
    // a kill worth 30 gives 510 and calls the grid; later kills still add up, but X2Spawn holds
    // back a second one.
    puntos = gs::saturatingAdd(puntos, sumados);
    if (!X2Spawn && puntos >= kGridPoints) {
        X2Spawn = true;
        instanciaX2();
    }
}

void GameController::instanciaX2() {
    ++gridCalls;
    if (objetoX2) objetoX2->sendMessage("instanciarX2", {}, gs::SendOptions::DontRequireReceiver);
}

void GameController::SetCoin() {
    if (!MissionManager::isCurrent(mission::kGems)) return;
    ++CoinsInLevel;
    if (CoinsInLevel == GameControllerMissions::mision[11]) reportMission(mission::kGems);
}

void GameController::verificarPM() {
    // The draw is made before the other checks, so every call takes a number from the game's
    // random generator, even when a stone is already out.
    const int draw = gs::gameRandom().range(1, 20);
    if (pMagica || draw != 11 || !piedraMistica) return;
    const glm::vec3 at(gs::gameRandom().range(-180, 180), 2, gs::gameRandom().range(-80, 80));
    gs::instantiate(piedraMistica, at, transform().rotation());
    pMagica = true;
}

void GameController::x2PerPoints(int puntosNecesarios) {
    if (puntos < puntosNecesarios) return;
    // Marking the grid as called keeps setPuntos from calling another at its own threshold in the
    // same level.
    X2Spawn = true;
    instanciaX2();
}

void GameController::ActivarX2() {
    PlayerController* ship = shipControls();
    if (!ship) {
        gs::logWarning("ActivarX2: no player ship to read the side guns of");
        return;
    }
    // While the side guns fire, each call moves the clock forward, so the gap runs from the last
    // call that found them firing.
    if (ship->disparaDoble()) tiempoItem = now();
    if (now() - tiempoItem > kFreeGridGap && !Globals::Pause) instanciaX2();
}

gs::Sequence GameController::congelar() {
    Globals::Congelar = true;
    // Seven waits of 2 seconds make the 14. The flag is looked at only between waits, so one
    // cleared at second 5 ends the sequence at second 6.
    for (int wait = 0; wait < 7; ++wait) {
        co_await gs::waitSeconds(2);
        if (!Globals::Congelar) co_return;
    }
    Globals::Congelar = false;
}

void GameController::lanzarOnda() {
    // The wave period runs even when there is no object to throw.
    startSequence(iniciarOnda(5));
    if (!ondaObject || !Player) return;
    const gs::Transform& ship = Player->transform();
    auto* body = ondaObject->getComponent<gs::Rigidbody>();
    // Set where it starts, not flown there: a throw still in the air must not sweep the arena on its way.
    if (body) {
        body->setPosition(ship.position());
        body->setRotation(transform().rotation());
    } else {
        ondaObject->transform().setPosition(ship.position());
        ondaObject->transform().setRotation(transform().rotation());
    }
    ondaObject->setActive(true);
    if (body) body->setVelocity(kWaveThrowSpeed * ship.forward());
}

gs::Sequence GameController::iniciarOnda(int tiempo) {
    Globals::onda = true;
    // The ship is checked once a second, so the period can outlast it by up to a second. With no
    // ship in play at the start, the flag drops again without a wait.
    for (int counted = 0; counted < tiempo && Player && Player->activeSelf(); ++counted)
        co_await gs::waitSeconds(1);
    Globals::onda = false;
}

void GameController::setLastItemTime() {
    lastItem = now();
}

void GameController::EnApurosBomba() {
    // Help goes to a ship in play only: none lands where it died, in a pause or after the level's end.
    if (!itemsActive()) return;
    if (g1 || g2 || now() - lastItem <= kEmergencyGap) return;
    size_t slot = 0;
    switch (Globals::getStadistic()) {
        case 1:
            slot = 0;
            break;
        case 2:
            slot = 2;
            break;
        default:
            return;
    }
    // `items` and `cantidad` are read by the same slot number, so both lists must reach it. A
    // stock of 0 lays nothing and leaves lastItem unchanged.
    if (slot >= items.size() || slot >= cantidad.size() || !items[slot] || cantidad[slot] < 1) return;
    // Two units ahead of the ship, kept well inside the walls on the play plane.
    const gs::Transform& ship = Player->transform();
    const glm::vec3 ahead = ship.position() + 2.0f * ship.forward();
    // A ship at x = 169 facing along x would get its bomb at 171; the clamp puts it at 170.
    const glm::vec3 at(std::clamp(ahead.x, -170.0f, 170.0f), 2, std::clamp(ahead.z, -70.0f, 70.0f));
    layBomb(items, slot, at, ship.rotation());
    --cantidad[slot];
    lastItem = now();
}
