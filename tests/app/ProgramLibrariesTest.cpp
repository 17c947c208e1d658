// The libraries the built program (the `district` of the build folder) names for the dynamic
// loader to bind at its start. Those it binds on first use (platform/foundation/LazyLibrary.h,
// the WebKit module) must stay out: each one linked costs every start its loading.

#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "tests/support/HeadlessAppRun.h"

namespace {

// The DT_NEEDED names of a 64-bit ELF file; empty when it does not read as one.
std::vector<std::string> neededLibraries(const std::string& bytes) {
    std::vector<std::string> names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    if (bytes.size() < sizeof(Elf64_Ehdr) || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64 ||
        header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr) > bytes.size()) {
        return names;
    }
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        const Elf64_Shdr& dynamic = sections[i];
        if (dynamic.sh_type != SHT_DYNAMIC || dynamic.sh_link >= header->e_shnum)
            continue;
        const Elf64_Shdr& strings = sections[dynamic.sh_link];
        if (dynamic.sh_offset + dynamic.sh_size > bytes.size() ||
            strings.sh_offset + strings.sh_size > bytes.size()) {
            return names;
        }
        const auto* entries = reinterpret_cast<const Elf64_Dyn*>(bytes.data() + dynamic.sh_offset);
        for (std::size_t e = 0; e < dynamic.sh_size / sizeof(Elf64_Dyn); ++e) {
            if (entries[e].d_tag == DT_NEEDED && entries[e].d_un.d_val < strings.sh_size)
                names.emplace_back(bytes.data() + strings.sh_offset + entries[e].d_un.d_val);
        }
    }
    return names;
}

bool namesLibrary(const std::vector<std::string>& needed, const std::string& stem) {
    for (const std::string& name : needed) {
        if (name.rfind(stem + ".so", 0) == 0)
            return true;
    }
    return false;
}

}  // namespace

TEST(ProgramLibrariesTest, LibrariesBoundOnFirstUseAreNotLinked) {
    const std::string program = testing_support::districtBuildFolder() + "/district";
    platform::Result<std::string> bytes = platform::readFile(program);
    ASSERT_TRUE(bytes) << program;
    std::vector<std::string> needed = neededLibraries(*bytes);
    // Read right: the toolkit is linked.
    ASSERT_TRUE(namesLibrary(needed, "libgtk-4")) << "no libgtk-4 among the program's libraries";
    for (const char* lazy : {"libsqlite3", "libpoppler-glib", "libgstreamer-1.0", "libgstapp-1.0",
                             "libgstvideo-1.0", "libsecret-1", "libcurl", "libwebkitgtk-6.0"}) {
        EXPECT_FALSE(namesLibrary(needed, lazy)) << lazy << " is linked into the program";
    }
}
