// The property-list reader over any bytes: a value or a failure, never a crash, nothing fetched;
// a value it reads writes back (when the writer can carry it) to a document that reads again
// and writes as the same document.

#include "fuzz/FuzzCheck.h"
#include "platform/foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Result<platform::Value> read = platform::PropertyList::read(fuzz::textOf(data, size));
    if (!read) {
        fuzz::check(!read.error().empty(), "a failure names its problem");
        return 0;
    }
    (void)read->description();
    platform::Result<std::string> written = platform::PropertyList::write(*read);
    if (!written)
        return 0;
    platform::Result<platform::Value> again = platform::PropertyList::read(*written);
    fuzz::check(again.ok(), "a written property list reads back");
    platform::Result<std::string> rewritten = platform::PropertyList::write(*again);
    fuzz::check(rewritten.ok() && *rewritten == *written,
                "a written property list writes the same again");
    return 0;
}
