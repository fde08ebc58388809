// RegularFileTest.cpp - the one whole-file read: what it reads, the size
// limit at its edge, and what another user can put in a file's place.
#include "Support/RegularFile.hpp"

#include "tests/harness/HostileFiles.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using regular_file::Outcome;

// Checks the whole-file read against real files in a fresh temporary folder that the fixture makes
// and removes for each test. A test builds a path, puts a file, link, sparse file or hostile entry
// there, calls regular_file::read and compares both the Outcome and the string passed in. That
// string often starts as "kept", so a read that fails must leave it unchanged. The folder can fail
// to be made, so a test asserts that folder_ is not empty before it uses a path.
class RegularFileTest : public ::testing::Test {
protected:
    RegularFileTest() {
        // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
        // once it succeeds. On failure folder_ becomes empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "cdm-regular-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~RegularFileTest() override {
        // An empty folder_ means nothing was made, so there is nothing to delete. remove_all
        // deletes a symbolic link itself, not its target.
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    std::string path(const char* name) const { return folder_ + "/" + name; }
    std::string write(const char* name, const std::string& contents) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is returned.
        std::ofstream(path(name), std::ios::binary) << contents;
        return path(name);
    }
    std::string sparse(const char* name, off_t size) const {
        const std::string file = path(name);
        // resize_file needs an existing file. The braces matter: with parentheses this line would
        // declare a new stream variable called file.
        std::ofstream{file};
        std::filesystem::resize_file(file, static_cast<std::uintmax_t>(size));
        return file;
    }

    std::string folder_;
};

TEST_F(RegularFileTest, ReadsAFileOrALinkToOneAndAnswersTheFileReadCodes) {
    ASSERT_FALSE(folder_.empty());
    // The explicit length of 3 keeps the null byte in the middle; a plain literal would stop after
    // "a".
    const std::string file = write("table.plist", std::string("a\0b", 3));
    std::filesystem::create_symlink(file, path("link.plist"));
    std::string contents = "kept";
    EXPECT_EQ(regular_file::read(path("missing"), contents), Outcome::noSuchFile);
    // Here a regular file stands where a folder is needed, which the system reports differently
    // from a missing name, yet the outcome must be the same.
    EXPECT_EQ(regular_file::read(file + "/below", contents), Outcome::noSuchFile);
    EXPECT_EQ(contents, "kept");
    for (const std::string& readable : {file, path("link.plist")}) {
        // Cleared so that the pass through the link cannot succeed on bytes left by the direct
        // read.
        contents.clear();
        EXPECT_EQ(regular_file::read(readable, contents), Outcome::read);
        EXPECT_EQ(contents, std::string("a\0b", 3));
    }
    // contents still holds three bytes here, so a successful read of an empty file has to replace
    // them with nothing.
    EXPECT_EQ(regular_file::read(write("empty", ""), contents), Outcome::read);
    EXPECT_EQ(contents, "");
    // Root can read a file whatever its permission bits say, so this check would fail for that
    // user. It comes after the other reads because it makes the file unreadable.
    if (::geteuid() != 0) {
        std::filesystem::permissions(file, std::filesystem::perms::none);
        EXPECT_EQ(regular_file::read(file, contents), Outcome::noPermission);
    }
    EXPECT_EQ(regular_file::statusOf(Outcome::read), kNoErr);
    EXPECT_EQ(regular_file::statusOf(Outcome::noSuchFile), kFileReadNoSuchFileError);
    EXPECT_EQ(regular_file::statusOf(Outcome::noPermission), kFileReadNoPermissionError);
    for (Outcome other : {Outcome::folder, Outcome::refused, Outcome::failed})
        EXPECT_EQ(regular_file::statusOf(other), kFileReadUnknownError);
}

TEST_F(RegularFileTest, AFileAtTheLimitIsReadAndOneByteMoreIsNot) {
    ASSERT_FALSE(folder_.empty());
    std::string contents;
    // The limit is inclusive: exactly kMaximumSize bytes are read in full, and the next size up is
    // refused.
    EXPECT_EQ(regular_file::read(sparse("at-limit", regular_file::kMaximumSize), contents), Outcome::read);
    EXPECT_EQ(contents.size(), static_cast<std::size_t>(regular_file::kMaximumSize));
    contents = "kept";
    EXPECT_EQ(regular_file::read(sparse("past-limit", regular_file::kMaximumSize + 1), contents), Outcome::refused);
    EXPECT_EQ(contents, "kept");
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class HostileInPlace : public RegularFileTest, public ::testing::WithParamInterface<cdmtest::HostileFileCase> {};

TEST_P(HostileInPlace, IsAnsweredAtOnceWithoutReadingIt) {
    ASSERT_FALSE(folder_.empty());
    const std::string file = path("com.zanvo.tolvane.PixelJet 770.gs.plist");
    cdmtest::placeHostileFile(file, GetParam().kind);
    std::string contents = "kept";
    const Outcome outcome = cdmtest::withinASecond([&] { return regular_file::read(file, contents); });
    // A folder has an outcome of its own; the other kinds share refused.
    EXPECT_EQ(outcome, GetParam().kind == cdmtest::HostileFile::folder ? Outcome::folder : Outcome::refused);
    EXPECT_EQ(contents, "kept");
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileInPlace, ::testing::ValuesIn(cdmtest::kHostileFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
