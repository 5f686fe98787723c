/*
 * Builds each class's look-up from method name to caller, plus one program-wide record of the
 * names in use. A table starts as a copy of its base's entries, so the base must be complete
 * first, and find never has to walk up the class chain.
 */
#include "platform/core/Methods.h"

#include <algorithm>

namespace gs {

const char* methodArgTypeName(const MethodArg& arg) {
    switch (arg.index()) {
        case 0:
            return "none";
        case 1:
            return "int";
        case 2:
            return "float";
        case 3:
            return "bool";
        case 4:
            return "string";
        case 5:
            return "Collider";
        default:
            return "Widget";
    }
}

namespace {
// Indexed by name id: whether some class's table holds that name.
std::vector<bool>& namesInSomeTable() {
    static std::vector<bool> known;
    return known;
}
}  // namespace

bool MethodTable::anyClassHas(Name name) {
    const std::vector<bool>& known = namesInSomeTable();
    return name.id() < known.size() && known[name.id()];
}

MethodTable::MethodTable(const char* className, const MethodTable* base,
                         std::initializer_list<MethodEntry> own)
    : className_(className), base_(base) {
    if (base) entries_ = base->entries_;
    for (const MethodEntry& e : own) {
        std::vector<bool>& known = namesInSomeTable();
        // The id is the index: id 7 with five flags stored grows the list to eight.
        if (known.size() <= e.name.id()) known.resize(e.name.id() + 1, false);
        known[e.name.id()] = true;
        // A linear search, because entries_ is not in id order again until the final sort.
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const MethodEntry& x) { return x.name == e.name; });
        if (it != entries_.end())
            *it = e;  // the derived class's method replaces the base's
        else
            entries_.push_back(e);
    }
    std::sort(entries_.begin(), entries_.end(),
              [](const MethodEntry& a, const MethodEntry& b) { return a.name.id() < b.name.id(); });
}

const MethodEntry* MethodTable::find(Name name) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name.id(),
                               [](const MethodEntry& e, uint32_t id) { return e.name.id() < id; });
    // With ids 2, 5 and 9, looking up 6 stops at 9, so the name check turns a near miss into null.
    return it != entries_.end() && it->name == name ? &*it : nullptr;
}

}  // namespace gs
