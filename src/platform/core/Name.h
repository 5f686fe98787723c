#pragma once
// Interned names: method names, tags and notification names are compared as small integers.

#include <cstdint>
#include <string>
#include <string_view>

namespace gs {

// An interned string. Constructing one costs a hash look-up; copying and comparing cost nothing.
class Name {
  public:
    Name() = default;
    Name(std::string_view text);
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    uint32_t id() const { return id_; }
    const std::string& str() const;
    bool empty() const { return id_ == 0; }
    bool operator==(const Name& o) const { return id_ == o.id_; }
    bool operator<(const Name& o) const { return id_ < o.id_; }

  private:
    uint32_t id_ = 0;  // 0 is the empty name
};

}  // namespace gs

template <>
struct std::hash<gs::Name> {
    size_t operator()(const gs::Name& n) const noexcept { return n.id(); }
};
