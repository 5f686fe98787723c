#pragma once
// The level-won screen: unlocks the next level, settles the experience and the rank, saves, then counts the
// experience up on its bars; "next" and "return" leave it.

#include <array>
#include <string>

#include "missions/MissionManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UIManager;
namespace gs {
class GameObject;
class Image;
class Text;
}  // namespace gs

// What a win settles, worked out in whole numbers when the screen opens.
struct WinSettlement {
    int rankBefore = 0, experienceBefore = 0;
    int levelPoints = 0, missionPoints = 0;
    int rankAfter = 0, experienceAfter = 0;
};

class GameWonMenu : public gs::Component {
    GS_COMPONENT(GameWonMenu, gs::Component)
  public:
    // Bar 4 the experience already gathered, 0 the level's points, 2 the missions' points, 3 the summary.
    std::array<gs::Ref<gs::Image>, 5> sliders;
    gs::Ref<gs::Text> PuntosTotales;
    // [0] the badge image, [1] the rank number text.
    std::array<gs::Ref<gs::GameObject>, 2> Level, NextLevel;
    gs::Ref<gs::GameObject> FondoConFade, DescripcionMisiones, TituloMisionesGanadas;

    bool ad = false;
    // The count-up's own state: where the last fill left the bar (a fraction of the rank's requirement), the
    // highest fill reached since the last rank-up (1 or more: a rank-up is under way), the number shown last
    // and the stage now counting (0 the level's points, 1 the missions', 3 the summary).
    float ValorAnterior = 0;
    float PTotales = 0;
    float PuntosActuales = 0;
    int idSlider_Actual = 0;
    gs::Ref<::UIManager> UImanager;
    MisionesConPuntos MCP;
    WinSettlement settled;

    void NextMission();
    void Return();

    // Raises the unlocked level of the won level's batch; a batch's last level also opens the next batch.
    static void unlockAfterWin(int level);
    // Keeps the best stars a level ever reached for `points`.
    static void keepStars(int level, double points);
    // Adds the points to the experience and raises the rank as often as they pay for, the excess carried.
    static WinSettlement settleExperience(int levelPoints, int missionPoints);
    // The experience number as shown: zeros in front up to 13 digits.
    static std::string paddedPoints(int64_t value);
    // The level "next" starts while the game has no level map.

  protected:
    void start() override;

  private:
    gs::Sequence timeline();
    gs::Sequence music();
    gs::Sequence missionLines();
    // The rank-up itself: backdrop and effect for their while, then the bars start over at `rank`.
    gs::Sequence rankUp(int rank);
    void setRankUpEffect(bool on);
    // Moves bar k from `from` to `to` (fractions of `need`), the number following it.
    gs::Sequence fillBar(int k, float from, float to, int need, int shownBase);
    void showRanks(int rank);
    void showNumber(int64_t value);
    void askForAd();
    void leave();
    bool leaving_ = false;
};
