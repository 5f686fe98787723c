#pragma once
// Where the game keeps what it writes (preferences, logs of purchases) on this machine.

#include <filesystem>
#include <string>

namespace gs {

// The per-user data folder: $XDG_DATA_HOME/gridstorm, else $HOME/.local/share/gridstorm, else
// ./gridstorm-data.
std::filesystem::path defaultDataDir();

// Whether the folder can hold the game's files. A folder that refuses them only for now (no write
// permission, a read-only or full disk) counts as one that can: a save already there is still read, and
// the store writes once the folder lets it. False, with the system's reason, where no file can be made
// at all whatever the permissions (a process's folder under /proc, say).
bool canHoldFiles(const std::filesystem::path& dir, std::string& why);

}  // namespace gs
