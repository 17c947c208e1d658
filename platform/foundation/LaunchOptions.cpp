/*
 * Turns the argument list into a LaunchOptions, stopping at the first argument that does not fit.
 * A table says which options exist and whether each takes a value; parse() uses it to split and
 * check the arguments, then apply() stores each result. An option given twice keeps its last
 * value.
 */
#include "platform/foundation/LaunchOptions.h"

#include <string_view>

namespace platform {

namespace {

enum class Takes { Value, Nothing };

struct KnownOption {
    std::string_view name;
    Takes takes;
};

// A new option needs an entry here and a branch in apply(); with the entry alone it would be
// accepted and have no effect.
constexpr KnownOption kOptions[] = {
    {"--settings", Takes::Value}, {"--data-dir", Takes::Value},   {"--config-dir", Takes::Value},
    {"--screen", Takes::Value},   {"--headless", Takes::Nothing}, {"--script", Takes::Value},
    {"--log", Takes::Value},
};

const KnownOption* findOption(std::string_view name) {
    for (const KnownOption& option : kOptions) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// Expects a name found in kOptions and, for options that take one, a non-empty value. Only
// --screen checks the value's content.
Status apply(LaunchOptions& options, std::string_view name, const std::string& value) {
    if (name == "--settings") {
        options.settingsPath = value;
    } else if (name == "--data-dir") {
        options.dataDir = value;
    } else if (name == "--config-dir") {
        options.configDir = value;
    } else if (name == "--script") {
        options.scriptPath = value;
    } else if (name == "--log") {
        options.logPath = value;
    } else if (name == "--screen") {
        if (value == "320x480") {
            options.screen = {320, 480};
        } else if (value == "320x568") {
            options.screen = {320, 568};
        } else {
            return Failure{"--screen takes 320x480 or 320x568, not \"" + value + "\""};
        }
    } else if (name == "--headless") {
        options.headless = true;
    }
    return Status::success();
}

}  // namespace

Result<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string_view name = argument;
        std::optional<std::string> inlineValue;
        // The split is at the first '=', so "--log=a=b" gives the value "a=b". Arguments without
        // "--" stay whole.
        if (std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string::npos) {
            name = std::string_view(argument).substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        const KnownOption* known = findOption(name);
        if (!known) {
            if (!argument.starts_with("-"))
                return Failure{"unexpected argument \"" + argument + "\""};
            return Failure{"unknown option \"" + std::string(name) + "\""};
        }
        std::string value;
        if (known->takes == Takes::Value) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
                // Advancing `i` consumes the value, so the loop does not read it again as an
                // option.
                value = arguments[++i];
            } else {
                return Failure{"option " + std::string(name) + " needs a value"};
            }
            // Catches both "--log=" and an empty argument after "--log".
            if (value.empty())
                return Failure{"option " + std::string(name) + " needs a value"};
        } else if (inlineValue) {
            return Failure{"option " + std::string(name) + " takes no value"};
        }
        if (Status status = apply(options, name, value); !status)
            return Failure{status.error()};
    }
    return options;
}

Result<LaunchOptions> LaunchOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program name; with no further arguments the defaults are
    // returned.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return parse(arguments);
}

const char* LaunchOptions::usage() {
    return "usage: district [--settings FILE] [--data-dir DIR] [--config-dir DIR]\n"
           "                [--screen 320x480|320x568] [--headless] [--script FILE] [--log FILE]";
}

}  // namespace platform
