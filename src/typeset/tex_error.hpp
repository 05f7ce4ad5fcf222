#pragma once
// The error values of typesetting: the TeX pipeline and the SVG outline reader.
#include <expected>
#include <string>
#include <utility>

namespace korvel {

struct TexError {
    enum class Kind {
        EmptyContent,
        ToolNotFound,   // detail: the tool's name
        InvalidOption,  // detail: the rule that failed, with the value
        Io,             // detail: the operating system's error text
        LatexFailed,    // detail: latex's trimmed standard error
        DvisvgmFailed,  // detail: dvisvgm's trimmed standard error
        SvgParse,       // detail: what the reader could not accept
        Interrupted,    // the caller asked to stop while the tools ran
    };
    Kind kind;
    std::string detail;
};

template <class T>
using TexResult = std::expected<T, TexError>;

// The fixed message of each kind, with the detail filled in; callers show it as a ValueError.
std::string display_text(const TexError& error);

inline std::unexpected<TexError> tex_failure(TexError::Kind kind, std::string detail = {}) {
    return std::unexpected(TexError{kind, std::move(detail)});
}

}  // namespace korvel
