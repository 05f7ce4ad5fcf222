#pragma once
// Runs one external tool to completion: started from an argument vector (never a shell),
// standard input and standard output on the null device, standard error captured.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvel::typeset {

struct ToolRun {
    bool success = false;        // exited normally with status 0
    std::string standard_error;  // raw bytes
};

struct ToolCommand {
    std::filesystem::path program;  // run as given (made absolute), not looked up on PATH
    std::vector<std::string> arguments;
    std::filesystem::path working_directory;
    std::optional<std::string> search_path;  // the child's PATH; none inherits ours
};

// Fails with the operating system's text when the tool cannot be started or its standard error
// cannot be read.
std::expected<ToolRun, std::string> run_tool(const ToolCommand& command);

}  // namespace korvel::typeset
