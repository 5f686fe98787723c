// Gridstorm: the program's entry point. Parses the command line and runs the game.

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <variant>
#include <vector>

#include "bosses/CMDAnimationController.h"
#include "bosses/ComandanteManager.h"
#include "enemies/CreatorManager.h"
#include "enemies/SpawnBombas.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/LevelTable.h"
#include "game/VelocityControl.h"
#include "missions/MissionManager.h"
#include "platform/app/Runner.h"
#include "platform/app/Window.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "run/Autopilot.h"
#include "run/MenuAutopilot.h"
#include "scene/GameScene.h"
#include "scene/LevelStart.h"
#include "services/LenguajeController.h"
#include "ui/StonesMenu.h"
#include "ui/UIManager.h"

namespace {

class Gridstorm : public gs::GameHooks {
  public:
    explicit Gridstorm(const gs::RunnerOptions& options) : options_(options) {}
    ~Gridstorm() override {
        if (gs::Input::source() == &autopilot_) gs::Input::setSource(nullptr);
    }

    void buildScene(gs::World& world) override {
        // The scene's start-up log is held back until the command line is known to be good: a bad one
        // answers with its one line only.
        startLog_.emplace();
        if (options_.language) LenguajeController::languageForRun = *options_.language == "es" ? 1 : 0;
        buildGameScene(world);
    }

    std::optional<int> afterSceneLoad(gs::World& world) override {
        if (options_.autopilot) gs::Input::setSource(&autopilot_);
        if (options_.level) {
            if (auto problem = scene::levelStartProblem(world, *options_.level)) {
                startLog_.reset();
                std::fprintf(stderr, "gridstorm: --level: %s\n", problem->c_str());
                return 2;
            }
            level_ = *options_.level;
        }
        // With no level to start the autopilot walks the menus to one, as a player would; with one, it only
        // takes play back from a pause.
        if (options_.autopilot) menuPilot_.emplace(level_ == 0);
        releaseStartLog();
        if (level_ == 0) return std::nullopt;
        scene::launchLevel(world, level_);
        killsBefore_ = Globals::EnemyDestroy;
        return std::nullopt;
    }

    void fillReport(gs::Report& r) override {
        GameController* gc = gameController();
        const bool started = gc && gc->levelStarted() != 0;
        // The infinite mode (level -1) has no row: no kind, no boss, no stars.
        const bool infinite = started && gc->levelStarted() == GameController::kInfiniteLevel;
        // Fields about the level read null when no level was started.
        auto levelField = [&](const char* key, auto value) {
            if (started)
                r.set(key, value);
            else
                r.set(key, std::nullopt);
        };
        const std::string outcome = screens() ? screens()->outcome : std::string();
        levelField("level", static_cast<int64_t>(started ? gc->levelStarted() : 0));
        if (started && !infinite)
            r.set("kind", static_cast<int64_t>(gc->stage[8]));
        else
            r.set("kind", std::nullopt);
        levelField("outcome", outcome.empty() ? std::string("running") : outcome);
        levelField("stars",
                   static_cast<int64_t>(started && !infinite && outcome == "won"
                                            ? LevelTable::starsForPoints(gc->levelStarted(), Globals::Puntos)
                                            : 0));
        // The seconds a timed level's countdown has left (null in the other kinds).
        if (started && gc->IsTimeMode)
            r.set("countdown", static_cast<int64_t>(gc->RestTime()));
        else
            r.set("countdown", std::nullopt);
        r.set("points", Globals::Puntos);
        levelField("kills", int64_t{Globals::EnemyDestroy} - killsBefore_);
        levelField("deaths", static_cast<int64_t>(started ? gc->deathsInLevel : 0));
        r.set("lives", static_cast<int64_t>(Globals::Vidas));
        // The seconds until the next life comes (null with the lives full, when none is coming).
        StonesMenu* livesTimer = livesTimer_.get() ? livesTimer_.get()->getComponent<StonesMenu>() : nullptr;
        if (livesTimer && Globals::Vidas < livesTimer->MaxCantidadVidas)
            r.set("next_life_in", static_cast<int64_t>(livesTimer->TimeLifes));
        else
            r.set("next_life_in", std::nullopt);
        r.set("weapon", static_cast<int64_t>(Globals::Weapon));  // the equipped weapon's id
        if (started && gc->manager)
            r.set("ships_created", static_cast<int64_t>(gc->manager->shipsCreated));
        else
            r.set("ships_created", std::nullopt);
        // When the boss's fight began and when it was killed (seconds of the run), and how often it defended;
        // null outside boss levels, and for what has not happened.
        const bool bossLevel = started && !infinite && gc->stage[8] == 2;
        auto bossTime = [&](const char* key, double at) {
            if (bossLevel && at >= 0)
                r.set(key, at);
            else
                r.set(key, std::nullopt);
        };
        bossTime("boss_started_at", bossStartedAt_);
        bossTime("boss_killed_at", bossKilledAt_);
        if (bossLevel)
            r.set("boss_defences", static_cast<int64_t>(bossDefences_));
        else
            r.set("boss_defences", std::nullopt);
        // What the level's options did: seconds the ship flew slowed by the speed cycle, batches the bomb
        // field laid, seconds the whirlpool turned.
        levelField("slowed_seconds", slowedSeconds_);
        levelField("bomb_batches", bombBatches_);
        levelField("whirlpool_seconds", whirlpoolSeconds_);
        r.set("nan_positions", nanPositions_);
        // The screens the run opened, in order, and the levels it played.
        if (UIManager* ui = screens()) {
            std::string list = "[";
            for (const auto& o : ui->opened)
                list += fmt::format("{}{{\"name\": \"{}\", \"time\": {:.2f}}}", list.size() > 1 ? ", " : "",
                                    gs::jsonEscape(o.name), o.time);
            r.set("screens", gs::Report::Raw{list + "]"});
            std::string levels = "[";
            for (int level : ui->levelsPlayed)
                levels += fmt::format("{}{}", levels.size() > 1 ? ", " : "", level);
            r.set("levels_played", gs::Report::Raw{levels + "]"});
        }
        // Uses of each item in the run, by item id.
        if (gc) {
            std::string used = "[";
            for (int n : gc->itemsUsed) used += fmt::format("{}{}", used.size() > 1 ? ", " : "", n);
            r.set("items_used", gs::Report::Raw{used + "]"});
        } else {
            r.set("items_used", std::nullopt);
        }
        // The missions won in the last level played, by number.
        std::string won = "[";
        for (int id : MissionManager::MisionesCompletas)
            if (id >= 0) won += fmt::format("{}{}", won.size() > 1 ? ", " : "", id + 1);
        r.set("missions_won", gs::Report::Raw{won + "]"});
        r.set("most_enemy_managers", mostEnemyManagers_);
        r.set("most_in_play_displays", mostInPlayDisplays_);
        r.set("result_screens", static_cast<int64_t>(screens() ? screens()->wins + screens()->losses : 0));
    }

