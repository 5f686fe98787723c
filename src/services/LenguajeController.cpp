/*
 * Keeps one language's lines in a static list shared by the whole program, so a lookup needs no
 * controller object, but until a read or setLines fills the list each lookup gives empty text and
 * a warning.
 */
#include "services/LenguajeController.h"

#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/storage/TextResources.h"

GS_METHODS(LenguajeController)

void LenguajeController::awake() {
    if (languageForRun) Globals::Idioma = *languageForRun;
    ReadFile(Globals::Idioma);
}

void LenguajeController::ReadFile(int lenguaje) {
    // A missing resource leaves no texts at all: every label reads empty, which the log explains.
    textos = gs::loadTextResource(lenguaje == 1 ? "Spanish" : "English").value_or(std::vector<std::string>{});
}

std::string LenguajeController::getStringSpecific(int index) {
    if (index < 0 || static_cast<size_t>(index) >= textos.size()) {
        gs::logWarning(gs::cat("no language line ", index, " (the texts have ", textos.size(), ")"));
        return {};
    }
    return textos[static_cast<size_t>(index)];
}

std::string LenguajeController::MissionString(int index) {
    std::string text = getStringSpecific(index);
    // Edits a copy, so the stored line keeps its commas and getStringSpecific still returns it
    // unbroken.
    for (char& c : text)
        if (c == ',') c = '\n';
    return text;
}
