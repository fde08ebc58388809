// The real public PPDs of several makers, extracted from the installed
// driver archives: each opens (or is rejected exactly as libcups rejects
// it), and what the model lists agrees with a walk of the libcups record.
#include "PPDTestSupport.hpp"

#include "ppd/CKAVULCPPDGroup.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "ppd/CKAVULCPPDPageSizeManager.hpp"
#include "ppd/CKAVULCPPDUIConstraintManager.hpp"
#include "rules/CKAVULCPPDRecordText.hpp"
#include "tests/harness/RealPPDs.hpp"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <set>

using namespace ppdtest;

namespace {

const char* const kMakers[] = {"Ricoh",   "Savin", "Lanier", "Gestetner", "NRG",     "Infotec",        "Kyocera",
                               "Utax",    "Sharp", "Lexmark", "Oki",      "Toshiba", "KONICA_MINOLTA", "Oce"};
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif
#else
constexpr bool kSanitizedBuild = false;
#endif

const char* const kDriverArchives[] = {"/usr/lib/cups/driver/openprinting-ppds",
                                       "/usr/lib/cups/driver/foomatic-db-compressed-ppds"};

// A record field decoded as the model decodes it, with the length at which
// libcups cuts that field.
std::string text(const char* s, std::size_t cutLength = kCKAVULCPPDRecordFieldNotCut) {
    return utf8(CKAVULCPPDStringFromRecordText(s, cutLength));
}

// A constraint's pair as libcups' conflict check reads it: the custom size
// line's "CustomPageSize True" is PageSize's Custom choice.
std::pair<std::string, std::string> checkedPair(const char* option, const char* choice) {
    if (cdmtest::isCustomSizePair(option, choice)) return {"PageSize", "Custom"};
    return {text(option), text(choice)};
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string n = e->d_name;
            if (n.ends_with(".ppd.gz")) files.push_back(folder + "/" + n);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The options of a group as the model orders them: subgroups first.
void walkOptions(ppd_group_t* group, std::vector<ppd_option_t*>& out) {
    for (int i = 0; i < group->num_subgroups; ++i) walkOptions(&group->subgroups[i], out);
    for (int i = 0; i < group->num_options; ++i) out.push_back(&group->options[i]);
}

struct Totals {
    int files = 0, rejected = 0, options = 0, choices = 0, constraints = 0, sizes = 0, duplicateKeywords = 0,
        foreignDefaults = 0;
};

// Compares one opened source with a walk of libcups' own record of the file.
void compareWithRecord(const std::string& path, CKAVULCPPDFileType* ppd, ppd_file_t* record, Totals& totals) {
    SCOPED_TRACE(path);
    // Groups and their options.
    ASSERT_EQ(ppd->groupCount(), record->num_groups);
    std::map<std::string, ppd_option_t*> lastByKeyword;
    std::vector<std::string> installable;
    std::set<std::string> seen;
    for (int g = 0; g < record->num_groups; ++g) {
        cf::Ref<CKAVULCPPDGroup*> group;
        ASSERT_EQ(ppd->groupDataAtIndex(std::uint32_t(g), &group), kNoErr);
        ASSERT_TRUE(group);
        EXPECT_EQ(utf8(group->groupName()), text(record->groups[g].name));
        EXPECT_EQ(utf8(group->humanReadableGroupName()),
                  text(record->groups[g].text, kCKAVULCPPDRecordGroupTitleCutLength));
        std::vector<ppd_option_t*> walked;
        walkOptions(&record->groups[g], walked);
        const auto listed = group->recursivelyOptions();
        ASSERT_EQ(listed.size(), walked.size());
        for (std::size_t i = 0; i < walked.size(); ++i) {
            EXPECT_EQ(listed[i]->ppdOptionType(), walked[i]);
            const std::string keyword = walked[i]->keyword;
            if (!seen.insert(keyword).second) ++totals.duplicateKeywords;
            lastByKeyword[keyword] = walked[i];
            if (std::string(record->groups[g].name) == kCKAVULCInstallableOptionsGroupName) installable.push_back(keyword);
        }
    }
    // The manager: one option per keyword, the last one walked.
    CKAVULCPPDOptionManager* manager = ppd->ppdOptionManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->ppdOptions().size(), lastByKeyword.size());
    std::vector<std::string> installableListed;
    for (CFTypeRef k : cf::items(manager->installableOptions())) installableListed.push_back(utf8(cf::as<CFStringRef>(k)));
    EXPECT_EQ(installableListed, installable);
    double lastOrder = -1e300;
    for (const auto& option : manager->sortedPPDOptions()) {
        EXPECT_GE(option->order(), lastOrder);
        lastOrder = option->order();
    }
    for (const auto& [keyword, walked] : lastByKeyword) {
        CKAVULCPPDOption* option = manager->ppdOptionForKeyword(str(keyword).get());
        ASSERT_NE(option, nullptr) << keyword;
        EXPECT_EQ(option->ppdOptionType(), walked);
        EXPECT_EQ(utf8(option->keyword()), keyword);
        EXPECT_EQ(utf8(option->defaultChoice()), text(walked->defchoice));
        EXPECT_EQ(utf8(option->humanReadableTitle()), text(walked->text, kCKAVULCPPDRecordTextCutLength));
        EXPECT_EQ(option->order(), double(walked->order));
        ASSERT_EQ(option->choices().size(), std::size_t(walked->num_choices));
        bool defaultIsAChoice = false;
        for (int c = 0; c < walked->num_choices; ++c) {
            CKAVULCPPDChoice* choice = option->choices()[std::size_t(c)].get();
            EXPECT_EQ(choice->ppdChoiceType(), &walked->choices[c]);
            EXPECT_EQ(utf8(choice->choice()), text(walked->choices[c].choice));
            EXPECT_EQ(utf8(choice->humanReadableText()),
                      text(walked->choices[c].text, kCKAVULCPPDRecordTextCutLength));
            EXPECT_FALSE(choice->isMarked());
            defaultIsAChoice = defaultIsAChoice || std::string(walked->choices[c].choice) == walked->defchoice;
        }
        if (!defaultIsAChoice) ++totals.foreignDefaults;
        EXPECT_EQ(option->markedChoice(), nullptr);
        totals.choices += walked->num_choices;
    }
    totals.options += int(lastByKeyword.size());
    // Page sizes, in record order with their rectangles.
    CKAVULCPPDPageSizeManager* sizes = ppd->ppdPageSizeManager();
    ASSERT_NE(sizes, nullptr);
    ASSERT_EQ(sizes->ppdPageSizes().size(), std::size_t(record->num_sizes));
    for (int s = 0; s < record->num_sizes; ++s) {
        const ppd_size_t& r = record->sizes[s];
        CKAVULCPPDPageSize* size = sizes->ppdPageSizes()[std::size_t(s)].get();
        EXPECT_EQ(utf8(size->name()), text(r.name));
        EXPECT_DOUBLE_EQ(size->paperSize()->width(), double(r.width));
        EXPECT_DOUBLE_EQ(size->paperSize()->length(), double(r.length));
        EXPECT_DOUBLE_EQ(size->paperSize()->leftMargin(), double(r.left));
        EXPECT_DOUBLE_EQ(size->paperSize()->bottomMargin(), double(r.bottom));
        EXPECT_EQ(size->paperSize()->standardizedPageRect().top, 0.0);
    }
    totals.sizes += record->num_sizes;
    // Constraints, each under its constrained keyword in record order.
    CKAVULCPPDUIConstraintManager* constraints = ppd->ppdUIConstraintManager();
    ASSERT_NE(constraints, nullptr);
    ASSERT_EQ(constraints->ppdUIConstraints().size(), std::size_t(record->num_consts));
    std::map<std::string, std::vector<ppd_const_t*>> byKeyword;
    for (int c = 0; c < record->num_consts; ++c) {
        const ppd_const_t& line = record->consts[c];
        const auto [option1, choice1] = checkedPair(line.option1, line.choice1);
        const auto [option2, choice2] = checkedPair(line.option2, line.choice2);
        byKeyword[option2].push_back(&record->consts[c]);
        const auto& constraint = constraints->ppdUIConstraints()[std::size_t(c)];
        EXPECT_EQ(utf8(constraint->option1()), option1);
        EXPECT_EQ(utf8(constraint->choice1()), choice1);
        EXPECT_EQ(utf8(constraint->constraintChoice()), choice2);
    }
    for (const auto& [keyword, list] : byKeyword) {
        const auto* indexed = constraints->ppdUIConstraintsToKeyword(str(keyword).get());
        ASSERT_NE(indexed, nullptr) << keyword;
        ASSERT_EQ(indexed->size(), list.size()) << keyword;
        for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ((*indexed)[i]->ppdConstraintType(), list[i]);
    }
    totals.constraints += record->num_consts;
}

// The attribute index answers what libcups' own walk answers, name by name.
void compareAttributeWalk(const std::string& path, CKAVULCPPDFileType* ppd, ppd_file_t* record) {
    SCOPED_TRACE(path);
    std::set<std::string> names;
    for (int i = 0; i < record->num_attrs; ++i) names.insert(record->attrs[i]->name);
    for (const auto& name : names) {
        std::vector<ppd_attr_t*> walked;
        for (ppd_attr_t* a = ppdFindAttr(record, name.c_str(), nullptr); a; a = ppdFindNextAttr(record, name.c_str(), nullptr)) {
            walked.push_back(a);
        }
        auto key = CKAVULCPPDStringFromRecordText(name.c_str());
        std::uint32_t count = 0;
        ppd->attributeCountForKeyword(key.get(), &count);
        ASSERT_EQ(count, walked.size()) << name;
        for (std::uint32_t i = 0; i < count; ++i) {
            cf::Ref<CKAVULCPPDAttribute*> attribute;
            ASSERT_EQ(ppd->attributeDataForKeyword(key.get(), i, &attribute), kNoErr);
            // An attribute whose raw bytes are not UTF-8 may not be made.
            if (attribute) {
                EXPECT_EQ(utf8(attribute->specifierString()), text(walked[i]->spec)) << name << " " << i;
                // Translations and every other attribute text: libcups'
                // bytes, cut at 80, decoded as the record's texts are.
                EXPECT_EQ(utf8(attribute->humanReadableText()), text(walked[i]->text, kCKAVULCPPDRecordTextCutLength))
                    << name << " " << i;
            }
        }
    }
}

}  // namespace

