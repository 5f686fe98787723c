#pragma once
// Text files shipped with the game (tables, language lines), read by name from the assets/text folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gs {

// Splits text into lines at LF, CRLF or CR; no empty line after a final line break; blank lines kept.
std::vector<std::string> splitLines(std::string_view text);

// Sets the folder resources are read from. An empty path goes back to the default search: the first
// existing of <exe dir>/../assets/text, <exe dir>/../../assets/text and the source tree's assets/text.
void setTextResourceRoot(std::filesystem::path dir);

// The folder resources are read from now.
const std::filesystem::path& textResourceRoot();

// Goes up at every setTextResourceRoot, even to the same folder (its files may have been rewritten): a
// reader that keeps what it read reads again when this has moved.
uint64_t textResourceRootGeneration();

// Lines of <root>/<name>.txt; a missing resource writes an error line and gives nullopt, never throws.
std::optional<std::vector<std::string>> loadTextResource(std::string_view name);

}  // namespace gs
