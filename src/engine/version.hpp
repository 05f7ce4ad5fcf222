#pragma once
#include <string_view>

namespace korvel {

// The module's version, as scripts see it in korvel.__version__.
inline constexpr std::string_view kModuleVersion = "1.0.0";

}  // namespace korvel