    // A level run headless ends with its level: there is no one to press a button on the screen after it.
    bool finished() override {
        countNanPositions();
        watchBoss();
        countAlive();
        watchOptions();
        if (menuPilot_) menuPilot_->frame();
        if (options_.autopilot) itemPilot_.frame();
        if (!options_.headless || level_ == 0 || !screens() || screens()->outcome.empty()) return false;
        // The result screen is left to settle first (faded in, its bars counted), so the run's last frame
        // shows it as a player reads it; a screen that never settles is left after a while all the same.
        ++framesAfterOutcome_;
        return (framesAfterOutcome_ > kFramesAfterOutcome && screens()->resultScreenSettled()) ||
               framesAfterOutcome_ > kSecondsToSettle * options_.fps;
    }

    std::string summary() override {
        const auto& t = gs::World::current()->time();
        return fmt::format(
            "gridstorm: ran {} frames ({:.2f} s simulated, {} physics steps); lives {}, gems {}",
            t.frameCount, t.unscaledTime / 1e6, t.stepCount, Globals::Vidas, Globals::Gemas);
    }

  private:
    // Writes out the start-up log held back while the scene was built.
    void releaseStartLog() {
        if (!startLog_) return;
        const std::vector<gs::LogCapture::Line> lines = startLog_->lines();
        startLog_.reset();
        for (const auto& l : lines) {
            const char* prefix = l.level == gs::LogLevel::Warning ? "warning: "
                                 : l.level == gs::LogLevel::Error ? "error: "
                                                                  : "";
            std::fprintf(stderr, "%s%s\n", prefix, l.text.c_str());
        }
    }

    // A ship or the player somewhere no number can say is a fault the report must show.
    void countNanPositions() {
        auto check = [this](gs::GameObject* g) {
            const glm::vec3 p = g->transform().position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) ++nanPositions_;
        };
        static const gs::Name kShip("Nave"), kBoss("Boss");
        for (gs::GameObject* ship : gs::World::current()->objectsWithTag(kShip)) check(ship);
        for (gs::GameObject* part : gs::World::current()->objectsWithTag(kBoss)) check(part);
        if (gs::GameObject* player = player_.get()) check(player);
    }

