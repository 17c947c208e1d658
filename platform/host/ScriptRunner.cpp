#include "platform/host/ScriptRunner.h"

namespace platform {

Result<std::vector<ScriptCommand>> parseScript(std::string_view) {
    return Failure{"1: scripts are not read yet"};
}

Status ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const auto& command : commands) {
        if (Status status = execute(command); !status)
            return status;
    }
    return Status::success();
}

Status ScriptRunner::runFile(const std::string&) {
    return Failure{"1: scripts are not read yet"};
}

Status ScriptRunner::execute(const ScriptCommand& command) {
    return Failure{std::to_string(command.line) + ": not yet"};
}

}  // namespace platform
