/*
 * Reports achievements to the game services and keeps two parallel flag lists, reached and
 * confirmed, indexed like LogrosIDAndroid. Enabling the component starts a sign-in, and a
 * successful one loads the account's list, which is only counted for the log and changes no flag.
 * ReportarLogro marks, sends and saves; the platform's answer arrives through a callback that
 * updates the confirmed flag and saves again.
 */
#include "missions/Logros.h"

#include "game/PrefsArray.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/storage/PreferenceStore.h"

GS_METHODS(Logros, GS_METHOD(ReportarLogro), GS_METHOD(CargarLogros), GS_METHOD(GuardarLogros))

namespace {
constexpr const char* kReachedKey = "LogrosRealizados";
constexpr const char* kConfirmedKey = "LogrosReportados";
}  // namespace

const std::vector<std::string>& Logros::accountIds() {
    static const std::vector<std::string> ids{"gridstorm-achievement-1", "gridstorm-achievement-2",
                                              "gridstorm-achievement-3", "gridstorm-achievement-4",
                                              "gridstorm-achievement-5"};
    return ids;
}

void Logros::awake() {
    // The answer can come after this component is gone, so the callback holds a Ref and tests it
    // before use.
    gs::Ref<Logros> self(this);
    gs::gameServices().signIn([self](bool ok) {
        if (self) self->ProcessAutentication(ok);
    });
}

void Logros::ProcessAutentication(bool success) {
    if (!success) {
        gs::log("Fallo en la autentication");
        return;
    }
    gs::log("Inicio fue exitoso");
    gs::Ref<Logros> self(this);
    gs::gameServices().loadAchievements([self](std::vector<gs::AchievementState> list) {
        if (self) self->ProcessLoadedAchievement(list);
    });
}

void Logros::ProcessLoadedAchievement(const std::vector<gs::AchievementState>& list) {
    if (list.empty())
        gs::log("No Hay Logros Disponibles");
    else
        gs::logValues("EXISTEN ", static_cast<int>(list.size()), " LOGROS");
}

void Logros::fitLists() {
    const size_t n = LogrosIDAndroid.size();
    LogrosRealizados.resize(n, false);
    logrosReportados.resize(n, false);
}

// The index is used unchecked here and again in the callback, so callers must pass one inside
// LogrosIDAndroid with both flag lists already fitted.
void Logros::report(int logro, bool clearOnFailure) {
    const size_t i = static_cast<size_t>(logro);
    // An achievement with no entry in Puntos is sent with progress 100.
    const double progress = i < Puntos.size() ? Puntos[i] : 100;
    gs::Ref<Logros> self(this);
    gs::gameServices().reportProgress(LogrosIDAndroid[i], progress, [self, i, clearOnFailure](bool ok) {
        gs::log(ok ? "Logro Alcanzado" : "Fallo En el reporte del logro");
        if (!self) return;
        if (ok)
            self->logrosReportados[i] = true;
        else if (clearOnFailure)
            self->logrosReportados[i] = false;
        // The platform's answer is kept as it comes.
        self->GuardarLogros();
    });
}

void Logros::ReportarLogro(int logro) {
    // Reporting needs no earlier load: the lists follow the identifiers.
    fitLists();
    if (logro < 0 || static_cast<size_t>(logro) >= LogrosIDAndroid.size()) {
        gs::logWarning(gs::cat("achievement ", logro, " is not one of the account's ",
                               static_cast<int>(LogrosIDAndroid.size())));
        return;
    }
    // The reached flag is set before the answer is known, so a repeated call stops here even after
    // a failed report; only CargarLogros sends that one again.
    if (LogrosRealizados[logro]) return;
    LogrosRealizados[logro] = true;
    report(logro, true);
    GuardarLogros();
}

void Logros::CargarLogros() {
    LogrosRealizados = PrefsArray::getBoolArray(kReachedKey);
    logrosReportados = PrefsArray::getBoolArray(kConfirmedKey);
    const bool saved = !LogrosRealizados.empty();
    fitLists();
    // Reached flags 1,1,0 with confirmed flags 1,0 are padded to the identifier count, and only
    // index 1 is sent again. A failure here leaves its confirmed flag false, as it already was.
    if (saved)
        for (size_t i = 0; i < LogrosIDAndroid.size(); ++i)
            if (LogrosRealizados[i] && !logrosReportados[i]) report(static_cast<int>(i), false);
    GuardarLogros();
}

void Logros::GuardarLogros() {
    PrefsArray::setBoolArray(kReachedKey, LogrosRealizados);
    PrefsArray::setBoolArray(kConfirmedKey, logrosReportados);
    gs::prefs().commit();
}
