#pragma once
// The texts the game shows (labels, banners, mission descriptions), one per line of the current language's
// resource, looked up by line number.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

// Before the first frame (after the saved progress is loaded, since loading sets the language) it reads the
// resource of Globals::Idioma: "Spanish" for 1, "English" for anything else.
class LenguajeController : public gs::Component {
    GS_COMPONENT(LenguajeController, gs::Component)
  public:
    // A language chosen for this run only (the runner's --language), put into Globals::Idioma before the
    // texts are read and never saved.
    static inline std::optional<int> languageForRun;

    static void ReadFile(int lenguaje);
    // Line `index`; a line the resource lacks is the empty text (and a log line).
    static std::string getStringSpecific(int index);
    // Line `index` with each comma turned into a line break.
    static std::string MissionString(int index);
    // Puts `lines` in place of a resource (tests bring their own).
    static void setLines(std::vector<std::string> lines) { textos = std::move(lines); }
    static const std::vector<std::string>& lines() { return textos; }

  protected:
    void awake() override;

  private:
    static inline std::vector<std::string> textos;
};

// The label lines the screens show, by what they say.
namespace textline {
enum : int {
    Play = 0,
    Shop = 1,
    Scores = 2,
    FollowUs = 3,
    GameMode = 4,
    Levels = 5,
    QuickPlay = 6,
    Infinite = 7,
    Back = 8,
    ChooseSector = 9,
    Pilot = 10,
    Rank = 11,
    Items = 12,
    SectorLocked = 13,
    SectorLockedHelp = 14,
    Close = 15,
    OpensWith = 16,
    OneOfItsItems = 17,
    NotAvailable = 18,
    Opening = 19,
    Next = 20,
    Return = 21,
    Restart = 22,
    Home = 23,
    GameOver = 24,
    LevelComplete = 25,
    TradeCrystals = 26,
    MissionsWon = 27,
    ModeLevelsHelp = 28,
    ModeQuickHelp = 29,
    ModeInfiniteHelp = 30,
    Progress = 31,
    Sector = 32,
    Leaderboard = 33,
    Pause = 34,
    Resume = 35,
    Quit = 36,
    Experience = 43,
    // The mission line of mission 20, which the other mission lines leave out.
    Mission20 = 78,
    LevelPoints = 79,
    Total = 80,
    Missions = 81,
    Weapons = 82,
    QuitLevelQuestion = 83,
    Lives = 84,
    Buy = 85,
    Timing = 86,
    Damage = 87,
    Range = 88,
    RankNeeded = 89,
    CrystalsExchanged = 90,
    Owned = 91,
    NextLife = 92,
    Exchange = 93,
    StoreUnavailable = 94,
    RankUp = 95,
};
}  // namespace textline
