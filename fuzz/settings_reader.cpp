// The settings reader over any bytes: the settings or a failure naming the problem, never a
// crash. Settings it accepts keep their secrets out of the console.

#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string printed;
    platform::ConsoleSink previous =
        platform::setConsoleSink([&printed](std::string_view line) { printed += line; });
    platform::Result<platform::Settings> read = platform::parseSettings(fuzz::textOf(data, size));
    if (!read) {
        fuzz::check(!read.error().empty(), "a failure names its problem");
    } else {
        read->maskSecretsInConsole();
        for (const std::string& secret : read->secretValues()) {
            // A secret inside the mask itself cannot be told apart from it.
            if (secret.empty() || std::string("***").find(secret) != std::string::npos)
                continue;
            printed.clear();
            platform::console("value: " + secret + ".");
            fuzz::check(printed.find(secret) == std::string::npos,
                        "the console never prints a secret");
        }
        platform::removeAllConsoleSecrets();
    }
    platform::setConsoleSink(std::move(previous));
    return 0;
}
