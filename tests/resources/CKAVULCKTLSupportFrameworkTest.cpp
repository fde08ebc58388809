// The maker's I/O support framework: loading from its path under the root
// folder, the entry points, bad answers of the framework and unloading. The
// framework is a stand-in built with the tests (tests/harness/KTLSupport/).
#include "resources/CKAVULCKTLSupportFramework.hpp"

#include "resources/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>

using testsupport::ScopedEnvironment;
using testsupport::str;
using testsupport::TemporaryFolder;

namespace {

// CFData carries no terminator, so the length is passed along; bytes after an embedded NUL would
// still be compared. The reference must not be null.
std::string data(CFDataRef d) {
    return std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(d)), static_cast<std::size_t>(CFDataGetLength(d)));
}

class KTLSupportFramework : public ::testing::Test {
protected:
    // Installs a stand-in (or, with none, nothing) at the framework's path.
    void install(const char* library) {
        // Makes the missing parent folders too; copy_file would not create them and would throw.
        std::filesystem::create_directories(frameworkFolder());
        // Without an overwrite option copy_file throws when the target exists, so a test can
        // install only one library per root.
        if (library) std::filesystem::copy_file(library, executable());
    }
    // Drops the leading slash of the absolute install path, so that the rest can be joined below
    // the temporary root.
    std::string frameworkFolder() const { return root / std::string(kKTLSupportFrameworkPath).substr(1); }
    std::string executable() const { return frameworkFolder() + "/KTLSupport"; }
    bool codeIsLoaded() const {
        // RTLD_NOLOAD gives a handle only if the library is already resident, so asking never
        // loads it. A handle it does give counts as one more reference and has to be closed again,
        // or a later unload would leave the code in memory.
        void* handle = ::dlopen(executable().c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle) ::dlclose(handle);
        return handle != nullptr;
    }
    int frameworkCalls() const {
        void* handle = ::dlopen(executable().c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle) return -1;
        auto count = reinterpret_cast<int (*)()>(::dlsym(handle, "KTLStandInCallCount"));
        // The counter is called before dlclose, while the handle still keeps its code in memory.
        int calls = count ? count() : -1;
        ::dlclose(handle);
        return calls;
    }
    cf::Ref<CKAVULCKTLSupportFramework*> loaded() {
        auto framework = cf::make<CKAVULCKTLSupportFramework>();
        // An ASSERT macro needs a function that returns void, so a failed load is only recorded
        // here and the test goes on with the object.
        EXPECT_EQ(framework->loadKTLSupportFramework(), kNoErr);
        return framework;
    }

    // Members are built in this order and destroyed in reverse: the folder exists before the
    // setting names it, and the setting is gone before the folder is.
    TemporaryFolder root;
    ScopedEnvironment rootSetting{"CDM_ROOT", root.path()};
};

TEST_F(KTLSupportFramework, WithoutTheFrameworkEveryAttemptFails) {
    auto framework = cf::make<CKAVULCKTLSupportFramework>();
    EXPECT_EQ(framework->loadKTLSupportFramework(), kParamErr);
    // Asked twice, because a failed first attempt must not count as loaded on the second.
    EXPECT_EQ(framework->loadKTLSupportFramework(), kParamErr);
    cf::Ref<CFStringRef> port;
    EXPECT_EQ(framework->portNameFromQName(CFSTR("PX770"), port), kParamErr);
    EXPECT_EQ(framework->unloadKTLSupportFramework(), kParamErr);
    install(nullptr);  // the folder alone holds no code
    EXPECT_EQ(framework->loadKTLSupportFramework(), kParamErr);
    EXPECT_FALSE(framework->isLoaded());
}

// Here the executable is present at the right path but is plain text, so the failure comes from
// loading it and not from finding it.
TEST_F(KTLSupportFramework, FileThatIsNoLibraryDoesNotLoad) {
    std::filesystem::create_directories(frameworkFolder());
    testsupport::TemporaryFolder scratch;
    std::filesystem::copy_file(scratch.write("junk", "not a shared library"), executable());
    auto framework = cf::make<CKAVULCKTLSupportFramework>();
    EXPECT_EQ(framework->loadKTLSupportFramework(), kParamErr);
}

