#pragma once
// What the tests of child processes check about the children of this process.
#include <sys/wait.h>

#include <cerrno>

namespace korvel::test {

// True when this process has no child left, running or unreaped.
inline bool no_children_left() { return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

}  // namespace korvel::test
