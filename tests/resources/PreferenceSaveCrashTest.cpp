// PreferenceSaveCrashTest.cpp - a save killed after its write and before its
// rename leaves the old file whole, and what it leaves beside it is gone
// once the next save of that file starts; what belongs to others stays.
#include "resources/CKAVULCPreference.hpp"
#include "resources/CKAVULCPreferenceFileReplace.hpp"
#include "resources/CKAVULCPreferenceFolder.hpp"

#include "resources/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using testsupport::str;
using testsupport::TemporaryFolder;

namespace {

constexpr char kName[] = "com.zanvo.tolvane.PixelJet 770.gs.plist";
constexpr int kNoTracing = 77;

enum class StopAt { Link, Rename };

bool isStopCall(unsigned long long nr, StopAt stop) {
    if (stop == StopAt::Link) return nr == SYS_linkat;
#ifdef SYS_rename
    if (nr == SYS_rename) return true;
#endif
#ifdef SYS_renameat
    if (nr == SYS_renameat) return true;
#endif
    return nr == SYS_renameat2;
}

cf::Ref<CFDictionaryRef> rootWith(const char* value) {
    auto root = cf::mutableDictionary();
    CFDictionarySetValue(root.get(), str("QARN_DryingTime").get(), str(value).get());
    return root;
}

std::string valueIn(const std::string& path) {
    auto root = CKAVULCPropertyListFile::propertyListDataFromFilePath(str(path).get());
    auto value = cf::get<CFStringRef>(cf::as<CFDictionaryRef>(root.get()), str("QARN_DryingTime").get());
    return value ? cf::utf8(value) : "<none>";
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the save in a child traced by this process and kills it when it
// enters the first system call of `stop`. The answer: whether it was killed
// there (false when the save ran to its end); nullopt when this system lets
// no process trace its child.
std::optional<bool> saveKilledAt(int folder, StopAt stop, CFPropertyListRef root) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kNoTracing);
        ::raise(SIGSTOP);
        CKAVULCPropertyListFile worker;
        ::_exit(worker.writePropertyListFileInFolder(folder, kName, root, 0644) == kNoErr ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return std::nullopt;
    if (WIFEXITED(status)) return std::nullopt;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    long pendingSignal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, pendingSignal) != 0) break;
        pendingSignal = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return false;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pendingSignal = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0) continue;
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY && isStopCall(info.entry.nr, stop)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return true;
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return false;
}

class SaveKilledBeforeItsRename : public ::testing::TestWithParam<StopAt> {};

// Killed before the link the new data has no name yet; killed before the
// rename its temporary is left, and the next save of the file removes it.
TEST_P(SaveKilledBeforeItsRename, LeavesTheOldFileWholeAndTheNextSaveLeavesOnlyTheFile) {
    TemporaryFolder folder;
    CKAVULCPropertyListFile worker;
    preference_folder::Descriptor open;
    ASSERT_EQ(preference_folder::openFolder(folder.path(), open), kNoErr);
    ASSERT_EQ(worker.writePropertyListFileInFolder(open.get(), kName, rootWith("5").get(), 0644), kNoErr);
    const std::string target = folder / kName;
    const std::string old = testsupport::readFile(target);

    const auto killed = saveKilledAt(open.get(), GetParam(), rootWith("30").get());
    if (!killed) GTEST_SKIP() << "this system lets no process trace its child";
    if (!*killed) GTEST_SKIP() << "this file system has no unnamed files: the save never links";
    EXPECT_EQ(testsupport::readFile(target), old);
    const std::vector<std::string> left = entriesOf(folder.path());
    if (GetParam() == StopAt::Link) {
        EXPECT_EQ(left, std::vector<std::string>{kName});
    } else {
        ASSERT_EQ(left.size(), 2u);
        EXPECT_EQ(left[0], kName);
        EXPECT_TRUE(file_replace::isTemporaryOf(left[1], kName)) << left[1];
    }

    ASSERT_EQ(worker.writePropertyListFileInFolder(open.get(), kName, rootWith("0").get(), 0644), kNoErr);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{kName});
    EXPECT_EQ(valueIn(target), "0");
}

INSTANTIATE_TEST_SUITE_P(Preference, SaveKilledBeforeItsRename, ::testing::Values(StopAt::Link, StopAt::Rename),
                         [](const auto& info) { return info.param == StopAt::Link ? "AtTheLink" : "AtTheRename"; });

// The folder is shared: a save removes only its own file's temporaries of
// this user that no running save holds, and no entry there can stop it.
TEST(PreferenceSave, RemovesOnlyTemporariesOfItsFileThatNoSaveHolds) {
    TemporaryFolder folder, elsewhere;
    const std::string stale = std::string(kName) + ".tmp.zz09azz09a";
    const std::string held = std::string(kName) + ".tmp.0123456789";
    const std::string fifo = std::string(kName) + ".tmp.fifo000000";
    const std::string link = std::string(kName) + ".tmp.link000000";
    const std::string unreadable = std::string(kName) + ".tmp.wronly0000";
    const std::vector<std::string> kept = {
        "other.gs.plist.tmp.abcdefghij",          // another file's
        std::string(kName) + ".tmp.short",        // not of the shape
        std::string(kName) + ".tmp.ABCDEFGHIJ",   // not of the shape
        std::string(kName) + ".tmp.abcdefghijk",  // one too long
        std::string(kName) + ".tmp.abcdefghi",    // one too short
        held, fifo, link,
    };
    for (const std::string& name : kept) folder.write(name, "someone's");
    folder.write(stale, "left by a kill");
    folder.write(unreadable, "left by a kill");
    ::chmod((folder / unreadable).c_str(), 0200);
    ::unlink((folder / fifo).c_str());
    ASSERT_EQ(::mkfifo((folder / fifo).c_str(), 0600), 0);
    ::unlink((folder / link).c_str());
    const std::string outside = elsewhere.write("outside", "not ours to touch");
    ASSERT_EQ(::symlink(outside.c_str(), (folder / link).c_str()), 0);
    const int holder = ::open((folder / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0) << "a save still running";
    std::vector<std::string> expected = kept;
    if (::geteuid() == 0) {
        const std::string foreign = std::string(kName) + ".tmp.nobody0000";
        folder.write(foreign, "another user's");
        ASSERT_EQ(::chown((folder / foreign).c_str(), 65534, 65534), 0);
        expected.push_back(foreign);
    }

    CKAVULCPropertyListFile worker;
    preference_folder::Descriptor open;
    ASSERT_EQ(preference_folder::openFolder(folder.path(), open), kNoErr);
    ASSERT_EQ(worker.writePropertyListFileInFolder(open.get(), kName, rootWith("30").get(), 0644), kNoErr);
    ::close(holder);

    expected.push_back(kName);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entriesOf(folder.path()), expected);
    EXPECT_EQ(testsupport::readFile(outside), "not ours to touch");
    EXPECT_EQ(testsupport::readFile(folder / held), "someone's");
    EXPECT_EQ(valueIn(folder / kName), "30");
}

}  // namespace
