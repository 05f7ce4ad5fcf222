#include "os/os_error.hpp"

#include <cerrno>
#include <system_error>

namespace korvel {

// system_category gives the same text strerror would for this errno value.
std::string os_error_text(int error_number) { return std::system_category().message(error_number); }

std::unexpected<std::string> last_os_error() { return std::unexpected(os_error_text(errno)); }

}  // namespace korvel
