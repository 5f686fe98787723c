/*
 * Settles a won level and then plays it back as a count-up. start() unlocks levels, keeps the
 * stars, pays the points into experience and rank, and saves, before any animation begins.
 * timeline() then replays the result from `settled`, filling one bar per stage and pausing for
 * rank-ups, while music and mission lines run as sequences of their own. NextMission() and
 * Return() leave the screen, and the first of them to run blocks the other.
 */
#include "ui/GameWonMenu.h"

#include <algorithm>
#include <cmath>

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/LevelTable.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/MenuParts.h"
#include "ui/ScreenLinks.h"
#include "ui/UIManager.h"

GS_METHODS(GameWonMenu, GS_METHOD(NextMission), GS_METHOD(Return))

namespace {

using LevelTable::kBatch, LevelTable::kBatches, LevelTable::kLevels;
// A rank-up: the full bar holds, the backdrop and the next rank's effect show, then the bars start over.
constexpr float kBeforeRankUp = 0.5f, kRankUpShow = 3.0f, kAfterRankUp = 0.5f;

// The requirement of a rank other than the current one.
int requirementAt(int rank) {
    // NextRango() works from the global rank, so the rank is swapped in for the call and put back
    // straight after. Nothing here suspends in between, so no sequence sees the borrowed value.
    const int keep = Globals::Rango;
    Globals::Rango = rank;
    const int need = Globals::NextRango();
    Globals::Rango = keep;
    return need;
}

int clampedInt(int64_t v) {
    return std::max(gs::saturateToInt(v), 0);
}

}  // namespace

void GameWonMenu::unlockAfterWin(int level) {
    if (level < 1 || level > kLevels) return;
    const int b = (level - 1) / kBatch;
    if (Globals::NivelMaximo.size() < kBatches) Globals::NivelMaximo.resize(kBatches, 0);
    // Only a win on the batch's highest open level moves it on; replaying an earlier level changes
    // nothing. With a batch of 10, winning level 20 while it is the highest gives b = 1, raises
    // that entry to 21 and opens the next batch at 21 as well.
    if (level == Globals::NivelMaximo[b]) ++Globals::NivelMaximo[b];
    // The batch's last level also opens the next batch, or its first level would stay shut.
    if (level % kBatch == 0 && b + 1 < kBatches)
        Globals::NivelMaximo[b + 1] = std::max(Globals::NivelMaximo[b + 1], kBatch * b + kBatch + 1);
}

void GameWonMenu::keepStars(int level, double points) {
    if (level < 1 || level > kLevels) return;
    const int stars = LevelTable::starsForPoints(level, points);
    if (Globals::EstrellasNivel.size() < kLevels) Globals::EstrellasNivel.resize(kLevels, 0);
    int& kept = Globals::EstrellasNivel[level - 1];
    // A worse replay never lowers the stars already kept.
    kept = std::max(kept, stars);
}

// Pays for ranks one at a time, since the requirement is asked again after each raise. With 300
// experience, 900 level and 100 mission points the total is 1300; if the rank needs 1000 and the
// next 1500, one rank is gained and 300 stays.
WinSettlement GameWonMenu::settleExperience(int levelPoints, int missionPoints) {
    WinSettlement s;
    s.rankBefore = Globals::Rango;
    s.experienceBefore = Globals::ExperienciaRango;
    s.levelPoints = std::max(levelPoints, 0);
    s.missionPoints = std::max(missionPoints, 0);
    // Summed in 64 bits, as three large ints could overflow an int.
    int64_t total = int64_t{std::max(Globals::ExperienciaRango, 0)} + s.levelPoints + s.missionPoints;
    for (;;) {
        const int need = Globals::NextRango();
        if (need > total) break;
        total -= need;
        gs::saturatingIncrement(Globals::Rango);
        // A requirement at the int limit is paid once at most, then the loop ends.
        if (need == gs::kIntMax) break;
    }
    Globals::ExperienciaRango = clampedInt(total);
    s.rankAfter = Globals::Rango;
    s.experienceAfter = Globals::ExperienciaRango;
    return s;
}

std::string GameWonMenu::paddedPoints(int64_t value) {
    std::string digits = std::to_string(value);
    // 1234 has 4 digits, so 9 zeros go in front: "0000000001234".
    if (digits.size() < 13) digits.insert(0, 13 - digits.size(), '0');
    return digits;
}

