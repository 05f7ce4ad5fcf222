#pragma once
#include <string>

namespace korvel {

// The renderer's error values; display_text gives each its fixed message.
struct RenderError {
    enum class Kind {
        NoAdapter,
        RequestDevice,
        Readback,
        Other,
    };
    Kind kind;
    std::string detail;
};

std::string display_text(const RenderError& error);

}  // namespace korvel
