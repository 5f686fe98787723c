/*
 * Gives each distinct text a small id, its index in one shared list, so equal texts compare equal
 * by number.
 */
#include "platform/core/Name.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace gs {

namespace {
struct Interner {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> ids;
    // Each string has its own allocation, so references from str() survive growth of the vector.
    std::vector<std::unique_ptr<std::string>> texts;
    // Slot 0 holds the empty text, matching a default Name; the first real name gets 1.
    Interner() { texts.push_back(std::make_unique<std::string>()); }
};
Interner& interner() {
    static Interner in;
    return in;
}
}  // namespace

Name::Name(std::string_view text) {
    if (text.empty()) return;
    Interner& in = interner();
    auto it = in.ids.find(text);
    if (it != in.ids.end()) {
        id_ = it->second;
        return;
    }
    // Must be read before the push, while the size is still the new text's index.
    id_ = static_cast<uint32_t>(in.texts.size());
    in.texts.push_back(std::make_unique<std::string>(text));
    in.ids.emplace(std::string(text), id_);
}

const std::string& Name::str() const {
    return *interner().texts[id_];
}

}  // namespace gs
