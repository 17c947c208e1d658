// The libraries the built program (the `district` of the build folder) names for the dynamic
// loader to bind at its start, and the symbols it exports. Those it binds on first use
// (platform/foundation/LazyLibrary.h, the WebKit module) must stay out: each one linked costs
// every start its loading. It exports only what the WebKit module binds to: an exported
// forwarder of a lazily bound library would serve every other library's calls to that function.

#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "tests/support/HeadlessAppRun.h"

namespace {

// The sections of a 64-bit ELF file of one type, each with the string table it links to.
struct LinkedSection {
    const char* begin;
    std::size_t size;
    const char* strings;
    std::size_t stringsSize;
};

// Empty when `bytes` does not read as a 64-bit ELF file.
std::vector<LinkedSection> sectionsOfType(const std::string& bytes, std::uint32_t type) {
    std::vector<LinkedSection> found;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    if (bytes.size() < sizeof(Elf64_Ehdr) || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64 ||
        header->e_shoff + header->e_shnum * sizeof(Elf64_Shdr) > bytes.size()) {
        return found;
    }
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        const Elf64_Shdr& section = sections[i];
        if (section.sh_type != type || section.sh_link >= header->e_shnum)
            continue;
        const Elf64_Shdr& strings = sections[section.sh_link];
        if (section.sh_offset + section.sh_size > bytes.size() ||
            strings.sh_offset + strings.sh_size > bytes.size()) {
            return {};
        }
        found.push_back({bytes.data() + section.sh_offset, section.sh_size,
                         bytes.data() + strings.sh_offset, strings.sh_size});
    }
    return found;
}

// The DT_NEEDED names.
std::vector<std::string> neededLibraries(const std::string& bytes) {
    std::vector<std::string> names;
    for (const LinkedSection& dynamic : sectionsOfType(bytes, SHT_DYNAMIC)) {
        const auto* entries = reinterpret_cast<const Elf64_Dyn*>(dynamic.begin);
        for (std::size_t e = 0; e < dynamic.size / sizeof(Elf64_Dyn); ++e) {
            if (entries[e].d_tag == DT_NEEDED && entries[e].d_un.d_val < dynamic.stringsSize)
                names.emplace_back(dynamic.strings + entries[e].d_un.d_val);
        }
    }
    return names;
}

enum class Defined { Here, Elsewhere };

// The names in the dynamic symbol table, those the file defines or those it leaves to others.
std::set<std::string> dynamicSymbols(const std::string& bytes, Defined which) {
    std::set<std::string> names;
    for (const LinkedSection& table : sectionsOfType(bytes, SHT_DYNSYM)) {
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(table.begin);
        for (std::size_t s = 1; s < table.size / sizeof(Elf64_Sym); ++s) {
            if (symbols[s].st_name >= table.stringsSize ||
                (symbols[s].st_shndx != SHN_UNDEF) != (which == Defined::Here)) {
                continue;
            }
            names.emplace(table.strings + symbols[s].st_name);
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

// The symbols of the platform layer's namespace (mangled names).
std::set<std::string> platformSymbols(const std::set<std::string>& names) {
    std::set<std::string> own;
    for (const std::string& name : names) {
        if (name.find("8platform") != std::string::npos)
            own.insert(name);
    }
    return own;
}

// Up to five of `names` and how many there are, for a failure's message.
std::string someOf(const std::set<std::string>& names) {
    std::string text = std::to_string(names.size()) + ":";
    int shown = 0;
    for (auto name = names.begin(); name != names.end() && shown < 5; ++name, ++shown)
        text += " " + *name;
    return names.size() > 5 ? text + " ..." : text;
}

std::string readBuilt(const std::string& name) {
    const std::string path = testing_support::districtBuildFolder() + "/" + name;
    platform::Result<std::string> bytes = platform::readFile(path);
    return bytes ? *bytes : std::string();
}

}  // namespace

TEST(ProgramLibrariesTest, LibrariesBoundOnFirstUseAreNotLinked) {
    std::string program = readBuilt("district");
    ASSERT_FALSE(program.empty()) << "the program is not built";
    std::vector<std::string> needed = neededLibraries(program);
    // Read right: the renderer's library is linked.
    ASSERT_TRUE(namesLibrary(needed, "libcairo")) << "no libcairo among the program's libraries";
    // Those bound on first use, and with GTK the libraries only it needs (graphene to
    // wayland): a headless run loads none of them.
    for (const char* lazy :
         {"libsqlite3", "libpoppler-glib", "libgstreamer-1.0", "libgstapp-1.0", "libgstvideo-1.0",
          "libsecret-1", "libcurl", "libwebkitgtk-6.0", "libgtk-4", "libgraphene-1.0", "libepoxy",
          "libX11", "libwayland-client"}) {
        EXPECT_FALSE(namesLibrary(needed, lazy)) << lazy << " is linked into the program";
    }
}

TEST(ProgramLibrariesTest, ProgramExportsWhatTheWebKitModuleBindsAndNoForwarder) {
    std::string program = readBuilt("district");
    std::string module = readBuilt("district-webkit.so");
    ASSERT_FALSE(program.empty()) << "the program is not built";
    ASSERT_FALSE(module.empty()) << "the WebKit module is not built";
    std::set<std::string> imports = platformSymbols(dynamicSymbols(module, Defined::Elsewhere));
    std::set<std::string> exported = dynamicSymbols(program, Defined::Here);
    // Read right: the module binds to the platform's run loop.
    ASSERT_TRUE(imports.count("_ZN8platform7RunLoop4mainEv")) << "the module reads wrong";
    std::set<std::string> missing, unbound, forwarders;
    for (const std::string& name : imports) {
        if (!exported.count(name))
            missing.insert(name);
    }
    for (const std::string& name : platformSymbols(exported)) {
        if (!imports.count(name))
            unbound.insert(name);
    }
    // The forwarding functions of the libraries bound on first use.
    for (const std::string& name : exported) {
        for (const char* prefix :
             {"sqlite3_", "curl_", "gst_", "secret_", "poppler_", "gtk_", "gdk_", "gsk_"}) {
            if (name.rfind(prefix, 0) == 0)
                forwarders.insert(name);
        }
    }
    EXPECT_TRUE(missing.empty()) << "the module needs, not exported: " << someOf(missing);
    EXPECT_TRUE(unbound.empty()) << "exported, the module binds none of them: " << someOf(unbound);
    EXPECT_TRUE(forwarders.empty()) << "forwarders exported: " << someOf(forwarders);
}

// The module's own copies of inline library functions would otherwise serve the web engine's
// libraries, loaded as its dependencies.
TEST(ProgramLibrariesTest, TheWebKitModuleExportsItsEntryOnly) {
    std::string module = readBuilt("district-webkit.so");
    ASSERT_FALSE(module.empty()) << "the WebKit module is not built";
    std::set<std::string> exported = dynamicSymbols(module, Defined::Here);
    EXPECT_EQ(exported.erase("districtWebKitInstall"), 1u) << "the module exports no entry";
    EXPECT_TRUE(exported.empty()) << "the module exports more: " << someOf(exported);
}