TEST_F(KTLSupportFramework, PortNameAndPrinterAddressOfAQueue) {
    install(KTL_STANDIN_FULL);
    auto framework = loaded();
    cf::Ref<CFStringRef> port;
    // ASSERT rather than EXPECT, since the next line reads the string that only a successful call
    // provides.
    ASSERT_EQ(framework->portNameFromQName(CFSTR("PX770"), port), kNoErr);
    EXPECT_EQ(cf::utf8(port.get()), "usb://Zanvo/PX770?serial=PX770");
    cf::Ref<CFDataRef> address;
    ASSERT_EQ(framework->printerAddressFromQName(CFSTR("PX770"), CFSTR("USB"), address), kNoErr);
    // The answer holds both the queue and the connection, so swapped or dropped arguments would
    // show.
    EXPECT_EQ(data(address.get()), "ADDR:PX770:USB");
    cf::Ref<CFDataRef> ktl;
    ASSERT_EQ(framework->kTLAddressFromQName(CFSTR("PX770"), ktl), kNoErr);
    EXPECT_EQ(data(ktl.get()), "KTL:PX770");
}

struct BadAnswer {
    const char* queue;
    OSStatus portStatus;
    OSStatus addressStatus;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KTLSupportBadAnswers : public KTLSupportFramework, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(KTLSupportBadAnswers, AnswerAStatusAndNothingElse) {
    install(KTL_STANDIN_FULL);
    auto framework = loaded();
    const BadAnswer& c = GetParam();
    // Starts with a known text, so that a failed call which writes to its output is noticed.
    auto port = cf::string("before");
    EXPECT_EQ(framework->portNameFromQName(str(c.queue).get(), port), c.portStatus);
    if (c.portStatus != kNoErr) {
        EXPECT_EQ(cf::utf8(port.get()), "before");
    }
    cf::Ref<CFDataRef> address;
    EXPECT_EQ(framework->printerAddressFromQName(str(c.queue).get(), CFSTR("USB"), address), c.addressStatus);
    if (c.addressStatus != kNoErr) {
        EXPECT_FALSE(address);
    }
}

// An answer that is absent or of the wrong kind becomes kParamErr, while an error of the framework
// itself passes through, as the 7 of "fail-address" does. The two port cases keep a good address,
// so one bad answer does not spoil the other call.
INSTANTIATE_TEST_SUITE_P(Queues, KTLSupportBadAnswers,
                         ::testing::Values(BadAnswer{"nil-address", kParamErr, kParamErr},
                                           BadAnswer{"wrong-kind", kParamErr, kParamErr},
                                           BadAnswer{"empty-port", kParamErr, kNoErr},
                                           BadAnswer{"wrong-port-kind", kParamErr, kNoErr},
                                           BadAnswer{"fail-address", kNoErr, 7}),
                         [](const auto& info) {
                             std::string name = info.param.queue;
                             // Test names may hold only letters, digits and underscores, so
                             // "nil-address" becomes "nil_address".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(KTLSupportFramework, InfoChangePPDAndTheExtensionEntryPoint) {
    install(KTL_STANDIN_FULL);
    auto framework = loaded();
    cf::Ref<CFPropertyListRef> info;
    ASSERT_EQ(framework->kTLInfoFromQName(CFSTR("PX770"), -4, "param", info), kNoErr);
    auto dict = cf::as<CFDictionaryRef>(info.get());
    ASSERT_TRUE(dict);
    // Starts at 0, so a number that could not be read does not pass for the expected -4.
    std::int64_t key = 0;
    CFNumberGetValue(cf::get<CFNumberRef>(dict, CFSTR("Key")), kCFNumberSInt64Type, &key);
    EXPECT_EQ(key, -4);
    EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(dict, CFSTR("Param"))), "param");
    EXPECT_EQ(framework->kTLInfoFromQName(CFSTR("nil-info"), 1, "", info), kParamErr);

    EXPECT_EQ(framework->changePPD(2, CFSTR("PX770"), CFSTR("name"), -2), kNoErr);
    // The expected statuses match the sum of the two numbers: 2 + 3 = 5 here, and 2 - 2 = 0 in the
    // call before. A nonzero result is handed back unchanged.
    EXPECT_EQ(framework->changePPD(2, CFSTR("PX770"), CFSTR("name"), 3), 5);
    EXPECT_EQ(framework->changePPD(2, CFSTR("PX770"), nullptr, 3), kParamErr);
    EXPECT_EQ(framework->extension(99, nullptr), -1);
    auto withNul = cf::string(std::u16string(u"PX\0770", 5));
    cf::Ref<CFStringRef> port;
    EXPECT_EQ(framework->portNameFromQName(withNul.get(), port), kParamErr);
}

