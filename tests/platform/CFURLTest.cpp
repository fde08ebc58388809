// File URLs of the stand-in: a path's extension follows the platform's path
// rules, trailing "/" included.
#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFURL.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string pathOf(CFURLRef url) {
    if (!url) return "<none>";
    return cf::utf8(cf::adopt(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle)).get());
}

TEST(CFURL, DeletingThePathExtensionIgnoresTrailingSlashes) {
    struct Case {
        const char* path;
        const char* without;
    };
    const Case cases[] = {
        {"/PDEs/PX770Plugin02.plugin", "/PDEs/PX770Plugin02"},
        {"/PDEs/PX770Plugin02.plugin/", "/PDEs/PX770Plugin02"},
        {"/PDEs/PX770Plugin02.plugin///", "/PDEs/PX770Plugin02"},
        {"PX770Plugin12.plugin/", "PX770Plugin12"},
        {"a.tar.gz", "a.tar"},
        // A "." that starts the component, or one in a folder, starts no extension.
        {"/PDEs/.plugin/", "/PDEs/.plugin"},
        {"/PDEs.d/Plugin", "/PDEs.d/Plugin"},
        {"/", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        for (const bool folder : {false, true}) {
            auto url = cf::adopt(CFURLCreateWithFileSystemPath(nullptr, cf::string(c.path).get(),
                                                               kCFURLPOSIXPathStyle, folder));
            auto stem = cf::adopt(CFURLCreateCopyDeletingPathExtension(nullptr, url.get()));
            EXPECT_EQ(pathOf(stem.get()), c.without);
            // The flag given at creation must survive the deletion. It doesn't follow from the
            // slash: "/PDEs/PX770Plugin02.plugin/" made with false still answers false.
            EXPECT_EQ(CFURLHasDirectoryPath(stem.get()), folder);
        }
    }
    EXPECT_EQ(CFURLCreateCopyDeletingPathExtension(nullptr, nullptr), nullptr);
}

}  // namespace
