#include "run/RunReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enemies/CreatorManager.h"
#include "enemies/SpawnX2.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/LevelTable.h"
#include "missions/MissionManager.h"
#include "platform/app/Report.h"
#include "player/PiedraMistica.h"
#include "run/ReportField.h"
#include "services/Ad.h"
#include "ui/StonesMenu.h"
#include "ui/UIManager.h"

namespace run {

namespace {
// Whole numbers as a JSON list.
template <typename List>
gs::Report::Raw jsonList(const List& values) {
    std::string list = "[";
    for (const auto& v : values) list += fmt::format("{}{}", list.size() > 1 ? ", " : "", v);
    return {list + "]"};
}
}  // namespace

void RunReport::levelStarting() {
    killsBefore_ = Globals::EnemyDestroy;
}

void RunReport::frame() {
    countNanPositions();
    boss_.frame(gameController());
    countAlive();
    options_.frame(gameController());
}

void RunReport::fill(gs::Report& r) {
    GameController* gc = gameController();
    const bool started = gc && gc->levelStarted() != 0;
    // The infinite mode (level -1) has no row: no kind, no boss, no stars.
    const bool infinite = started && gc->levelStarted() == GameController::kInfiniteLevel;
    // Fields about the level read null when no level was started.
    auto levelField = [&](const char* key, auto value) { setOrNull(r, key, started, value); };
    const std::string outcome = screens() ? screens()->outcome : std::string();
    levelField("level", static_cast<int64_t>(started ? gc->levelStarted() : 0));
    setOrNull(r, "kind", started && !infinite, static_cast<int64_t>(started ? gc->stage[8] : 0));
    levelField("outcome", outcome.empty() ? std::string("running") : outcome);
    levelField("stars",
               static_cast<int64_t>(started && !infinite && outcome == "won"
                                        ? LevelTable::starsForPoints(gc->levelStarted(), Globals::Puntos)
                                        : 0));
    // The seconds a timed level's countdown has left (null in the other kinds).
    const bool timed = started && gc->IsTimeMode;
    setOrNull(r, "countdown", timed, static_cast<int64_t>(timed ? gc->RestTime() : 0));
    r.set("points", Globals::Puntos);
    levelField("kills", int64_t{Globals::EnemyDestroy} - killsBefore_);
    levelField("deaths", static_cast<int64_t>(started ? gc->deathsInLevel : 0));
    r.set("lives", static_cast<int64_t>(Globals::Vidas));
    // The seconds until the next life comes (null with the lives full, when none is coming).
    StonesMenu* livesTimer = livesTimer_.get() ? livesTimer_.get()->getComponent<StonesMenu>() : nullptr;
    const bool lifeComing = livesTimer && Globals::Vidas < livesTimer->MaxCantidadVidas;
    setOrNull(r, "next_life_in", lifeComing, static_cast<int64_t>(lifeComing ? livesTimer->TimeLifes : 0));
    r.set("weapon", static_cast<int64_t>(Globals::Weapon));  // the equipped weapon's id
    const bool director = started && gc->manager;
    setOrNull(r, "ships_created", director, static_cast<int64_t>(director ? gc->manager->shipsCreated : 0));
    // When the boss's fight began and when it was killed (seconds of the run), and how often it defended.
    boss_.report(r, started && !infinite && gc->stage[8] == 2);
    options_.report(r, started);
    r.set("nan_positions", nanPositions_);
    // The screens the run opened, in order, and the levels it played.
    if (UIManager* ui = screens()) {
        std::string list = "[";
        for (const auto& o : ui->opened)
            list += fmt::format("{}{{\"name\": \"{}\", \"time\": {:.2f}}}", list.size() > 1 ? ", " : "",
                                gs::jsonEscape(o.name), o.time);
        r.set("screens", gs::Report::Raw{list + "]"});
        r.set("levels_played", jsonList(ui->levelsPlayed));
    }
    // Uses of each item in the run, by item id.
    if (gc)
        r.set("items_used", jsonList(gc->itemsUsed));
    else
        r.set("items_used", std::nullopt);
    // The missions won in the last level played, by number.
    std::vector<int> won;
    for (int id : MissionManager::MisionesCompletas)
        if (id >= 0) won.push_back(id + 1);
    r.set("missions_won", jsonList(won));
    // The ads the screens asked for, by kind, and those the player saw, by format.
    if (Ad* ad = gc ? gc->anuncios.get() : nullptr) {
        int asked[6] = {};
        for (int kind : ad->requested)
            if (kind >= 1 && kind <= 5) ++asked[kind];
        std::string json = "{\"asked\": {";
        for (int kind = 1; kind <= 5; ++kind)
            json += fmt::format("{}\"{}\": {}", kind > 1 ? ", " : "", kind, asked[kind]);
        json += "}, \"shown\": {";
        const char* formats[] = {"banner", "interstitial", "video", "network_video"};
        for (const char* f : formats) {
            auto it = ad->seen.find(f);
            json += fmt::format("{}\"{}\": {}", f == formats[0] ? "" : ", ", f,
                                it == ad->seen.end() ? 0 : it->second);
        }
        r.set("ads", gs::Report::Raw{json + "}}"});
    } else {
        r.set("ads", std::nullopt);
    }
    r.set("most_enemy_managers", mostEnemyManagers_);
    r.set("most_in_play_displays", mostInPlayDisplays_);
    r.set("result_screens", static_cast<int64_t>(screens() ? screens()->wins + screens()->losses : 0));
    // Crystals carried to the counter in the run, and the bonus grids laid and cleared (with the farthest a
    // target stood from the centre).
    r.set("crystals", static_cast<int64_t>(CrystalAnimation::recogidos));
    const SpawnX2* grids = gc && gc->objetoX2 ? gc->objetoX2->getComponent<SpawnX2>() : nullptr;
    if (grids)
        r.set("bonus_grids", gs::Report::Raw{fmt::format(
                                 R"({{"laid": {}, "cleared": {}, "farthest_x": {}, "farthest_z": {}}})",
                                 grids->laid(), grids->cleared(), grids->farthest().x, grids->farthest().y)});
    else
        r.set("bonus_grids", std::nullopt);
}

// A ship or the player somewhere no number can say is a fault the report must show.
void RunReport::countNanPositions() {
    auto check = [this](gs::GameObject* g) {
        const glm::vec3 p = g->transform().position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) ++nanPositions_;
    };
    static const gs::Name kShip("Nave"), kBoss(links::kBossTag);
    for (gs::GameObject* ship : gs::World::current()->objectsWithTag(kShip)) check(ship);
    for (gs::GameObject* part : gs::World::current()->objectsWithTag(kBoss)) check(part);
    if (gs::GameObject* player = player_.get()) check(player);
}

// A level's enemy manager and the in-play display come one at a time; the report keeps the most seen.
void RunReport::countAlive() {
    static const gs::Name kManager(links::kManagerNavesTag);
    const auto managers = static_cast<int64_t>(gs::World::current()->objectsWithTag(kManager).size());
    int64_t displays = 0;
    if (gs::GameObject* canvas = canvas_.get())
        for (gs::GameObject* o : canvas->children()) displays += o->name() == links::kInPlayDisplayName;
    mostEnemyManagers_ = std::max(mostEnemyManagers_, managers);
    mostInPlayDisplays_ = std::max(mostInPlayDisplays_, displays);
}

UIManager* RunReport::screens() {
    gs::GameObject* g = screens_.get();
    return g ? g->getComponent<UIManager>() : nullptr;
}

GameController* RunReport::gameController() {
    gs::GameObject* g = gameController_.get();
    return g ? g->getComponent<GameController>() : nullptr;
}

}  // namespace run