TEST(PPDRealFiles, EveryPPDOfTheMakersAgreesWithLibcups) {
    std::vector<std::string> archives;
    for (const char* a : kDriverArchives) {
        if (access(a, R_OK) == 0) archives.push_back(a);
    }
    if (archives.empty()) GTEST_SKIP() << "packages openprinting-ppds and foomatic-db-compressed-ppds are not installed";
    if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "python3 is needed to unpack the driver archives";
    TempFolder folder;
    std::vector<std::string> files;
    for (const auto& archive : archives) {
        const std::string out = folder.path() + "/" + std::to_string(files.size());
        mkdir(out.c_str(), 0755);
        std::vector<std::string> argv = {"/usr/bin/python3", std::string(CDM_SOURCE_DIR) + "/tests/ppd/extract_real_ppds.py",
                                         archive, out};
        argv.insert(argv.end(), std::begin(kMakers), std::end(kMakers));
        ASSERT_EQ(cdmtest::runProgram(argv, folder.path() + "/extract.log"), 0) << archive;
        auto more = filesIn(out);
        files.insert(files.end(), more.begin(), more.end());
    }
    ASSERT_GT(files.size(), 1000u);

    // CDM_REAL_PPD_STRIDE=n takes every n-th file. Under the address
    // sanitizer libcups' reader grows its constraint array one entry at a
    // time, and every growth there is a fresh copy: the largest files take
    // seconds each, so such a build looks at every 16th file unless told.
    std::size_t stride = kSanitizedBuild ? 16 : 1;
    if (const char* s = std::getenv("CDM_REAL_PPD_STRIDE")) stride = std::max<long>(1, std::atol(s));
    Totals totals;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < files.size(); i += stride) {
        const std::string& path = files[i];
        ++totals.files;
        auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(str(path).get(), makeContext());
        if (!ppd) {
            // Only what libcups rejects may fail to open.
            ppd_file_t* record = ppdOpenFile(path.c_str());
            EXPECT_EQ(record, nullptr) << path;
            if (record) ppdClose(record);
            ++totals.rejected;
        } else {
            // Walk the source's own record, so record pointers can be compared.
            compareWithRecord(path, ppd.get(), ppd->ppdFileType(), totals);
            // libcups' name-by-name walk is quadratic, and on a record of its
            // own: every tenth file.
            if (i % 10 == 0) {
                ppd_file_t* record = ppdOpenFile(path.c_str());
                ASSERT_NE(record, nullptr) << path;
                compareAttributeWalk(path, ppd.get(), record);
                ppdClose(record);
            }
        }
        // One file that disagrees shows the fault; stop there.
        if (::testing::Test::HasFailure()) break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("every %zu. file: %d PPDs (%d rejected by libcups): %d options, %d choices, %d sizes, %d constraints, "
                "%d keywords defined twice, %d defaults that are no choice; %.1f s\n",
                stride, totals.files, totals.rejected, totals.options, totals.choices, totals.sizes, totals.constraints,
                totals.duplicateKeywords, totals.foreignDefaults, seconds);
    if (stride == 1) {
        EXPECT_GT(totals.constraints, 100000);
    }
}
