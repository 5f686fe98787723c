// The game controller: the ship's deaths, lives and the level's end.
#include "game/GameController.h"

#include "effects/VideoBloom.h"
#include "enemies/CreatorManager.h"
#include "enemies/Spawn.h"
#include "enemies/poolCreator.h"
#include "game/Controls.h"
#include "game/Globals.h"
#include "game/VelocityControl.h"
#include "missions/GameControllerMissions.h"
#include "missions/MissionManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Slider.h"
#include "player/MovToOrigin.h"
#include "player/PlayerController.h"
#include "services/LenguajeController.h"
#include "ui/UIManager.h"
namespace {
// One rating count: below `regularFrom` is bad, from `bienFrom` on good, between the two middling.
void rate(double value, double regularFrom, double bienFrom) {
    gs::saturatingIncrement(value < regularFrom ? Globals::mal
                            : value < bienFrom  ? Globals::regular
                                                : Globals::bien);
}
}  // namespace

void GameController::scheduleUnDestroy(float delay) {
    // Only the latest delay counts: an older death's delay must never clear the arena flag of a later one.
    cancelInvoke("setUnDestroy");
    invoke("setUnDestroy", delay);
}

void GameController::showLevelOptions(bool hole, bool bombs, float speedFactor, int normalSeconds,
                                      int slowSeconds) {
    if (hole) activeHole();
    setShown(spawnBombas, bombs);
    if (speedFactor > 0) showSpeedCycle(speedFactor, normalSeconds, slowSeconds);
}

void GameController::showSpeedCycle(float factor, int normalSeconds, int slowSeconds) {
    if (!speedController) return;
    if (auto* cycle = speedController->getComponent<VelocityControl>())
        cycle->SetFactor(factor, normalSeconds, slowSeconds);
    setShown(speedController, true);
}

void GameController::hideLevelOptions() {
    // A level over before its whirlpool came never shows it.
    cancelHole();
    setShown(spawnBombas, false);
    setShown(speedController, false);
    setShown(agujero, false);
}

void GameController::morir(bool remolino) {
    if (MissionManager::isCurrent(mission::kNoDeath) || MissionManager::isCurrent(mission::kKills))
        misionMuerte = true;
    setShown(espejo, false);
    if (manager) {
        const std::vector<int> counts = manager->CantidadDeNaves();
        for (size_t k = 0; k < NDPP.size() && k < counts.size(); ++k) NDPP[k] = counts[k];
    }
    murio = true;
    ++deathsInLevel;
    if (!remolino && exposion && Player)
        gs::instantiate(exposion, Player->transform().position(), gs::euler(90, 0, 0));
    rate(exactNow() - tiempoPorVida, 60, 120);
    tiempoPorVida = exactNow();
    Globals::Vidas = std::max(0, gs::saturatingSub(Globals::Vidas, 1));
    vidas = gs::saturatingSub(vidas, 1);
    vidaActual = Globals::Vidas;
    // The life is gone the moment it is spent: closing the game now, or after a quit, never gives it back.
    Globals::guardar();
    Globals::Destruir = true;
    DestroyItems();
    setText(t, gs::cat(vidas));
    if (Globals::Vidas < 1) {
        if (InOleada) Parar.raise();
        GameOverMenu();
        setShown(ayudante, false);
        Finalizar();
    } else if (enabled()) {
        disableAyuda();
        if (!GameOver) invoke("revivir", 3);
        scheduleUnDestroy(6);
    }
    if (!GameOver) SetEstado();
}

void GameController::endLevelParts() {
    if (controlSequence_.running()) stopSequence(controlSequence_);
    if (control) control->levelEnded();
    endDirector();
}

void GameController::killPlayer() {
    if (!Player) return;
    if (PlayerController* ship = shipControls()) ship->morir();
    if (Player && Player->activeSelf()) Player->setActive(false);
}

void GameController::startFlyOut() {
    if (!Player) return;
    // Controls off before the ship shows again: a ship that died just before the win flies out from where
    // it fell, and never takes the stick while it does.
    if (PlayerController* controls = shipControls()) controls->setEnabled(false);
    Player->setActive(true);
    if (auto* flyOut = Player->getComponent<MovToOrigin>()) flyOut->setEnabled(true);
}

void GameController::reportMission(int n) {
    if (misiones) misiones->misionRealizada(n);
}

void GameController::revivir() {
    // A level that ended meanwhile keeps its ship where the ending left it.
    if (GameOver || win) return;
    setShown(Player, true);
}

