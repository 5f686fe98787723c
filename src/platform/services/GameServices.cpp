/*
 * Joins the sign-in requests of many callers into one platform sign-in, and keeps scores and
 * achievement progress in the preference store. Offline answers are queued with later() and run by
 * poll(). Reports check the sign-in when they run, not when they are made, so one queued behind a
 * successful sign-in answer still counts. Scores and progress share one saved format, and a saved
 * value is only ever raised.
 */
#include "platform/services/GameServices.h"

#include <algorithm>
#include <charconv>

#include "platform/services/Purchases.h"
#include "platform/storage/PreferenceStore.h"

namespace gs {

void GameServices::signIn(std::function<void(bool)> done) {
    if (signIn_ == SignIn::Done) {
        later([done = std::move(done), ok = signedIn_] {
            if (done) done(ok);
        });
        return;
    }
    // The caller is listed and the state set to Waiting before authenticate() runs, so an answer
    // given from inside that call would still reach everyone and not be overwritten.
    waiting_.push_back(std::move(done));
    if (signIn_ == SignIn::Waiting) return;
    signIn_ = SignIn::Waiting;
    ++signInsStarted_;
    authenticate();
}

void GameServices::signInAnswered(bool success) {
    signIn_ = SignIn::Done;
    signedIn_ = success;
    // The state is already final and the list swapped out, so a callback may sign out or sign in
    // again without disturbing this loop.
    std::vector<std::function<void(bool)>> callers;
    callers.swap(waiting_);
    for (auto& done : callers)
        if (done) done(success);
}

void GameServices::forgetSignIn() {
    // A sign-in still Waiting is left alone: its answer will come and set signedIn_ then.
    if (signIn_ == SignIn::Done) signIn_ = SignIn::NotStarted;
    signedIn_ = false;
}

void GameServices::poll() {
    std::vector<std::function<void()>> now;
    // Answers queued by these callbacks go into the emptied due_ and run at the next poll.
    now.swap(due_);
    for (auto& answer : now) answer();
}

// ---- offline

namespace {

constexpr const char* kScoresKey = "GameServicesScores";
constexpr const char* kAchievementsKey = "GameServicesAchievements";

// "id=value" entries of a saved list.
std::vector<std::pair<std::string, double>> readValues(const char* key) {
    std::vector<std::pair<std::string, double>> values;
    for (const std::string& entry : splitEntries(prefs().getString(key))) {
        // The last '=' divides, so an id may hold one itself: "a=b=3" reads as id "a=b" with value
        // 3.
        const size_t eq = entry.rfind('=');
        if (eq == std::string::npos || eq == 0) continue;
        double v = 0;
        const char* end = entry.data() + entry.size();
        // Text left over after the number drops the entry: "a=5x" is skipped.
        if (std::from_chars(entry.data() + eq + 1, end, v).ptr != end) continue;
        values.emplace_back(entry.substr(0, eq), v);
    }
    return values;
}

// Keeps the higher of the saved and the new value: with 40 saved, 30 returns without writing and
// 55 replaces it. An id not yet saved takes its first value whatever it is. The whole list is
// rewritten, so entries readValues() skipped disappear, and ids must not hold ';', which separates
// entries.
void raiseValue(const char* key, const std::string& id, double value) {
    auto values = readValues(key);
    auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == id; });
    if (it == values.end())
        values.emplace_back(id, value);
    else if (value > it->second)
        it->second = value;
    else
        return;
    std::vector<std::string> entries;
    for (const auto& [name, v] : values) entries.push_back(name + "=" + std::to_string(v));
    prefs().setString(key, joinEntries(entries));
    prefs().commit();
}

double valueIn(const std::vector<std::pair<std::string, double>>& values, const std::string& id) {
    for (const auto& [name, v] : values)
        if (name == id) return v;
    return 0;
}

double valueOf(const char* key, const std::string& id) {
    return valueIn(readValues(key), id);
}

OfflineGameServices& defaultServices() {
    static OfflineGameServices s;
    return s;
}
GameServices* installed = nullptr;

}  // namespace

OfflineGameServices::OfflineGameServices(std::vector<std::string> achievementIds)
    : achievementIds_(std::move(achievementIds)) {}

void OfflineGameServices::authenticate() {
    later([this] { signInAnswered(signInSucceeds); });
}

void OfflineGameServices::signOut() {
    // A board can only be shown to a signed-in player, so it goes down with the sign-out.
    board_.clear();
    forgetSignIn();
}

bool OfflineGameServices::showLeaderboard(const std::string& id) {
    if (!signedIn()) return false;
    board_ = id;
    return true;
}

void OfflineGameServices::reportScore(const std::string& id, int64_t score, std::function<void(bool)> done) {
    later([this, id, score, done = std::move(done)] {
        const bool ok = signedIn() && !reportsFail;
        if (ok) raiseValue(kScoresKey, id, static_cast<double>(score));
        if (done) done(ok);
    });
}

void OfflineGameServices::loadAchievements(std::function<void(std::vector<AchievementState>)> done) {
    later([this, done = std::move(done)] {
        std::vector<AchievementState> list;
        if (signedIn()) {
            // Read once for the whole list; an achievement never reported comes back with progress
            // 0. Without a sign-in the callback gets an empty list.
            const auto saved = readValues(kAchievementsKey);
            for (const std::string& id : achievementIds_) list.push_back({id, valueIn(saved, id)});
        }
        if (done) done(std::move(list));
    });
}

void OfflineGameServices::reportProgress(const std::string& id, double progress,
                                         std::function<void(bool)> done) {
    later([this, id, progress, done = std::move(done)] {
        const bool ok = signedIn() && !reportsFail;
        // Clamped before it is compared, so 120 is saved as 100 and can't be raised further.
        if (ok) raiseValue(kAchievementsKey, id, std::clamp(progress, 0.0, 100.0));
        if (done) done(ok);
    });
}

int64_t OfflineGameServices::best(const std::string& id) const {
    return static_cast<int64_t>(valueOf(kScoresKey, id));
}

GameServices& gameServices() {
    return installed ? *installed : defaultServices();
}

void setGameServices(GameServices* s) {
    installed = s;
}

}  // namespace gs
