// Reading scripts: one command a line; a line whose first non-blank is '#' is a comment. Typed
// text and texts to find are taken as written: only the one blank after the command separates
// them, and a '#' in them is text.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/host/ScriptRunner.h"

namespace platform {

namespace {

// No '\n' here: parseScript() has already split the script at line ends.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The words are views into `s` and valid only as long as its text is. Runs of blanks count as one
// separator, and trailing blanks add no empty word.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i]))
            ++i;
        std::size_t start = i;
        while (i < s.size() && !isBlank(s[i]))
            ++i;
        if (i > start)
            out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The whole word must be a finite number: "1.5s" fails because the parse stops before its end,
// "inf" and "nan" parse but are not finite, and from_chars takes no leading '+'.
std::optional<double> number(std::string_view word) {
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

enum class Args {
    Numbers,      // exactly `count` numbers
    OptionalOne,  // none or one number
    Text,         // the rest of the line, trimmed, not empty
    Verbatim,     // the rest of the line after the one separating blank, not empty
    Word,         // one word
};

// `count` and the two flags are read only for the number forms; wholeNumbers and nonNegative then
// apply to each number of the command.
struct Grammar {
    std::string_view name;
    Args args;
    int count;
    bool wholeNumbers;  // tags and indices
    bool nonNegative;   // seconds, indices
};

// A name accepted here also needs its branch in ScriptRunner::execute(), which reads numbers by
// index and relies on the counts given here. A command without a branch parses, then fails when it
// is run.
constexpr Grammar kCommands[] = {
    {"tap", Args::Numbers, 2, false, false},     {"drag", Args::Numbers, 5, false, false},
    {"type", Args::Verbatim, 0, false, false},   {"key", Args::Word, 0, false, false},
    {"wait", Args::Numbers, 1, false, true},     {"wait-idle", Args::OptionalOne, 1, false, true},
    {"tap-tag", Args::Numbers, 1, true, false},  {"tap-text", Args::Verbatim, 0, false, false},
    {"alert-tap", Args::Numbers, 1, true, true}, {"dump", Args::Text, 0, false, false},
    {"shot", Args::Text, 0, false, false},       {"frame-shows", Args::Verbatim, 0, false, false},
    {"frames", Args::Numbers, 1, false, true},   {"memory", Args::Numbers, 0, false, true},
    {"cpu", Args::Numbers, 1, false, true},
};

// `verbatim` is the line after the command and its one separating blank, `rest` the same
// trimmed.
Result<ScriptCommand> parseLine(int line, std::string_view name, std::string_view rest,
                                std::string_view verbatim) {
    const Grammar* grammar = nullptr;
    for (const Grammar& g : kCommands) {
        if (g.name == name)
            grammar = &g;
    }
    // Errors begin with the script line, as in "3: ", the same form execute() uses for failures
    // while running.
    std::string where = std::to_string(line) + ": ";
    if (!grammar)
        return Failure{where + "unknown command \"" + std::string(name) + "\""};

    ScriptCommand command;
    command.line = line;
    command.name = std::string(name);
    switch (grammar->args) {
        case Args::Text:
        case Args::Verbatim: {
            std::string_view text = grammar->args == Args::Verbatim ? verbatim : rest;
            // For verbatim text, blanks count: "type" followed by one blank is refused, followed
            // by two it types one blank.
            if (text.empty())
                return Failure{where + command.name + " needs a text"};
            command.text = std::string(text);
            return command;
        }
        case Args::Word: {
            auto list = words(rest);
            if (list.size() != 1 || (list[0] != "return" && list[0] != "backspace"))
                return Failure{where + "key takes return or backspace"};
            command.text = std::string(list[0]);
            return command;
        }
        case Args::Numbers:
        case Args::OptionalOne: {
            auto list = words(rest);
            // An optional number may leave the list empty, so the runner has to test for that
            // before reading it; wait-idle then takes its default limit.
            bool countOk = grammar->args == Args::OptionalOne
                               ? list.size() <= 1
                               : list.size() == static_cast<std::size_t>(grammar->count);
            if (!countOk) {
                return Failure{where + command.name + " takes " +
                               (grammar->args == Args::OptionalOne
                                    ? std::string("at most one number")
                                    : std::to_string(grammar->count) +
                                          (grammar->count == 1 ? " number" : " numbers"))};
            }
            for (std::string_view word : list) {
                std::optional<double> value = number(word);
                if (!value)
                    return Failure{where + "\"" + std::string(word) + "\" is not a number"};
                // The size limit keeps the runner's later cast to int within range; it is
                // symmetric, so -2147483648 is refused too.
                if (grammar->wholeNumbers &&
                    (*value != std::floor(*value) || std::fabs(*value) > 2147483647.0)) {
                    return Failure{where + "\"" + std::string(word) + "\" is not a whole number"};
                }
                if (grammar->nonNegative && *value < 0)
                    return Failure{where + "\"" + std::string(word) + "\" is negative"};
                command.numbers.push_back(*value);
            }
            // The table cannot say this for drag, because its flag would also forbid negative
            // coordinates. Index 4 exists, as the count of five was checked above.
            if (command.name == "drag" && command.numbers[4] < 0)
                return Failure{where + "drag needs a duration of 0 seconds or more"};
            return command;
        }
    }
    // Each case above returns, so no Args value in the table gets here.
    return command;
}

}  // namespace

// Stops at the first bad line and answers its error without the commands before it. As runFile()
// parses everything before running, a mistake on the last line keeps the first command from
// running.
Result<std::vector<ScriptCommand>> parseScript(std::string_view script) {
    std::vector<ScriptCommand> commands;
    int line = 0;
    std::size_t start = 0;
    // With <=, an empty script makes one pass over an empty line, and so does the end of a script
    // that closes with '\n'. Both are skipped as blank; the next start lies past the end and stops
    // the loop.
    while (start <= script.size()) {
        std::size_t end = script.find('\n', start);
        if (end == std::string_view::npos)
            end = script.size();
        std::string_view text = script.substr(start, end - start);
        // Counted before blank and comment lines are skipped, so the numbers in errors match the
        // script file.
        ++line;
        start = end + 1;
        if (!text.empty() && text.back() == '\r')  // a CRLF line end
            text.remove_suffix(1);
        // Only the front is stripped, since blanks at the end of the line may belong to verbatim
        // text.
        while (!text.empty() && isBlank(text.front()))
            text.remove_prefix(1);
        // '#' starts a comment only here; "tap 1 2 # x" is read as four words and refused for its
        // count.
        if (text.empty() || text.front() == '#')
            continue;
        std::size_t space = 0;
        while (space < text.size() && !isBlank(text[space]))
            ++space;
        // For "type  hi" with two blanks, space is 4 and the verbatim text is " hi", while the
        // trimmed rest is "hi". A bare "dump" has space 4 and size 4: the min keeps the start at
        // 4, an empty text, where substr(5) would throw.
        std::string_view verbatim = text.substr(std::min(space + 1, text.size()));
        Result<ScriptCommand> command =
            parseLine(line, text.substr(0, space), trim(text.substr(space)), verbatim);
        if (!command)
            return Failure{command.error()};
        commands.push_back(std::move(*command));
    }
    return commands;
}

}  // namespace platform
