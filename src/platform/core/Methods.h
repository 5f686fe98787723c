#pragma once
// Per-class tables of methods that may be called by name: messages, delayed calls, notifications,
// button bindings and animation events all go through them.

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Name.h"

namespace gs {

class Component;
class Collider;
class Widget;

// The one optional argument of a call by name.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Collider*, Widget*>;

const char* methodArgTypeName(const MethodArg& arg);

enum class CallResult { Called, WrongArgument };

// One named method of a class, with a type-erased caller.
struct MethodEntry {
    Name name;
    const char* paramType;  // "none", "int", "float", "bool", "string", "Collider", "Widget"
    CallResult (*call)(Component* target, const MethodArg& arg);
};

namespace detail {

template <typename P>
struct ArgConvert;

template <>
struct ArgConvert<int> {
    static constexpr const char* name = "int";
    static const int* get(const MethodArg& a) { return std::get_if<int>(&a); }
};
template <>
struct ArgConvert<bool> {
    static constexpr const char* name = "bool";
    static const bool* get(const MethodArg& a) { return std::get_if<bool>(&a); }
};
template <>
struct ArgConvert<std::string> {
    static constexpr const char* name = "string";
    static const std::string* get(const MethodArg& a) { return std::get_if<std::string>(&a); }
};
template <>
struct ArgConvert<Collider*> {
    static constexpr const char* name = "Collider";
    static Collider* const* get(const MethodArg& a) { return std::get_if<Collider*>(&a); }
};
template <>
struct ArgConvert<Widget*> {
    static constexpr const char* name = "Widget";
    static Widget* const* get(const MethodArg& a) { return std::get_if<Widget*>(&a); }
};

template <typename M>
struct MemberTraits;
template <typename C, typename R>
struct MemberTraits<R (C::*)()> {
    using Class = C;
    static constexpr int arity = 0;
};
template <typename C, typename R, typename P>
struct MemberTraits<R (C::*)(P)> {
    using Class = C;
    using Param = std::remove_cvref_t<P>;
    static constexpr int arity = 1;
};

template <auto M>
CallResult callMember(Component* target, const MethodArg& arg) {
    using Traits = MemberTraits<decltype(M)>;
    auto* self = static_cast<typename Traits::Class*>(target);
    if constexpr (Traits::arity == 0) {
        (self->*M)();  // a method without a parameter ignores any argument sent with the call
        return CallResult::Called;
    } else {
        using P = typename Traits::Param;
        if constexpr (std::is_same_v<P, float>) {
            if (auto* f = std::get_if<float>(&arg)) {
                (self->*M)(*f);
                return CallResult::Called;
            }
            if (auto* i = std::get_if<int>(&arg)) {  // an int reaches a float parameter
                (self->*M)(static_cast<float>(*i));
                return CallResult::Called;
            }
            return CallResult::WrongArgument;
        } else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Collider, std::remove_pointer_t<P>>) {
            if (auto* c = ArgConvert<Collider*>::get(arg)) {
                (self->*M)(static_cast<P>(*c));
                return CallResult::Called;
            }
            return CallResult::WrongArgument;
        } else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Widget, std::remove_pointer_t<P>>) {
            if (auto* w = ArgConvert<Widget*>::get(arg)) {
                (self->*M)(static_cast<P>(*w));
                return CallResult::Called;
            }
            return CallResult::WrongArgument;
        } else {
            if (auto* v = ArgConvert<P>::get(arg)) {
                (self->*M)(*v);
                return CallResult::Called;
            }
            return CallResult::WrongArgument;
        }
    }
}

template <auto M>
constexpr const char* paramTypeOf() {
    using Traits = MemberTraits<decltype(M)>;
    if constexpr (Traits::arity == 0) {
        return "none";
    } else {
        using P = typename Traits::Param;
        if constexpr (std::is_same_v<P, float>)
            return "float";
        else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Collider, std::remove_pointer_t<P>>)
            return "Collider";
        else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Widget, std::remove_pointer_t<P>>)
            return "Widget";
        else
            return ArgConvert<P>::name;
    }
}

}  // namespace detail

template <auto M>
MethodEntry methodEntry(const char* name) {
    return MethodEntry{Name(name), detail::paramTypeOf<M>(), &detail::callMember<M>};
}

// The methods of one class (its base class's included), sorted by name id for the look-up.
class MethodTable {
  public:
    MethodTable(const char* className, const MethodTable* base, std::initializer_list<MethodEntry> own);

    const MethodEntry* find(Name name) const;
    const char* className() const { return className_; }
    // Whether any class in the program has a method of this name: every table is built before main, so a
    // name no table holds can reach no component, ever.
    static bool anyClassHas(Name name);
    // Whether this is `other`'s table or a table of a class derived from it.
    bool isA(const MethodTable& other) const {
        for (const MethodTable* t = this; t; t = t->base_)
            if (t == &other) return true;
        return false;
    }

  private:
    const char* className_;
    const MethodTable* base_;
    std::vector<MethodEntry> entries_;
};

}  // namespace gs

// Inside a component class: declares its method table and its base class.
#define GS_COMPONENT(Type, Base)                            \
  public:                                                   \
    using Super = Base;                                     \
    using SelfType = Type;                                  \
    static const ::gs::MethodTable& staticMethodTable();    \
    const ::gs::MethodTable& methodTable() const override { \
        return staticMethodTable();                         \
    }                                                       \
    const char* className() const override {                \
        return #Type;                                       \
    }                                                       \
                                                            \
  private:

#define GS_METHODS_JOIN2(a, b) a##b
#define GS_METHODS_JOIN(a, b) GS_METHODS_JOIN2(a, b)

// In the class's source file: the methods callable by name. The table is built before main, so
// MethodTable::anyClassHas knows every class's names from the start.
#define GS_METHODS(Type, ...)                                                                    \
    const ::gs::MethodTable& Type::staticMethodTable() {                                         \
        using Self [[maybe_unused]] = Type;                                                      \
        static const ::gs::MethodTable table(#Type, &Super::staticMethodTable(), {__VA_ARGS__}); \
        return table;                                                                            \
    }                                                                                            \
    [[maybe_unused]] static const bool GS_METHODS_JOIN(gsMethodTableBuilt, __LINE__) =           \
        (Type::staticMethodTable(), true);

#define GS_METHOD(method) ::gs::methodEntry<&Self::method>(#method)
