#pragma once
// Runs one external tool to completion within a time limit: started from an argument vector
// (never a shell) as the leader of its own process group, standard input on the null device,
// standard output and standard error captured.
#include <atomic>
#include <chrono>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "os/timed_capture.hpp"

namespace korvel::typeset {

struct ToolRun {
    using Ending = CapturedRun::Ending;
    Ending ending = Ending::Exited;
    bool success = false;         // exited normally with status 0
    std::string standard_output;  // raw bytes
    std::string standard_error;   // raw bytes
};

struct ToolCommand {
    std::filesystem::path program;  // run as given (made absolute), not looked up on PATH
    std::vector<std::string> arguments;
    std::filesystem::path working_directory;
    std::vector<std::string> environment;  // the child's whole environment, "NAME=value"
    std::chrono::duration<double> time_limit;  // any length; a limit beyond the clock's range never ends a run
    const std::atomic<bool>* cancelled = nullptr;  // set by another thread to stop the run early
};

// A run over the time limit, or cancelled, is killed with everything it started and reaped.
// Fails with the operating system's text when the tool cannot be started or its output cannot
// be read.
std::expected<ToolRun, std::string> run_tool(const ToolCommand& command);

}  // namespace korvel::typeset
