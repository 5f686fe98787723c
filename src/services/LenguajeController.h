#pragma once
// The texts shown in play, one per line of the current language's resource.

#include <string>

// Until the language resources exist, a line reads "line N".
struct LenguajeController {
    static std::string getStringSpecific(int line) { return "line " + std::to_string(line); }
    static std::string MissionString(int line) { return getStringSpecific(line); }
};
