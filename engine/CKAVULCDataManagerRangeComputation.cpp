// CKAVULCDataManagerRangeComputation.cpp - the selectable lists: on every
// pass each keyword's list is rebuilt from its all list by one fixed
// pipeline of filters; once after an update a second stage narrows lists
// for the user interface only.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataManagerRuleManagers.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "engine/CKAVULCSystemDataConditionItem.hpp"
#include "engine/CKAVULCSystemDataConditionManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDUIConstraint.hpp"
#include "ppd/CKAVULCPPDUIConstraintManager.hpp"
#include "resources/CKAVULCClientInfo.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttribute.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttribute.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

using table_value::text;

namespace {

// "" empties a whole selectable list.
constexpr char kWholeList[] = "";

CKAVULCPPDMultiUIConstraintAttributeManager* multiConstraintManager(CKAVULCAttributeDataType* source) {
    return ruleManagerOf<CKAVULCPPDMultiUIConstraintAttributeManager>(
        source, &CKAVULCAttributeDataType::ppdMultiUIConstraintAttributeManager);
}

CKAVULCPPDUICurrentValueFixAttributeManager* currentValueFixManager(CKAVULCAttributeDataType* source) {
    return ruleManagerOf<CKAVULCPPDUICurrentValueFixAttributeManager>(
        source, &CKAVULCAttributeDataType::ppdUICurrentValueFixAttributeManager);
}

CKAVULCPPDExtendItemInfoAttributeManager* extendItemManager(CKAVULCAttributeDataType* source) {
    return ruleManagerOf<CKAVULCPPDExtendItemInfoAttributeManager>(
        source, &CKAVULCAttributeDataType::ppdExtendItemInfoAttributeManager);
}

}  // namespace

// updateDataRanges - in the current values' order, the merged option list's;
// the first failing keyword ends it and the extend items are not narrowed.
OSStatus CKAVULCDataManager::updateDataRanges() {
    return statusBoundary([&] {
        if (!mDataValueManagerP || !mDataRangeManagerP) return;
        for (auto [key, value] : cf::entries(mDataValueManagerP->allDatas())) {
            auto keyword = cf::as<CFStringRef>(key);
            CKAVULCDataRange* range = mDataRangeManagerP->dataRangeForKeyword(keyword);
            if (!range) continue;
            raiseIfError(updateDataRange(*range, keyword));
        }
        raiseIfError(updateExtendItemDataRanges());
    });
}

// updateDataRange:forKeyword: - a page size with a driver name fixes the
// paper source to its own code, past every other filter.
OSStatus CKAVULCDataManager::updateDataRange(CKAVULCDataRange& range, CFStringRef keyword) {
    return statusBoundary([&] {
        ++mUpdateCounters.rangeRebuilds;
        if (cf::equal(keyword, text(option_keywords::kQARN_PSrc))) {
            auto pageSize = dataValueForKeyword(text(option_keywords::kPageSize));
            auto driverName = mPaperSizeDataManagerP
                                  ? mPaperSizeDataManagerP->qarnPaperNameFromOSPapername(pageSize.get())
                                  : pageSize;
            std::u16string_view name = cf::view(driverName.get());
            if (name.starts_with(CKAVULCPaperSizeDataManager::kDriverPaperNamePrefix)) {
                auto code = cf::string(name.substr(name.rfind(u'_') + 1));
                if (!code) raiseStatus(kParamErr);
                raiseIfError(range.removeDataRangeValue(text(kWholeList)));
                raiseIfError(range.addDataRange(code.get()));
                return;
            }
        }
        raiseIfError(range.resetDataRange());
        raiseIfError(updateDataRange(range, keyword, mSystemDataConditionManagerP.get()));
        CKAVULCPPDFileType* ppd = mPPDFileTypeP.get();
        raiseIfError(updateDataRange(range, keyword, ppd ? ppd->ppdUIConstraintManager() : nullptr));
        raiseIfError(updateDataRange(range, keyword, multiConstraintManager(ppd)));
        raiseIfError(updateDataRange(range, keyword, multiConstraintManager(mMachinePluginTypeP.get())));
        raiseIfError(mUpdateRules.paperRanges->updatePaperAndMediaDataRange(*this, range, keyword));
    });
}

