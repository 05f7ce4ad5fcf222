#include "typeset/tool_process.hpp"

#include "os/child_process.hpp"

namespace korvel::typeset {

std::expected<ToolRun, std::string> run_tool(const ToolCommand& command) {
    std::vector<std::string> argv{command.program.string()};
    argv.insert(argv.end(), command.arguments.begin(), command.arguments.end());
    auto child = ChildProcess::spawn(argv, {.error = ChildStream::Pipe,
                                            .program = command.program,
                                            .working_directory = command.working_directory,
                                            .search_path = command.search_path});
    if (!child) return std::unexpected(child.error());
    ToolRun run;
    const OsResult<int> status = read_then_wait(*child, child->error, run.standard_error);
    if (!status) return std::unexpected(status.error());
    run.success = *status == 0;
    return run;
}

}  // namespace korvel::typeset
