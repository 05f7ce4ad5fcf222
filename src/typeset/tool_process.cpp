/*
 * Starts one program with standard output and standard error piped, as the leader of its own
 * process group, and collects its output until it exits, the deadline passes or `cancelled` is
 * set. The deadline is fixed before the spawn, so start-up time counts against the limit.
 */
#include "typeset/tool_process.hpp"

#include "os/child_process.hpp"

namespace korvel::typeset {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point deadline_after(std::chrono::duration<double> limit) {
    const Clock::time_point now = Clock::now();
    // Comparing against the remaining range before adding avoids overflow: a limit of 1e30 seconds
    // yields the clock's maximum, which never arrives.
    if (limit >= Clock::time_point::max() - now) return Clock::time_point::max();
    return now + std::chrono::duration_cast<Clock::duration>(limit);
}

}  // namespace

std::expected<ToolRun, std::string> run_tool(const ToolCommand& command) {
    const Clock::time_point deadline = deadline_after(command.time_limit);
    // argv[0] is the program path exactly as given.
    std::vector<std::string> argv{command.program.string()};
    argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
    auto child = ChildProcess::spawn(argv, {.output = ChildStream::Pipe,
                                            .error = ChildStream::Pipe,
                                            .program = command.program,
                                            .working_directory = command.working_directory,
                                            .environment = command.environment,
                                            .own_process_group = true});
    if (!child) return std::unexpected(child.error());
    auto captured = capture_until(*child, deadline, command.cancelled);
    if (!captured) return std::unexpected(captured.error());
    // Success needs both a normal exit and status 0, so a killed run is never a success.
    return ToolRun{.ending = captured->ending,
                .success = captured->ending == CapturedRun::Ending::Exited && captured->wait_status == 0,
                .standard_output = std::move(captured->output),
                .standard_error = std::move(captured->error)};
}

}  // namespace korvel::typeset