// updateDataRange: - nothing in the system calls it.
OSStatus CKAVULCDataManager::updateDataRange(CFStringRef keyword) {
    return statusBoundary([&] {
        CKAVULCDataRange* range = mDataRangeManagerP ? mDataRangeManagerP->dataRangeForKeyword(keyword) : nullptr;
        if (!range) return;
        raiseIfError(updateDataRange(*range, keyword));
        auto* ppdManager = extendItemManager(mPPDFileTypeP.get());
        raiseIfError(updateExtendItemDataRangeForKey(
            keyword, ppdManager && ppdManager->isContainsKeyword(keyword) ? ppdManager
                                                                          : extendItemManager(mMachinePluginTypeP.get())));
    });
}

// The choices the system data conditions disable for data.
OSStatus CKAVULCDataManager::updateDataRange(CKAVULCDataRange& range, CFStringRef keyword,
                                             CKAVULCSystemDataConditionManager* manager) {
    return statusBoundary([&] {
        if (!manager) return;
        auto disabled = manager->dataDisableRangeSystemDataConditionValues(keyword);
        for (CFTypeRef choice : cf::items(disabled.get())) {
            raiseIfError(range.removeDataRangeValue(cf::as<CFStringRef>(choice)));
        }
    });
}

// The PPD's own constraints on the keyword; an empty first choice holds.
// A large PPD puts thousands of lines on one keyword over a few condition
// keywords and conditions: removing choices changes no value, so a condition
// keyword's stored value is read once, each condition tested once and each
// choice removed once. A value the store lacks or holds as the any-value
// choice is read through dataValueForKeyword on every line, and since such
// a read may look at anything, no removal counts as done after it.
OSStatus CKAVULCDataManager::updateDataRange(CKAVULCDataRange& range, CFStringRef keyword,
                                             CKAVULCPPDUIConstraintManager* manager) {
    return statusBoundary([&] {
        const CKAVULCPPDUIConstraintManager::KeywordConstraints* constraints =
            manager ? manager->ppdUIKeywordConstraintsToKeyword(keyword) : nullptr;
        if (!constraints) return;
        struct KeywordValue {
            bool read = false;
            cf::Ref<CFStringRef> stored;  // none: read on every line
        };
        enum class Test : unsigned char { notYet, holds, fails, perLine };
        std::vector<KeywordValue> keywordValues(constraints->conditionKeywordCount);
        std::vector<Test> tests(constraints->conditionKeyword.size(), Test::notYet);
        std::vector<bool> removed(constraints->constrainedChoiceCount, false);
        CKAVULCDataValueManager* store = dataValueManager();
        const CFStringRef anyValue = text(kAnyValueChoice);
        for (std::size_t i = 0; i < constraints->list.size(); ++i) {
            const CKAVULCPPDUIConstraint& constraint = *constraints->list[i].get();
            const std::size_t condition = constraints->lineCondition[i];
            Test& test = tests[condition];
            if (test == Test::notYet) {
                KeywordValue& value = keywordValues[constraints->conditionKeyword[condition]];
                if (!value.read) {
                    CFStringRef stored = store ? store->dataValueForKeyword(constraint.option1().get()) : nullptr;
                    if (stored && !cf::equal(stored, anyValue)) value.stored = cf::retain(stored);
                    value.read = true;
                }
                auto choice = constraint.choice1();
                if (!value.stored) {
                    test = Test::perLine;
                } else {
                    test = cf::view(choice.get()).empty() || cf::equal(value.stored.get(), choice.get()) ? Test::holds
                                                                                                        : Test::fails;
                }
            }
            bool holds = false;
            if (test == Test::perLine) {
                holds = isContainedConditionValue(constraint.choice1().get(), constraint.option1().get());
                std::fill(removed.begin(), removed.end(), false);
            } else {
                ++mUpdateCounters.conditionTests;
                holds = test == Test::holds;
            }
            const std::size_t choice = constraints->lineConstrainedChoice[i];
            if (!holds || removed[choice]) continue;
            raiseIfError(range.removeDataRangeValue(constraint.constraintChoice().get()));
            removed[choice] = true;
        }
    });
}

