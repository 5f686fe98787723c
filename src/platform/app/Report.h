#pragma once
// The JSON report a run writes with --report: an ordered list of fields, each a value or null.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gs {

// One run's report. A field without a value is written as null: it means nothing in this run.
class Report {
  public:
    // JSON already written out (a list or an object), put in as it is.
    struct Raw {
        std::string json;
        bool operator==(const Raw&) const = default;
    };
    using Value = std::optional<std::variant<int64_t, double, std::string, bool, Raw>>;

    void set(const std::string& key, Value value);
    const Value* get(const std::string& key) const;
    std::string toJson() const;
    // Writes the report whole; false, with the reason, when any of it could not be written.
    bool writeFile(const std::string& path, std::string& error) const;

  private:
    std::vector<std::pair<std::string, Value>> fields_;
};

std::string jsonEscape(const std::string& s);

}  // namespace gs
