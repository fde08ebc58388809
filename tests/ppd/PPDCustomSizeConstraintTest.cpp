// A constraint line that names the custom size as "*CustomPageSize True"
// means the custom size choice of PageSize, as libcups' conflict check reads
// it: the constraints, their numbering and every index agree with
// ppdConflicts on the same file, and libcups' own record keeps the line as
// written.
#include "PPDTestSupport.hpp"

#include "ppd/CKAVULCPPDUIConstraintManager.hpp"

#include <gtest/gtest.h>

#include <cups/ppd.h>

#include <map>
#include <string>
#include <vector>

using namespace ppdtest;

namespace {

// The pair in either position and in other cases, beside the PageSize pair
// it stands for; a pair with another choice or none stays as written.
const char kConstraintPPD[] = R"(*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: ""
*PageSize A4/A4: ""
*CloseUI: *PageSize
*CustomPageSize True: ""
*OpenUI *InputSlot/Source: PickOne
*DefaultInputSlot: Upper
*InputSlot Upper/Upper: ""
*InputSlot Manual/Manual: ""
*InputSlot Lower/Lower: ""
*CloseUI: *InputSlot
*OpenUI *MediaType/Media: PickOne
*DefaultMediaType: Plain
*MediaType Plain/Plain: ""
*MediaType Thick/Thick: ""
*MediaType Film/Film: ""
*CloseUI: *MediaType
*UIConstraints: *CustomPageSize True *InputSlot Manual
*UIConstraints: *InputSlot Manual *CustomPageSize True
*UIConstraints: *MediaType Thick *customPAGESIZE true
*UIConstraints: *PageSize Custom *MediaType Film
*UIConstraints: *CustomPageSize TRUE *MediaType Film
*UIConstraints: *CustomPageSize *InputSlot Lower
*UIConstraints: *MediaType Film *CustomPageSize
*UIConstraints: *CustomPageSize False *InputSlot Lower
)";

using Values = std::map<std::string, std::string>;

// A pair holds as the engine tests it: the option has a value, and an empty
// choice matches any.
bool holds(const Values& values, const std::string& option, const std::string& choice) {
    auto it = values.find(option);
    return it != values.end() && (choice.empty() || it->second == choice);
}

// Whether any line of the manager's index forbids the values, read through
// the index by constrained keyword as the range computation reads it.
bool conflicts(const CKAVULCPPDUIConstraintManager& manager, const Values& values) {
    for (const std::string& keyword : manager.constrainedKeywords()) {
        const auto* lines = manager.ppdUIKeywordConstraintsToKeyword(str(keyword).get());
        EXPECT_NE(lines, nullptr) << keyword;
        if (!lines) continue;
        for (const auto& line : lines->list) {
            if (holds(values, utf8(line->option1()), utf8(line->choice1())) &&
                holds(values, keyword, utf8(line->constraintChoice())))
                return true;
        }
    }
    return false;
}

class CustomSizeConstraint : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = folder_.write("custom.ppd", ppdText(kConstraintPPD));
        ppd_ = openByPath(path_);
        ASSERT_TRUE(ppd_);
        record_ = ppdOpenFile(path_.c_str());
        ASSERT_NE(record_, nullptr);
        ASSERT_EQ(record_->num_consts, 8);
    }
    void TearDown() override {
        if (record_) ppdClose(record_);
    }

    TempFolder folder_;
    std::string path_;
    cf::Ref<CKAVULCPPDFileType*> ppd_;
    ppd_file_t* record_ = nullptr;
};

TEST_F(CustomSizeConstraint, EveryChoiceAgreesWithTheConflictCheck) {
    const CKAVULCPPDUIConstraintManager& manager = *ppd_->ppdUIConstraintManager();
    int conflicting = 0;
    for (const char* size : {"Letter", "A4", "Custom"}) {
        for (const char* slot : {"Upper", "Manual", "Lower"}) {
            for (const char* media : {"Plain", "Thick", "Film"}) {
                SCOPED_TRACE(std::string(size) + " " + slot + " " + media);
                ppdMarkOption(record_, "PageSize", size);
                ppdMarkOption(record_, "InputSlot", slot);
                ppdMarkOption(record_, "MediaType", media);
                ASSERT_STREQ(ppdFindMarkedChoice(record_, "PageSize")->choice, size);
                const bool theirs = ppdConflicts(record_) > 0;
                EXPECT_EQ(conflicts(manager, {{"PageSize", size}, {"InputSlot", slot}, {"MediaType", media}}), theirs);
                conflicting += theirs;
            }
        }
    }
    // Custom with Manual, Thick or Film: 7 of its 9 cases.
    EXPECT_EQ(conflicting, 7);
}

TEST_F(CustomSizeConstraint, TheLinesAndTheirIndexesReadThePageSizePair) {
    const CKAVULCPPDUIConstraintManager& manager = *ppd_->ppdUIConstraintManager();
    std::vector<std::string> lines;
    for (const auto& c : manager.ppdUIConstraints())
        lines.push_back(utf8(c->option1()) + " " + utf8(c->choice1()) + " / " + utf8(c->option2()) + " " +
                        utf8(c->choice2()));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "PageSize Custom / InputSlot Manual", "InputSlot Manual / PageSize Custom",
                         "MediaType Thick / PageSize Custom", "PageSize Custom / MediaType Film",
                         "PageSize Custom / MediaType Film", "CustomPageSize  / InputSlot Lower",
                         "MediaType Film / CustomPageSize ", "CustomPageSize False / InputSlot Lower"}));
    EXPECT_EQ(manager.constrainedKeywords(),
              (std::vector<std::string>{"InputSlot", "PageSize", "MediaType", "CustomPageSize"}));

    // The numbers of each keyword's lines are equal exactly where the pairs
    // the lines answer are.
    for (const std::string& keyword : manager.constrainedKeywords()) {
        SCOPED_TRACE(keyword);
        const auto* index = manager.ppdUIKeywordConstraintsToKeyword(str(keyword).get());
        ASSERT_NE(index, nullptr);
        for (std::size_t i = 0; i < index->list.size(); ++i) {
            for (std::size_t j = 0; j < index->list.size(); ++j) {
                const auto& a = *index->list[i].get();
                const auto& b = *index->list[j].get();
                const bool sameKeyword = utf8(a.option1()) == utf8(b.option1());
                EXPECT_EQ(index->lineCondition[i] == index->lineCondition[j],
                          sameKeyword && utf8(a.choice1()) == utf8(b.choice1()));
                EXPECT_EQ(index->conditionKeyword[index->lineCondition[i]] ==
                              index->conditionKeyword[index->lineCondition[j]],
                          sameKeyword);
                EXPECT_EQ(index->lineConstrainedChoice[i] == index->lineConstrainedChoice[j],
                          utf8(a.constraintChoice()) == utf8(b.constraintChoice()));
            }
        }
    }
    // Two PageSize Custom conditions on MediaType are one.
    EXPECT_EQ(manager.ppdUIKeywordConstraintsToKeyword(str("MediaType").get())->conditionKeyword.size(), 1u);

    // The host's record keeps the lines as written.
    const ppd_const_t* record = ppd_->ppdFileType()->consts;
    EXPECT_STREQ(record[0].option1, "CustomPageSize");
    EXPECT_STREQ(record[0].choice1, "True");
    EXPECT_STREQ(record[2].option2, "customPAGESIZE");
    EXPECT_STREQ(record[2].choice2, "true");
}

}  // namespace