void GameWonMenu::start() {
    if (TituloMisionesGanadas) TituloMisionesGanadas->setActive(false);
    if (DescripcionMisiones)
        if (auto* t = DescripcionMisiones->getComponent<gs::Text>()) t->text.clear();
    if (FondoConFade) FondoConFade->setActive(false);
    // Needed before showRanks(), which takes the badge pictures from the manager.
    UImanager = links::screenManager();
    showNumber(0);
    for (auto& s : sliders)
        if (s) s->fillAmount = 0;
    // Shows the old rank, because the settlement further down is what raises it; timeline() brings
    // the badges up to date.
    showRanks(Globals::Rango);
    if (UImanager) MCP = UImanager->GetMisionesConPuntos();

    // Everything the win earns is settled and saved now; the bars only show it, so leaving early loses
    // nothing and the frame rate changes nothing.
    unlockAfterWin(Globals::Nivel);
    keepStars(Globals::Nivel, Globals::Puntos);
    int missions = 0;
    for (int i = 0; i < 3; ++i) missions = gs::saturatingAdd(missions, std::max(wonMissionPoints(MCP, i), 0));
    // The rank and experience from before the win survive only in `settled`, which timeline()
    // reads.
    settled = settleExperience(std::max(gs::saturateToInt(Globals::Puntos), 0), missions);
    Globals::guardar();

    startSequence(music());
    startSequence(timeline());
}

gs::Sequence GameWonMenu::music() {
    if (UImanager) UImanager->PlayOnMusic(5, true);
    co_await gs::waitSeconds(1);
    if (UImanager) UImanager->PlayOnMusic(0, false);
}

void GameWonMenu::showNumber(int64_t value) {
    PuntosActuales = static_cast<float>(value);
    if (PuntosTotales) PuntosTotales->text = paddedPoints(value);
}

void GameWonMenu::showRanks(int rank) {
    auto badge = [this](const std::array<gs::Ref<gs::GameObject>, 2>& slot, int r) {
        if (slot[0] && UImanager)
            if (auto* image = slot[0]->getComponent<gs::Image>())
                image->sprite = UImanager->SendRangoSprites(r);
        if (slot[1])
            if (auto* text = slot[1]->getComponent<gs::Text>()) text->text = std::to_string(r);
    };
    badge(Level, rank);
    badge(NextLevel, gs::saturatingAdd(rank, 1));
}

gs::Sequence GameWonMenu::fillBar(int k, float from, float to, int need, int shownAtEnd) {
    // Eases 5% of the way every hundredth of a second, by the clock, so a slow device takes no longer.
    gs::Image* bar = sliders[k].get();
    constexpr float kLength = 1.21f;
    for (float elapsed = 0; elapsed < kLength; elapsed += gs::Time::deltaTime()) {
        // The gap shrinks by the factor 0.95 per 0.01 s. From 0.3 to 0.5 with a need of 1000,
        // after 0.1 s the gap is 0.2 * 0.599, so v is about 0.380 and the number reads 380.
        const float v = to - (to - from) * std::pow(0.95f, elapsed / 0.01f);
        if (bar) bar->fillAmount = v;
        // Rounded down, so the number never runs ahead of what was earned.
        showNumber(std::min<int64_t>(static_cast<int64_t>(v * need), shownAtEnd));
        // Short moves end early here; a full 0 to 1 sweep runs into the time limit with about 0.2%
        // to go. The lines after the loop set the exact end.
        if (std::abs(to - v) < 0.001f) break;
        co_await gs::nextFrame();
    }
    if (bar) bar->fillAmount = to;
    showNumber(shownAtEnd);
    ValorAnterior = to;
    PTotales = std::max(PTotales, to);
}

