/*
 * Turns a typesetting error into the message shown to the user, one fixed text per kind with the
 * detail appended.
 */
#include "typeset/tex_error.hpp"

namespace korvel {

std::string display_text(const TexError& error) {
    switch (error.kind) {
        case TexError::Kind::EmptyContent: return "TeX content must not be empty";
        case TexError::Kind::ToolNotFound:
            return "required external tool not found in PATH, KORVEL_TEX_BIN, or common TeX Live directories: " +
                   error.detail;
        case TexError::Kind::InvalidOption: return "invalid TeX option: " + error.detail;
        // An I/O error is shown as the operating system's text alone.
        case TexError::Kind::Io: return error.detail;
        case TexError::Kind::LatexFailed: return "latex failed: " + error.detail;
        case TexError::Kind::DvisvgmFailed: return "dvisvgm failed: " + error.detail;
        case TexError::Kind::SvgParse: return "failed to parse SVG: " + error.detail;
        case TexError::Kind::Interrupted: return "interrupted";
    }
    // Reached only for a value outside the listed kinds, which then shows the bare detail.
    return error.detail;
}

}  // namespace korvel
