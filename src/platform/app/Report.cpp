/*
 * Collects named values and turns them into one JSON object, written out in a single call. Fields
 * stay in the order their keys were first set, and keys and plain strings are escaped on the way
 * out.
 */
#include "platform/app/Report.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/core/WholeFile.h"

namespace gs {

// Setting a key again replaces its value in place, so keys stay unique and the field keeps its
// position.
void Report::set(const std::string& key, Value value) {
    for (auto& [k, v] : fields_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    fields_.emplace_back(key, std::move(value));
}

// Null means the key was never set; a field set without a value gives a pointer to an empty
// optional. A later set of a new key may move the fields and leave the pointer dangling.
const Report::Value* Report::get(const std::string& key) const {
    for (const auto& [k, v] : fields_)
        if (k == key) return &v;
    return nullptr;
}

std::string jsonEscape(const std::string& s) {
    std::string out;
    // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative where char is signed and fall
    // under the 0x20 test below.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20)
                    out += fmt::format("\\u{:04x}", c);
                else
                    out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Report::toJson() const {
    std::string out = "{\n";
    for (size_t i = 0; i < fields_.size(); ++i) {
        const auto& [key, value] = fields_[i];
        out += fmt::format("  \"{}\": ", jsonEscape(key));
        if (!value) {
            out += "null";
        } else if (auto* n = std::get_if<int64_t>(&*value)) {
            out += std::to_string(*n);
        } else if (auto* d = std::get_if<double>(&*value)) {
            // JSON has no infinity or NaN.
            out += std::isfinite(*d) ? fmt::format("{}", *d) : "null";
        } else if (auto* b = std::get_if<bool>(&*value)) {
            out += *b ? "true" : "false";
        } else if (auto* raw = std::get_if<Raw>(&*value)) {
            out += raw->json;
        } else {
            out += "\"" + jsonEscape(std::get<std::string>(*value)) + "\"";
        }
        out += i + 1 < fields_.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

bool Report::writeFile(const std::string& path, std::string& error) const {
    return writeWholeFile(path, toJson(), error);
}

}  // namespace gs
