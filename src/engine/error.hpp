#pragma once
// Error values of internal operations. Each carries the Python exception kind it becomes
// at the binding layer and its exact message.
#include <expected>
#include <string>
#include <utility>

namespace korvel {

enum class ErrorKind { Value, Type, Overflow, OS, Runtime, Memory };

struct Error {
    ErrorKind kind;
    std::string message;
};

template <class T>
using Result = std::expected<T, Error>;
using Status = std::expected<void, Error>;

inline std::unexpected<Error> fail(ErrorKind kind, std::string message) {
    return std::unexpected(Error{kind, std::move(message)});
}
inline std::unexpected<Error> value_error(std::string message) { return fail(ErrorKind::Value, std::move(message)); }
inline std::unexpected<Error> type_error(std::string message) { return fail(ErrorKind::Type, std::move(message)); }
inline std::unexpected<Error> os_error(std::string message) { return fail(ErrorKind::OS, std::move(message)); }

}  // namespace korvel
