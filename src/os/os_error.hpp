#pragma once
// Results of operating-system work: the value, or the operating system's error text. The
// layers above give these texts their error kind.
#include <expected>
#include <string>

namespace korvel {

template <class T>
using OsResult = std::expected<T, std::string>;
using OsStatus = std::expected<void, std::string>;

// The text of the operating system's error number.
std::string os_error_text(int error_number);

// The failure for the current errno.
std::unexpected<std::string> last_os_error();

}  // namespace korvel
