/*
 * Finds the folder of shipped text files, reads one file whole by its bare name and cuts it into
 * lines. loadTextResource checks the name, joins it to textResourceRoot and hands the bytes to
 * splitLines. The folder is the override when one is set, else the result of a search made once.
 */
#include "platform/storage/TextResources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace gs {

// Each break closes a line and moves start past it: "a\r\nb\n" gives "a" at i = 1, skips two to 3,
// gives "b" at i = 4, then start = 5 equals the size and the tail check adds nothing.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.emplace_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

namespace {

// Where /proc/self/exe cannot be read, the two folders relative to the executable are left out of
// the search.
std::filesystem::path findDefaultRoot() {
    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path exeDir = exe.parent_path();
        candidates.push_back(exeDir / ".." / "assets" / "text");
        candidates.push_back(exeDir / ".." / ".." / "assets" / "text");
    }
#ifdef GS_SOURCE_ASSETS
    candidates.push_back(std::filesystem::path(GS_SOURCE_ASSETS "/text"));
#endif
    for (const auto& dir : candidates) {
        if (std::filesystem::is_directory(dir, ec)) return dir.lexically_normal();
    }
    // Nothing found: keep the last candidate so the error lines still say where we looked.
    return candidates.empty() ? std::filesystem::path("assets/text") : candidates.back().lexically_normal();
}

std::optional<std::filesystem::path>& rootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

uint64_t rootGeneration = 0;

// A resource name is a bare file stem: nothing in it may climb out of the resource folder.
bool isSafeName(std::string_view name) {
    if (name.empty()) return false;
    // The explicit length 3 keeps the NUL in the set; a view built from the literal alone would
    // end before it.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

}  // namespace

void setTextResourceRoot(std::filesystem::path dir) {
    ++rootGeneration;
    if (dir.empty()) {
        rootOverride().reset();
    } else {
        rootOverride() = std::move(dir);
    }
}

uint64_t textResourceRootGeneration() {
    return rootGeneration;
}

const std::filesystem::path& textResourceRoot() {
    if (rootOverride()) return *rootOverride();
    // Searched at the first call without an override and then kept, so clearing a later override
    // does not search again.
    static const std::filesystem::path defaultRoot = findDefaultRoot();
    return defaultRoot;
}

std::optional<std::vector<std::string>> loadTextResource(std::string_view name) {
    if (!isSafeName(name)) {
        logError(cat("Text resource not found: ", name));
        return std::nullopt;
    }
    const std::filesystem::path file = textResourceRoot() / (std::string(name) + ".txt");
    std::error_code ec;
    // With an error_code a failed lookup returns false instead of throwing, and a folder of that
    // name is refused too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        logError(cat("Text resource not found: ", name));
        return std::nullopt;
    }
    // Binary mode leaves the line breaks as stored for splitLines; an empty file gives an empty
    // list, not nullopt.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError(cat("Text resource not found: ", name));
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        logError(cat("Text resource not found: ", name));
        return std::nullopt;
    }
    return splitLines(text);
}

}  // namespace gs