    // The level's boss, as long as its copy lives (switched off after its death, gone at the next level).
    void watchBoss() {
        GameController* gc = gameController();
        gs::GameObject* boss = gc ? gc->jef.get() : nullptr;
        if (!boss) return;
        // The boss's parts are read once per boss copy, not searched for every frame.
        if (boss != watchedBoss_.get()) {
            watchedBoss_ = boss;
            bossStaging_.clear();
            bossLives_.clear();
            for (auto* staging : boss->getComponentsInChildren<CMDAnimationController>(true))
                bossStaging_.emplace_back(staging);
            for (auto* life : boss->getComponentsInChildren<ComandanteManager>(true))
                bossLives_.emplace_back(life);
        }
        const double now = gs::World::current()->time().unscaledTime / 1e6;
        if (bossStartedAt_ < 0)
            for (const auto& staging : bossStaging_)
                if (staging && staging->entered()) bossStartedAt_ = now;
        int defences = 0;
        bool killed = false;
        for (const auto& life : bossLives_) {
            if (!life) continue;
            defences += life->defencesSent;
            killed = killed || life->murio;
        }
        bossDefences_ = std::max(bossDefences_, defences);
        if (killed && bossKilledAt_ < 0) bossKilledAt_ = now;
    }

    void watchOptions() {
        GameController* gc = gameController();
        if (!gc) return;
        // The options' objects are the scene's own, for the whole run: their parts are read once.
        if (!cycle_ && gc->speedController) cycle_ = gc->speedController->getComponent<VelocityControl>();
        if (!bombField_ && gc->spawnBombas) bombField_ = gc->spawnBombas->getComponent<SpawnBombas>();
        const double dt = gs::Time::deltaTime();
        if (VelocityControl* cycle = cycle_.get(); cycle && cycle->isActiveAndEnabled() && cycle->slowed())
            slowedSeconds_ += dt;
        if (gs::GameObject* vortex = gc->agujero.get(); vortex && vortex->activeInHierarchy())
            whirlpoolSeconds_ += dt;
        // A batch is laid all at once: the field's bombs in play rise by it in one frame.
        SpawnBombas* field = bombField_.get();
        const int bombs = field && field->isActiveAndEnabled() ? field->cuantasBombas(2) : 0;
        if (bombs > bombsInField_) ++bombBatches_;
        bombsInField_ = bombs;
    }

    // A level's enemy manager and the in-play display come one at a time; the report keeps the most seen.
    void countAlive() {
        static const gs::Name kManager("ManagerNaves");
        const auto managers = static_cast<int64_t>(gs::World::current()->objectsWithTag(kManager).size());
        int64_t displays = 0;
        if (gs::GameObject* canvas = canvas_.get())
            for (gs::GameObject* o : canvas->children()) displays += o->name() == "Juego(Clone)";
        mostEnemyManagers_ = std::max(mostEnemyManagers_, managers);
        mostInPlayDisplays_ = std::max(mostInPlayDisplays_, displays);
    }

    UIManager* screens() {
        gs::GameObject* g = screens_.get();
        return g ? g->getComponent<UIManager>() : nullptr;
    }
    GameController* gameController() {
        gs::GameObject* g = gameController_.get();
        return g ? g->getComponent<GameController>() : nullptr;
    }

    const gs::RunnerOptions& options_;
    int level_ = 0;
    int64_t nanPositions_ = 0;
    gs::Ref<gs::GameObject> watchedBoss_;
    std::vector<gs::Ref<CMDAnimationController>> bossStaging_;
    std::vector<gs::Ref<ComandanteManager>> bossLives_;
    double bossStartedAt_ = -1, bossKilledAt_ = -1;
    int bossDefences_ = 0;
    gs::TaggedObject player_{"Player"};
    // Read every frame, held between frames.
    gs::NamedObject screens_{"UI Manager"}, canvas_{"Canvas"}, livesTimer_{"LivesTimer"};
    gs::TaggedObject gameController_{"GameController"};
    static constexpr int kFramesAfterOutcome = 3;
    static constexpr int kSecondsToSettle = 30;
    int framesAfterOutcome_ = 0;
    int killsBefore_ = 0;
    Autopilot autopilot_;
    std::optional<MenuAutopilot> menuPilot_;
    ItemAutopilot itemPilot_;
    int64_t mostEnemyManagers_ = 0, mostInPlayDisplays_ = 0;
    gs::Ref<VelocityControl> cycle_;
    gs::Ref<SpawnBombas> bombField_;
    double slowedSeconds_ = 0, whirlpoolSeconds_ = 0;
    int64_t bombBatches_ = 0;
    int bombsInField_ = 0;
    std::optional<gs::LogCapture> startLog_;
};

}  // namespace

int main(int argc, char** argv) {
    auto parsed = gs::parseRunnerArgs(argc, argv);
    if (auto* code = std::get_if<int>(&parsed)) return *code;
    gs::RunnerOptions options = std::get<gs::RunnerOptions>(parsed);
    if (!options.headless && !options.screenshot && !gs::Window::displayAvailable()) {
        std::fprintf(stderr, "gridstorm: no display found; running headless\n");
        options.headless = true;
    }
    gs::Runner runner(options);
    if (auto code = runner.init()) return *code;
    Gridstorm game(options);
    return runner.run(game);
}
