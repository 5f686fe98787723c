// The arrays' road to and from the preference store, apart from the codec so the codec needs no store.
#include "game/PrefsArray.h"
#include "platform/storage/PreferenceStore.h"

namespace PrefsArray {

std::vector<int> getIntArray(std::string_view key) {
    const gs::PreferenceStore& store = gs::prefs();
    if (!store.hasKey(key)) return {};
    // An integer where an array belongs reads as an empty text, and so as a corrupt array.
    return decodeIntArray(key, store.getString(key));
}

void setIntArray(std::string_view key, const std::vector<int>& values) {
    gs::prefs().setString(key, encodeIntArray(values));
}

std::vector<bool> getBoolArray(std::string_view key) {
    const gs::PreferenceStore& store = gs::prefs();
    if (!store.hasKey(key)) return {};
    return decodeBoolArray(key, store.getString(key));
}

void setBoolArray(std::string_view key, const std::vector<bool>& values) {
    gs::prefs().setString(key, encodeBoolArray(values));
}

}  // namespace PrefsArray
