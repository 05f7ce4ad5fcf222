#pragma once
// A composite class declared once: for each constructor argument, in order, its Python name,
// the record member it fills, its default and a one-line doc; the check that runs after every
// argument is converted; the class's docs and the stub types of its methods. The binding layer
// builds the constructor, its text signature and the read-only attributes from a declaration,
// and the stub test the class's entry in korvel.pyi, so a parameter is written in one place.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/color.hpp"
#include "engine/error.hpp"

namespace korvel::shapes {

// String literals joined at compile time, for docs that share a phrase: `joined(a, b).data()`.
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N) + 1> joined(const char (&... parts)[N]) {
    std::array<char, (N + ...) - sizeof...(N) + 1> out{};
    std::size_t at = 0;
    ((std::copy_n(parts, N - 1, out.begin() + at), at += N - 1), ...);
    return out;
}

// The Python default of an argument. `Elided` is a computed value the signature shows as "...".
enum class DefaultKind { Required, Value, None, Elided };

struct Default {
    DefaultKind kind = DefaultKind::Required;
    double number = 0.0;         // numbers, counts and flags
    const char* text = nullptr;  // strings
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

enum class Access { None, ReadOnly, ReadWrite };

// The type of an argument kept as the Python object itself, beside the record: a target
// measured later, a function sampled later.
struct Kept {};

template <class Params, class T>
struct Field {
    using Record = Params;
    using Type = T;
    const char* name;
    T Params::*member;
    Default fallback;
    const char* doc;
    // What None stands for in a colour argument whose default is None: this colour, or the
    // value of an earlier field when `none_copies` is set.
    Color none_colour = kWhite;
    T Params::*none_copies = nullptr;
    Access access = Access::ReadOnly;  // as an attribute of the Python object
    const char* stub_type = nullptr;   // when the member's own stub type is not precise enough

    constexpr Field hidden() const {
        Field f = *this;
        f.access = Access::None;
        return f;
    }
    // Assignable: the value is converted and stored unchecked; the class checks it again on use.
    constexpr Field writable() const {
        Field f = *this;
        f.access = Access::ReadWrite;
        return f;
    }
    constexpr Field typed(const char* type) const {
        Field f = *this;
        f.stub_type = type;
        return f;
    }
};

template <class P, class T>
constexpr Field<P, T> required(const char* name, T P::*member, const char* doc) {
    return {name, member, {}, doc};
}
template <class P, class T>
constexpr Field<P, T> with_default(const char* name, T P::*member, double value, const char* doc) {
    return {name, member, {DefaultKind::Value, value}, doc};
}
template <class P, class T>
constexpr Field<P, T> with_default(const char* name, T P::*member, const char* value, const char* doc) {
    return {name, member, {DefaultKind::Value, 0.0, value}, doc};
}
// A computed default (2 pi, ...) shown as "..." in the signature.
template <class P, class T>
constexpr Field<P, T> elided_default(const char* name, T P::*member, double value, const char* doc) {
    return {name, member, {DefaultKind::Elided, value}, doc};
}
// An argument kept as the Python object itself (its stub type is "Any" unless typed).
template <class P>
constexpr Field<P, Kept> kept_object(const char* name, const char* doc) {
    return {name, nullptr, {}, doc};
}
// A field of a base record used in a derived one.
template <class P, class B, class T>
constexpr Field<P, T> as_field_of(const Field<B, T>& f) {
    return {f.name,   static_cast<T P::*>(f.member), f.fallback, f.doc, f.none_colour,
            f.none_copies ? static_cast<T P::*>(f.none_copies) : nullptr, f.access, f.stub_type};
}

// Defaults to None: no value for an optional member, else `colour`.
template <class P, class T>
constexpr Field<P, T> none_default(const char* name, T P::*member, const char* doc, Color colour = kWhite) {
    return {name, member, {DefaultKind::None}, doc, colour};
}
// Defaults to None, meaning the value of the earlier field `source`.
template <class P, class T>
constexpr Field<P, T> none_copies(const char* name, T P::*member, T P::*source, const char* doc) {
    return {name, member, {DefaultKind::None}, doc, kWhite, source};
}

// A method other than the constructor, or an attribute derived from the fields, for the stub:
// `signature` is what follows a method's name ("(self) -> list[Line]"), or an attribute's type.
struct Member {
    const char* name;
    const char* signature;
    const char* doc;
    bool attribute = false;
};

template <class Params, std::size_t MemberCount, class... Fields>
struct Declaration {
    using Record = Params;
    const char* name;
    const char* doc;       // the class
    const char* init_doc;  // the constructor's arguments
    Status (*check)(const Params&);
    std::array<Member, MemberCount> members;
    std::tuple<Fields...> fields;
    const char* stub_base = nullptr;  // the stub's base class, for the methods the prelude adds