TEST_F(KTLSupportFramework, PreferenceDataBaseOutArgumentsMayBeAbsent) {
    install(KTL_STANDIN_FULL);
    auto framework = loaded();
    int before = frameworkCalls();
    EXPECT_EQ(framework->utPreferenceDataBase(CFSTR("any"), nullptr, nullptr, nullptr), kNoErr);
    // Exactly one more call shows that the null out arguments did not stop the request from
    // reaching the framework.
    EXPECT_EQ(frameworkCalls(), before + 1);
    SInt32 index = -1;
    cf::Ref<CFStringRef> uri;
    Boolean isNew = 0;
    ASSERT_EQ(framework->utPreferenceDataBase(CFSTR("any"), &index, &uri, &isNew), kNoErr);
    EXPECT_EQ(index, 5);
    EXPECT_EQ(cf::utf8(uri.get()), "ipp://zanvo-px770.local/ipp/print");
    EXPECT_EQ(isNew, 1);
    // A missing URI is an error only for a caller that asks for it; the next call passes null for
    // it and succeeds.
    EXPECT_EQ(framework->utPreferenceDataBase(CFSTR("no-uri"), &index, &uri, nullptr), kParamErr);
    EXPECT_EQ(framework->utPreferenceDataBase(CFSTR("no-uri"), &index, nullptr, nullptr), kNoErr);
    EXPECT_EQ(framework->utPreferenceDataBase(CFSTR("fail"), &index, &uri, &isNew), 9);
}

TEST_F(KTLSupportFramework, MissingEntryPointStaysUnresolvedWithoutFailingTheLoad) {
    install(KTL_STANDIN_PARTIAL);
    auto framework = loaded();
    int before = frameworkCalls();
    EXPECT_EQ(framework->changePPD(2, CFSTR("PX770"), CFSTR("name"), 3), kParamErr);
    // The unchanged count shows that the call was refused before any code of the framework ran.
    EXPECT_EQ(frameworkCalls(), before);
    cf::Ref<CFStringRef> port;
    EXPECT_EQ(framework->portNameFromQName(CFSTR("PX770"), port), kNoErr);
    cf::Ref<CFDataRef> address;
    EXPECT_EQ(framework->printerAddressFromQName(CFSTR("PX770"), CFSTR("USB"), address), kNoErr);
}

// Each object holds its own load of the same library, and the code leaves memory only when the
// last one is given up. An unloaded object refuses calls even while the code is still resident,
// and it can be loaded again.
TEST_F(KTLSupportFramework, OneObjectsUnloadLeavesTheCodeOfAnother) {
    install(KTL_STANDIN_FULL);
    auto first = loaded();
    auto second = loaded();
    EXPECT_EQ(first->unloadKTLSupportFramework(), kNoErr);
    EXPECT_EQ(first->unloadKTLSupportFramework(), kParamErr);
    cf::Ref<CFStringRef> port;
    EXPECT_EQ(first->portNameFromQName(CFSTR("PX770"), port), kParamErr);
    ASSERT_TRUE(codeIsLoaded());
    EXPECT_EQ(second->portNameFromQName(CFSTR("PX770"), port), kNoErr);
    second = nullptr;  // destruction unloads the last load
    EXPECT_FALSE(codeIsLoaded());
    EXPECT_EQ(first->loadKTLSupportFramework(), kNoErr);
    EXPECT_EQ(first->portNameFromQName(CFSTR("PX770"), port), kNoErr);
}

}  // namespace

namespace {

// The information dictionary may name the executable; a name that would
// leave the framework's folder is not followed.
TEST_F(KTLSupportFramework, ExecutableNamedByTheInformationDictionary) {
    auto infoNaming = [](const char* executable) {
        return std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleExecutable</key><string>") +
               executable + "</string></dict></plist>";
    };
    std::filesystem::create_directories(frameworkFolder());
    // No file has the default executable name here, so the first load can succeed only by
    // following the dictionary to "Engine".
    std::filesystem::copy_file(KTL_STANDIN_FULL, frameworkFolder() + "/Engine");
    // A loadable library outside the framework's folder, so that the second load fails because the
    // name is refused and not because the file is bad.
    std::filesystem::copy_file(KTL_STANDIN_FULL, root / "Library/Printers/ZANVO/KTLSupport/Outside");
    testsupport::TemporaryFolder scratch;
    std::string info = frameworkFolder() + "/Info.plist";

    std::filesystem::copy_file(scratch.write("named", infoNaming("Engine")), info);
    auto framework = cf::make<CKAVULCKTLSupportFramework>();
    EXPECT_EQ(framework->loadKTLSupportFramework(), kNoErr);
    // Releases the first load before the dictionary changes, so the second half starts with a new
    // object and nothing held.
    framework = nullptr;

    // The dictionary of the first half is still in place, and copy_file would throw without the
    // overwrite option.
    std::filesystem::copy_file(scratch.write("outside", infoNaming("../Outside")), info,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(cf::make<CKAVULCKTLSupportFramework>()->loadKTLSupportFramework(), kParamErr);
}

}  // namespace
