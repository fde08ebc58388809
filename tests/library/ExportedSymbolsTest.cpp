// The library's dynamic symbol table holds what the version script allows
// and nothing else: no template instance, typeinfo or helper of ours leaks
// out to clash with a host's own symbols.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the built library as raw ELF bytes and compares the names it exports with those listed in
// the linker's version script. The section headers lead to the dynamic symbol table, whose linked
// string table supplies the names, and every structure is copied out through a bounds check. The
// script is plain text, searched with regular expressions. A file that cannot be opened yields an
// empty string, which the callers have to notice.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class T>
bool readAt(const std::string& file, std::uint64_t offset, T& out) {
    // The offset is tested first so that the subtraction cannot wrap. In a 100-byte file, a
    // 64-byte header at offset 60 is refused, since only 40 bytes remain.
    if (offset > file.size() || sizeof(T) > file.size() - offset) return false;
    std::memcpy(&out, file.data() + offset, sizeof(T));
    return true;
}

// Names of the defined global and weak symbols of the dynamic table.
std::set<std::string> exportedSymbols(const std::string& file) {
    std::set<std::string> names;
    Elf64_Ehdr header;
    if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        ADD_FAILURE() << "not a 64-bit ELF file";
        return names;
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (!readAt(file, header.e_shoff + i * sizeof(Elf64_Shdr), sections[i])) return names;
    for (const Elf64_Shdr& s : sections) {
        // For a dynamic symbol table, sh_link is the section index of its string table, so it must
        // be in range before it is used below.
        if (s.sh_type != SHT_DYNSYM || s.sh_link >= sections.size() || s.sh_entsize != sizeof(Elf64_Sym)) continue;
        const Elf64_Shdr& strings = sections[s.sh_link];
        for (std::uint64_t at = 0; at + sizeof(Elf64_Sym) <= s.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym sym;
            if (!readAt(file, s.sh_offset + at, sym)) break;
            const int binding = ELF64_ST_BIND(sym.st_info);
            // Undefined entries are imports the library expects from elsewhere, not exports.
            if (sym.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
            if (sym.st_name >= strings.sh_size) continue;
            names.insert(std::string(file.c_str() + strings.sh_offset + sym.st_name));
        }
    }
    return names;
}

// The names the version script makes global.
std::set<std::string> allowedNames() {
    std::string script = fileBytes(std::string(CDM_SOURCE_DIR) + "/interface/CoreDataManager.map");
    std::smatch globals;
    std::set<std::string> names;
    // Without a match the set stays empty, and the test's first assertion fails.
    if (!std::regex_search(script, globals, std::regex("global:([^}]*?)local:"))) return names;
    std::string list = globals[1];
    std::regex name("[A-Za-z_][A-Za-z0-9_]*");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), name); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

// Judges by whether the entry point's source file can be opened, not by the library itself.
bool entryPointBuilt() {
    std::ifstream in(std::string(CDM_SOURCE_DIR) + "/interface/SendMessageToCoreDataManager.cpp");
    return in.good();
}

TEST(Library, ExportsOnlyWhatTheVersionScriptAllows) {
    const std::set<std::string> allowed = allowedNames();
    ASSERT_EQ(allowed, std::set<std::string>{"SendMessageToCoreDataManager"});
    const std::string library = fileBytes(CDM_LIBRARY_FILE);
    ASSERT_FALSE(library.empty()) << CDM_LIBRARY_FILE;
    const std::set<std::string> exported = exportedSymbols(library);
    for (const std::string& name : exported) EXPECT_TRUE(allowed.count(name)) << "exported: " << name;
    if (entryPointBuilt()) {
        // Equality also catches a missing export, which the loop above would let through.
        EXPECT_EQ(exported, allowed);
    } else {
        EXPECT_THAT(exported, testing::IsEmpty());
    }
}

}  // namespace