void GameController::Win() {
    if (win || GameOver) return;
    if (MissionManager::isCurrent(mission::kNovaFinish) && now() - LastNovaTime < 5)
        reportMission(mission::kNovaFinish);
    if (MissionManager::isCurrent(mission::kNoDeath) && !misionMuerte) reportMission(mission::kNoDeath);
    AllDestroy();
    DestroyShoots();
    ActivateSticks(false);
    // Won before the level's options go: what they judge as they switch off reads the level as won.
    win = true;
    Globals::Win = true;
    hideLevelOptions();
    Globals::Destruir = true;
    scheduleUnDestroy(1);
    endLevelParts();
    endMultiShots();
    if (PlayerController* ship = shipControls()) ship->endOnda();
    if (murio)
        gs::saturatingIncrement(Globals::regular);
    else
        gs::saturatingIncrement(Globals::bien);
    SetExperience(gs::saturateToInt(int64_t{muertes} + Globals::Nivel + 25));
    if (Globals::Nivel > 10 && Globals::Nivel % 5 == 0) {
        Globals::mal = 0;
        Globals::bien = 0;
        Globals::regular = 1;
    }
    mostrarEstadisticas();
    beginToplay = false;
    cancelInvoke("revivir");
    startFlyOut();
    setShown(ayudante, false);
    setShown(espejo, false);
}

void GameController::Finalizar() {
    // A level ends once: the forced death below reports back here, and the lost level's controllers may
    // ask again; neither does anything more.
    if (GameOver || finalizing_) return;
    // A won level stays won: a late loss (a quit during the fly-out) must not take the win away.
    if (win) return;
    finalizing_ = true;
    AllDestroy();
    if (auto* hordes = dynamic_cast<SpawnAleatorio*>(spawn.get())) hordes->Perder();
    endLevelParts();
    endMultiShots();
    if (PlayerController* ship = shipControls()) ship->endOnda();
    Globals::OnMenu = true;
    if (camara) camara->intensity = 0.3f;
    DestroyShoots();
    ActivateSticks(false);
    hideLevelOptions();
    if (Player && Player->activeSelf()) killPlayer();
    GameOver = true;
    Globals::GameOver = true;
    SetExperience(muertes / 2);
    setShown(ayudante, false);
    gs::saturatingIncrement(Globals::mal);
    scheduleUnDestroy(2);
    if (InOleada) Parar.raise();
    disposeBoss();
    finalizing_ = false;
}

void GameController::GameOverMenu() {
    if (isShowGameOver || WasQuit) return;
    if (UImanager)
        UImanager->OnGameLoose();
    else
        gs::logWarning("no screen manager: the lost screen cannot open");
    isShowGameOver = true;
}

void GameController::AllDestroy() {
    gs::notifications().post(this, kGameOverNotice);
}

void GameController::DestroyShoots() {
    for (const auto& pool : shooters)
        if (pool) pool->DestruirTodo();
}

void GameController::DestroyItems() {
    setShown(g1, false);
}
void GameController::disableAyuda() {
    setShown(espejo, false);
}

void GameController::SetEstado() {
    rate(muertesActual - muertesAnterior, 15, 25);
    muertesAnterior = muertesActual;
    if (!GameOver && !win) mostrarEstadisticas();
}

void GameController::mostrarEstadisticas() {
    const int rating = Globals::getStadistic();
    ShowItemText(rating == 3 ? 40 : rating == 2 ? 39 : 38);
}

void GameController::sliderExperiencia() {
    const int barTop = gs::saturatingMul(Globals::Rango, 100);
    if (experiencia) {
        experiencia->maxValue = static_cast<float>(barTop);
        experiencia->setValue(static_cast<float>(Globals::ExperienciaRango));
    }
    setText(ShowDatos, gs::cat(Globals::ExperienciaRango, "/", barTop));
}

void GameController::SetExperience(int valueToAdd) {
    Globals::setExperience(valueToAdd);
    sliderExperiencia();
}

void GameController::WinFlareExecute() {
    if (!animFlare) return;
    animFlare->setActive(true);
    if (auto* anim = animFlare->getComponent<gs::Animator>()) anim->setTrigger("Win");
    invoke("AnimatorFlareDesactivation", 4);
}

void GameController::AnimatorFlareDesactivation() {
    setShown(animFlare, false);
}

void GameController::ShowItemText(int id) {
    lastItemText = id;
    if (!ItemText) return;
    if (auto* text = ItemText->getComponent<gs::TextMesh>())
        text->text = LenguajeController::getStringSpecific(id);
    if (itemTextRun_.running()) stopSequence(itemTextRun_);
    itemTextRun_ = startSequence(showText());
}

gs::Sequence GameController::showText() {
    ItemText->setActive(true);
    gs::Transform& text = ItemText->transform();
    // Over the ship, a little up the screen from it, and riding with it while it flies.
    if (Player) {
        text.setPosition(Player->transform().position() + glm::vec3(0, 0, 20));
        if (Player->activeSelf()) text.setParent(&Player->transform());
    }
    // Lying on the play plane, read from above; set, not added, so every line lies the same way.
    text.setRotation(gs::euler(90, 0, 0));
    co_await gs::waitSeconds(0.75f);
    hideItemText();
}

void GameController::hideItemText() {
    if (!ItemText) return;
    ItemText->transform().setParent(&transform());
    ItemText->setActive(false);
}

PlayerController* GameController::shipControls() const {
    return Player ? Player->getComponent<PlayerController>() : nullptr;
}