gs::Sequence GameWonMenu::timeline() {
    co_await gs::waitSeconds(0.5f);
    int rank = settled.rankBefore;
    // At least 1, since `need` divides below.
    int need = std::max(requirementAt(rank), 1);
    int64_t have = 0;
    const std::array<std::pair<int, int>, 3> stages = {
        {{4, settled.experienceBefore}, {0, settled.levelPoints}, {2, settled.missionPoints}}};
    for (size_t s = 0; s < stages.size(); ++s) {
        const auto [k, amount] = stages[s];
        if (s > 0) idSlider_Actual = static_cast<int>(s) - 1;
        // Not awaited, so the lines appear while the missions' bar fills.
        if (s == 2) startSequence(missionLines());
        int64_t remaining = std::max(amount, 0);
        // The same whole-number steps as the settlement: each rank-up uses the requirement, the rest carries.
        while (rank < settled.rankAfter && have + remaining >= need) {
            // With need 1000, 300 in hand and 900 to add, the bar runs from 0.3 to 1, 700 is used
            // up, and 200 is left for the next rank's bar.
            co_await fillBar(k, float(have) / need, 1, need, need);
            remaining -= need - have;
            have = 0;
            ++rank;
            co_await gs::waitSeconds(kBeforeRankUp);
            co_await rankUp(rank);
            co_await gs::waitSeconds(kAfterRankUp);
            need = std::max(requirementAt(rank), 1);
        }
        co_await fillBar(k, float(have) / need, float(have + remaining) / need, need,
                         clampedInt(have + remaining));
        // The stage's points now count as held, so the next bar starts where this one stopped.
        have += remaining;
        co_await gs::waitSeconds(s == 2 ? 1.7f : 1.2f);
    }
    ValorAnterior = 0;
    idSlider_Actual = 3;
    co_await fillBar(3, 0, float(have) / need, need, clampedInt(have));
    if (!ad) askForAd();
    setRankUpEffect(false);
    showRanks(settled.rankAfter);
    Globals::guardar();
}

gs::Sequence GameWonMenu::rankUp(int rank) {
    if (FondoConFade) FondoConFade->setActive(true);
    setRankUpEffect(true);
    co_await gs::waitSeconds(kRankUpShow);
    // The bars are emptied while the backdrop is still up, and the new rank appears once it has
    // gone.
    for (auto& bar : sliders)
        if (bar) bar->fillAmount = 0;
    PTotales = 0;
    ValorAnterior = 0;
    showNumber(0);
    if (FondoConFade) FondoConFade->setActive(false);
    setRankUpEffect(false);
    showRanks(rank);
}

void GameWonMenu::setRankUpEffect(bool on) {
    if (NextLevel[1])
        if (auto* effect = NextLevel[1]->getComponent<gs::Animator>()) effect->setBool("T", on);
}

gs::Sequence GameWonMenu::missionLines() {
    gs::Text* lines = DescripcionMisiones ? DescripcionMisiones->getComponent<gs::Text>() : nullptr;
    for (int i = 0; i < 3; ++i) {
        const int points = wonMissionPoints(MCP, i);
        // A mission without points adds no line but still takes its 0.4 s.
        if (points > 0) {
            if (lines)
                lines->text += "- " + wonMissionText(MCP, i) + " : " + std::to_string(points) + " Pts\n";
            if (TituloMisionesGanadas && !TituloMisionesGanadas->activeSelf())
                TituloMisionesGanadas->setActive(true);
        }
        co_await gs::waitSeconds(0.4f);
    }
}

void GameWonMenu::askForAd() {
    if (!UImanager) return;
    // Every tenth level asks for ad 3 without a draw, and other levels below 7 ask for none.
    // Otherwise up to 3 gives ad 3, 4 to 16 gives ad 2, and higher values none; draws of 8 to 16
    // leave `ad` unset.
    if (Globals::Nivel % 10 == 0) {
        UImanager->MostrarAnuncio(3);
        ad = true;
        return;
    }
    if (Globals::Nivel < 7) return;
    const int r = gs::gameRandom().range(0, 20);
    if (r <= 3) {
        UImanager->MostrarAnuncio(3);
        ad = true;
    } else if (r <= 7) {
        UImanager->MostrarAnuncio(2);
        ad = true;
    } else if (r <= 16) {
        UImanager->MostrarAnuncio(2);
    }
}

void GameWonMenu::leave() {
    leaving_ = true;
    // Keeps timeline() from asking for an ad after the player has chosen to leave.
    ad = true;
    gs::destroy(gameObject());
}

void GameWonMenu::NextMission() {
    if (leaving_) return;
    if (Globals::Nivel % 10 == 0)
        if (GameController* gc = links::gameControllerByName(); gc && gc->Player)
            gc->Player->setActive(false);
    leave();
    if (UImanager) {
        UImanager->Click(false);
        UImanager->PlayOnMusic(1, true);
        UImanager->SetNuevoNivelDesbloqueado(true);
        UImanager->OnMenuNiveles();
    }
    // Cleared before the save, so the next level does not begin with this one's points.
    Globals::Puntos = 0;
    Globals::guardar();
}

void GameWonMenu::Return() {
    if (leaving_) return;
    Globals::guardar();
    Globals::Puntos = 0;
    leave();
    if (UImanager) UImanager->OnMenuPrincipal();
}
