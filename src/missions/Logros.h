#pragma once
// Achievements: the player signs in to the game services and the account's list is loaded; a reached
// achievement is reported once, with a saved record of which were reached and which the platform
// confirmed, and the unconfirmed ones are sent again by CargarLogros.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/GameServices.h"

class Logros : public gs::Component {
    GS_COMPONENT(Logros, gs::Component)
  public:
    // The account's achievements as the game knows them.
    static const std::vector<std::string>& accountIds();

    std::vector<std::string> LogrosIDAndroid = accountIds();
    std::vector<std::string> LogrosIDIOS;
    std::vector<int> Puntos = std::vector<int>(accountIds().size(), 100);
    std::vector<int> VectorLogros;
    std::vector<bool> LogrosRealizados;
    std::vector<bool> logrosReportados;

    void ProcessAutentication(bool success);
    void ProcessLoadedAchievement(const std::vector<gs::AchievementState>& list);
    void ReportarLogro(int logro);
    void CargarLogros();
    void GuardarLogros();

  protected:
    void awake() override;

  private:
    // Both flag lists one entry per identifier: longer saved lists are cut, shorter ones filled with false.
    void fitLists();
    void report(int logro, bool clearOnFailure);
};