    constexpr Declaration based_on(const char* base) const {
        Declaration d = *this;
        d.stub_base = base;
        return d;
    }

    // The doc of the member `name`; a missing name fails the build where it is constant.
    constexpr const char* member_doc(std::string_view name) const {
        for (const Member& m : members) {
            if (std::string_view(m.name) == name) return m.doc;
        }
        throw "undeclared member";
    }
};

template <class Params, std::size_t N, class... Fields>
constexpr Declaration<Params, N, Fields...> declare(const char* name, const char* doc, const char* init_doc,
                                                    Status (*check)(const Params&), std::array<Member, N> members,
                                                    Fields... fields) {
    return {name, doc, init_doc, check, members, {fields...}};
}

// The colour a None argument stands for: the value of an earlier field, or the declared colour.
template <class P>
Color colour_for_none(const P& p, const Field<P, Color>& f) {
    return f.none_copies ? p.*f.none_copies : f.none_colour;
}

// Sets a field of the record to its declared default (required fields are left alone).
template <class P, class T>
void fill_default(P& p, const Field<P, T>& f) {
    if constexpr (!std::is_same_v<T, Kept>) {
        switch (f.fallback.kind) {
            case DefaultKind::Required: return;
            case DefaultKind::None:
                if constexpr (std::is_same_v<T, Color>) {
                    p.*f.member = colour_for_none(p, f);
                } else if constexpr (IsOptional<T>::value) {
                    (p.*f.member).reset();
                }
                return;
            case DefaultKind::Value:
            case DefaultKind::Elided:
                if constexpr (std::is_same_v<T, std::string>) {
                    p.*f.member = f.fallback.text;
                } else if constexpr (std::is_arithmetic_v<T>) {
                    p.*f.member = static_cast<T>(f.fallback.number);
                }
                return;
        }
    }
}

// The record the constructor makes from these leading arguments, in declared order, with
// every later field at its default (a leading kept object takes no argument here).
template <class Decl, class... Args>
typename Decl::Record make_params(const Decl& decl, const Args&... args) {
    typename Decl::Record p{};
    const auto given = std::forward_as_tuple(args...);
    constexpr std::size_t n = std::tuple_size_v<decltype(decl.fields)>;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                const auto& f = std::get<I>(decl.fields);
                if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(f)>::Type, Kept>) {
                    static_assert(I >= sizeof...(Args), "a kept object is not part of the record");
                } else if constexpr (I < sizeof...(Args)) {
                    p.*f.member = std::get<I>(given);
                } else {
                    fill_default(p, f);
                }
            }(),
            ...);
    }(std::make_index_sequence<n>{});
    return p;
}

// The constructor's help: its doc, then a line "name: doc" for each argument, so that help()
// shows even the arguments that are not attributes. A doc that already lists its arguments
// after a blank line (one whose words differ by class, as the text shapes' sizes do) is kept.
template <class Decl>
std::string init_help(const Decl& decl) {
    std::string text = decl.init_doc;
    if (text.find("\n\n") != std::string::npos) return text;
    text += "\n";
    std::apply([&](const auto&... f) { ((text += std::string("\n") + f.name + ": " + f.doc), ...); }, decl.fields);
    return text;
}

// The Python text of a default ("0.04", "32", "'center'", "None", "..."), written the way
// Python's repr writes it.
std::string default_text(const Default& d, bool integral, bool boolean);

template <class F>
std::string default_text(const F& field) {
    using T = typename F::Type;
    return default_text(field.fallback, std::is_integral_v<T>, std::is_same_v<T, bool>);
}

}  // namespace korvel::shapes
