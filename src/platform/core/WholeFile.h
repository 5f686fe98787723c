#pragma once
// Writing a file in one go, for every part of the engine that saves something the player or a script reads
// (the run report, screenshots).

#include <string>
#include <string_view>

namespace gs {

// Writes `bytes` to `path`, replacing it, and checks that every byte reached the file: false, with the
// system's reason, when the file cannot be opened, is short (a full disk) or fails to close.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace gs
