// The arrays' road to and from the preference store, apart from the codec so the codec needs no store.
#include "game/PrefsArray.h"
#include "platform/storage/PreferenceStore.h"

namespace PrefsArray {

namespace {
// The key's text, or none for an absent key. Anything but a text (an integer, a blob) reads as an empty
// text, which the codec reports as a corrupt array.
std::optional<std::string> storedText(std::string_view key) {
    const gs::PreferenceStore& store = gs::prefs();
    if (!store.hasKey(key)) return std::nullopt;
    return store.holdsText(key) ? store.getString(key) : std::string();
}
}  // namespace

std::vector<int> getIntArray(std::string_view key) {
    const std::optional<std::string> text = storedText(key);
    return text ? decodeIntArray(key, *text) : std::vector<int>{};
}

void setIntArray(std::string_view key, const std::vector<int>& values) {
    gs::prefs().setString(key, encodeIntArray(values));
}

std::vector<bool> getBoolArray(std::string_view key) {
    const std::optional<std::string> text = storedText(key);
    return text ? decodeBoolArray(key, *text) : std::vector<bool>{};
}

void setBoolArray(std::string_view key, const std::vector<bool>& values) {
    gs::prefs().setString(key, encodeBoolArray(values));
}

}  // namespace PrefsArray
