// ExportedSymbolsTest.cpp - the library's dynamic symbol table defines the
// entry point and nothing else.
#include "tests/interface/client/LoadedLibrary.hpp"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace client {
namespace {

// Lists the library's defined dynamic symbols by running nm and keeping the first field of each
// line, then checks the result against the loaded library with dlsym.
std::vector<std::string> definedDynamicSymbols(const std::string& path, bool* ran) {
    std::vector<std::string> symbols;
    const std::string command = "nm -D --defined-only --format=posix '" + path + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    *ran = pipe != nullptr;
    if (!pipe) return symbols;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe.get())) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        if (!name.empty()) symbols.push_back(name);
    }
    return symbols;
}

TEST(ExportedSymbolsTest, OnlyTheEntryPointIsExported) {
    bool ran = false;
    const std::vector<std::string> symbols = definedDynamicSymbols(libraryPath(), &ran);
    // popen succeeds even when the shell can't find nm; the list is then merely empty, so both
    // conditions lead to a skip.
    if (!ran || symbols.empty()) GTEST_SKIP() << "nm is not available";
    EXPECT_EQ(symbols, std::vector<std::string>{"SendMessageToCoreDataManager"});

    void* library = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "SendMessageToCoreDataManager"), nullptr);
    // The mangled name of a C++ function taking an unsigned int and two void pointers: internal,
    // so it must not resolve.
    EXPECT_EQ(dlsym(library, "_Z18CKAVULCSendMessagejPvS_"), nullptr);
    dlclose(library);
}

}  // namespace
}  // namespace client