// The maker's multi-option constraints on the keyword, in file order.
OSStatus CKAVULCDataManager::updateDataRange(CKAVULCDataRange& range, CFStringRef keyword,
                                             CKAVULCPPDMultiUIConstraintAttributeManager* manager) {
    return statusBoundary([&] {
        if (!manager) return;
        for (CFTypeRef item : cf::items(manager->ppdUIConstraintsToKeyword(keyword))) {
            auto* rule = cf::as<CKAVULCPPDMultiUIConstraintAttribute*>(item);
            if (!rule || !isContainedConditionValues(rule->conditionChoices(), rule->conditionOptions())) continue;
            raiseIfError(range.removeDataRangeValue(rule->constraintChoice()));
        }
    });
}

// updateUICurrenValueFixedDataRanges - its edits last until the next pass.
OSStatus CKAVULCDataManager::updateUICurrenValueFixedDataRanges() {
    return statusBoundary([&] {
        raiseIfError(updateUIDisableRangeFromSystemDataConditionManager(mSystemDataConditionManagerP.get()));
        raiseIfError(updateUICurrenValueFixedDataRangesFromAttributeManager(currentValueFixManager(mPPDFileTypeP.get())));
        raiseIfError(
            updateUICurrenValueFixedDataRangesFromAttributeManager(currentValueFixManager(mMachinePluginTypeP.get())));
        if (mClientInfo == kCKAVULCClientInfoPDE) {
            raiseIfError(updateUICurrenValueFixedDataRangeForKeyword(text(option_keywords::kQARN_Size)));
        }
    });
}

OSStatus CKAVULCDataManager::updateUIDisableRangeFromSystemDataConditionManager(
    CKAVULCSystemDataConditionManager* manager) {
    return statusBoundary([&] {
        if (!manager || !mDataRangeManagerP) return;
        auto conditions = manager->uiDisableRangeSystemDataConditions();
        for (CFTypeRef item : cf::items(conditions.get())) {
            auto* condition = cf::as<CKAVULCSystemDataConditionItem*>(item);
            if (!condition) continue;
            CKAVULCDataRange* range = mDataRangeManagerP->dataRangeForKeyword(cf::as<CFStringRef>(condition->option()));
            if (!range) continue;
            raiseIfError(range->removeDataRangeValue(cf::as<CFStringRef>(condition->choice())));
        }
    });
}

OSStatus CKAVULCDataManager::updateUICurrenValueFixedDataRangesFromAttributeManager(
    CKAVULCPPDUICurrentValueFixAttributeManager* manager) {
    return statusBoundary([&] {
        if (!manager) return;
        for (CFTypeRef item : cf::items(manager->ppdUICurrentValueFixAttributes())) {
            auto* rule = cf::as<CKAVULCPPDUICurrentValueFixAttribute*>(item);
            if (!rule || !isContainedConditionValues(rule->conditionChoices(), rule->conditionOptions())) continue;
            for (CFTypeRef keyword : cf::items(rule->uiFixValueKeywordArray())) {
                raiseIfError(updateUICurrenValueFixedDataRangeForKeyword(cf::as<CFStringRef>(keyword)));
            }
        }
    });
}

// updateUICurrenValueFixedDataRangeForKeyword: - an empty list stays empty;
// a current value the all list lacks leaves it empty.
OSStatus CKAVULCDataManager::updateUICurrenValueFixedDataRangeForKeyword(CFStringRef keyword) {
    return statusBoundary([&] {
        CKAVULCDataRange* range = mDataRangeManagerP ? mDataRangeManagerP->dataRangeForKeyword(keyword) : nullptr;
        if (!range || range->isEmptyRange()) return;
        raiseIfError(range->removeDataRangeValue(text(kWholeList)));
        auto current = dataValueForKeyword(keyword);
        if (current) raiseIfError(range->addDataRange(current.get()));
    });
}
