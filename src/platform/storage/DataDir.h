#pragma once
// Where the game keeps what it writes (preferences, logs of purchases) on this machine.

#include <filesystem>

namespace gs {

// The per-user data folder: $XDG_DATA_HOME/gridstorm, else $HOME/.local/share/gridstorm, else
// ./gridstorm-data.
std::filesystem::path defaultDataDir();

}  // namespace gs
