#pragma once
// The korvel.pyi entry of a declared class: its attributes, constructor and methods, each
// with its doc, written the way the rest of the stub is.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/shared_vector.hpp"
#include "shapes/declaration.hpp"
#include "shapes/piece.hpp"

namespace korvel::shapes {

template <class T>
std::string stub_type_of() {
    if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_integral_v<T>) return "int";
    else if constexpr (std::is_same_v<T, std::string>) return "str";
    else if constexpr (std::is_same_v<T, Color>) return "Color";
    else if constexpr (std::is_same_v<T, Point>) return "_Point";
    else if constexpr (std::is_same_v<T, SharedVector<Point>>) return "list[_Point]";
    else if constexpr (std::is_same_v<T, Kept>) return "Any";
    else if constexpr (std::is_same_v<T, std::vector<std::vector<std::string>>>) return "Sequence[Sequence[str]]";
    else if constexpr (IsOptional<T>::value) return "Optional[" + stub_type_of<typename T::value_type>() + "]";
    else return {};  // the field must say its type with .typed()
}

template <class F>
std::string attribute_type(const F& f) {
    if (f.stub_type) return f.stub_type;
    std::string type = stub_type_of<typename F::Type>();
    if (type.empty()) throw std::logic_error(std::string("no stub type for field ") + f.name + ": declare one with .typed()");
    return type;
}

// An argument whose default is None also takes None, whatever the attribute holds; where the
// attribute gives a list, the argument takes any sequence.
template <class F>
std::string argument_text(const F& f) {
    std::string type = attribute_type(f);
    if (type.rfind("list[", 0) == 0) type.replace(0, 4, "Sequence");
    if (f.fallback.kind == DefaultKind::None && type.rfind("Optional[", 0) != 0) type = "Optional[" + type + "]";
    std::string text = std::string(f.name) + ": " + type;
    if (f.fallback.kind != DefaultKind::Required) text += " = " + default_text(f);
    return text;
}

// A docstring literal at `indent`: backslashes and quotes escaped so that it reads back as
// `doc`; continuation lines indented and the closing quotes on a line of their own.
inline std::string doc_line(std::string_view doc, int indent) {
    const std::string margin(indent, ' ');
    std::string text;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        if (doc[i] == '\\') {
            text += "\\\\";
        } else if (doc.substr(i, 3) == "\"\"\"") {
            text += "\\\"\\\"\\\"";
            i += 2;
        } else if (doc[i] == '\n') {
            text += '\n';
            if (i + 1 < doc.size() && doc[i + 1] != '\n') text += margin;
        } else {
            text += doc[i];
        }
    }
    if (!text.empty() && text.back() == '"') text.insert(text.size() - 1, "\\");
    const bool lines = doc.find('\n') != std::string_view::npos;
    return margin + "\"\"\"" + text + (lines ? "\n" + margin : "") + "\"\"\"\n";
}

// `head` + args + `tail` on one line when it fits in 120 columns, else the arguments wrapped
// on lines of their own.
inline std::string wrapped_call(const std::string& head, const std::vector<std::string>& args, const std::string& tail) {
    std::string joined;
    for (const std::string& a : args) joined += (joined.empty() ? "" : ", ") + a;
    if (head.size() + joined.size() + tail.size() + 2 <= 120) return head + "(" + joined + ")" + tail + "\n";
    std::string text = head + "(\n";
    std::string line = "        ";
    for (const std::string& a : args) {
        if (line.size() > 8 && line.size() + a.size() + 2 > 120) {
            text += line.substr(0, line.size() - 1) + "\n";
            line = "        ";
        }
        line += a + ", ";
    }
    return text + line.substr(0, line.size() - 1) + "\n    )" + tail + "\n";
}

template <class Decl>
std::string stub_block(const Decl& decl) {
    std::string text = std::string("class ") + decl.name +
                       (decl.stub_base ? std::string("(") + decl.stub_base + ")" : "") + ":\n" + doc_line(decl.doc, 4);
    std::vector<std::string> args{"self"};
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    if (f.access != Access::None && !std::is_same_v<typename std::remove_cvref_t<decltype(f)>::Type, Kept>) {
                        text += "    " + std::string(f.name) + ": " + attribute_type(f) + "\n" + doc_line(f.doc, 4);
                    }
                    args.push_back(argument_text(f));
                }(),
                ...);
        },
        decl.fields);
    for (const Member& m : decl.members) {
        if (m.attribute) text += std::string("    ") + m.name + ": " + m.signature + "\n" + doc_line(m.doc, 4);
    }
    text += wrapped_call("    def __init__", args, " -> None:") + doc_line(init_help(decl), 8);
    for (const Member& m : decl.members) {
        if (!m.attribute) text += std::string("    def ") + m.name + m.signature + ":\n" + doc_line(m.doc, 8);
    }
    return text;
}

struct StubBlock {
    std::string name, text;
};

template <class... Decls>
std::vector<StubBlock> stub_blocks(const Decls&... decls) {
    return {StubBlock{decls.name, stub_block(decls)}...};
}

}  // namespace korvel::shapes
