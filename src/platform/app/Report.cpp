/*
 * Collects named values in the order they are first set, renders them as a JSON object and writes
 * it to disk. The whole text is built in memory before the file is opened. Keys and strings are
 * escaped on the way, while Raw values go in unchanged, so whoever sets one must supply valid
 * JSON.
 */
#include "platform/app/Report.h"

#include <fmt/format.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace gs {

void Report::set(const std::string& key, Value value) {
    // Setting a key again replaces the value in place, so the field keeps its position in the
    // output.
    for (auto& [k, v] : fields_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    fields_.emplace_back(key, std::move(value));
}

// Null means there is no such field; a field written as null gives a pointer to an empty value.
// The pointer leads into the vector, so a later set may invalidate it.
const Report::Value* Report::get(const std::string& key) const {
    for (const auto& [k, v] : fields_)
        if (k == key) return &v;
    return nullptr;
}

std::string jsonEscape(const std::string& s) {
    std::string out;
    // Unsigned matters here: as negative chars, the bytes of UTF-8 text from 0x80 up would pass
    // the test for control characters below.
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
            // JSON has no notation for infinity or NaN.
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

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    // Cleared so that an older error is not reported as this call's reason; EIO stands in when a
    // call fails without setting one.
    errno = 0;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    // Buffered writes to a full disk only fail at the flush or the close, so both are checked.
    int failure = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) failure = errno ? errno : EIO;
    if (std::fflush(f) != 0 && !failure) failure = errno ? errno : EIO;
    // The call comes first in the condition, so the file is closed even after an earlier failure,
    // and the first reason is kept.
    if (std::fclose(f) != 0 && !failure) failure = errno ? errno : EIO;
    if (failure) error = std::strerror(failure);
    return failure == 0;
}

}  // namespace gs
