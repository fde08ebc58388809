// CKAVULCDataManagerSpecRange.cpp - two questions about the UI constraints
// that leave the current values alone: which choices of an option remain if
// one other option had a given choice (a what-if range, built on a working
// range of its own), and under which conditions the constraints that name a
// given keyword and choice forbid a choice.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataRange.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "ppd/CKAVULCPPDUIConstraint.hpp"
#include "ppd/CKAVULCPPDUIConstraintManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttribute.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"

#include <string>
#include <unordered_set>

using table_value::text;

namespace {

// A null source, or an attribute manager of another type, gives null. The overloads that take this
// manager treat null as having no constraints, so the callers pass the result on unchecked.
CKAVULCPPDMultiUIConstraintAttributeManager* multiConstraintManagerOf(CKAVULCAttributeDataType* source) {
    return source ? dynamic_cast<CKAVULCPPDMultiUIConstraintAttributeManager*>(
                        source->ppdMultiUIConstraintAttributeManager())
                  : nullptr;
}

// A constraint whose constrained choice is neither empty (every choice) nor
// the asked one says nothing about the asked choice.
bool constrainsChoice(CFStringRef constraintChoice, CFStringRef choice) {
    // With "2" asked, a constraint on "" or on "2" passes, and one on "3" does not.
    return cf::view(constraintChoice).empty() || cf::equal(constraintChoice, choice);
}

// A constraint condition: the parallel keyword and choice lists.
void appendCondition(CFMutableArrayRef conditions, CFArrayRef keywords, CFArrayRef choices) {
    // The two lists are parallel: the keyword at index i belongs to the choice at index i. A null
    // list raises before anything is appended, so the result array gets no half-filled condition.
    auto condition = cf::mutableDictionary();
    if (!condition || !keywords || !choices) raiseStatus(kParamErr);
    CFDictionarySetValue(condition.get(), text(data_manager::kConstraintConditionKeywordsKey), keywords);
    CFDictionarySetValue(condition.get(), text(data_manager::kConstraintConditionChoicesKey), choices);
    CFArrayAppendValue(conditions, condition.get());
}

// A plain constraint has a single condition pair. Wrapping each half in a one-element list gives
// it the same shape as a condition of several pairs, so a reader of the result handles one form. A
// null value raises kParamErr.
cf::Ref<CFArrayRef> singleton(CFStringRef value) {
    auto list = cf::mutableArray();
    if (!list || !value) raiseStatus(kParamErr);
    CFArrayAppendValue(list.get(), value);
    return list;
}

}  // namespace

// ---- what-if ranges --------------------------------------------------------------

// Removing the constrained choices one by one would cost the range's length
// for each constraint; the removals commute, so they are gathered first.
struct CKAVULCDataManager::SpecRangeRemovals {
    // Holds copies of the text, so a choice named by several constraints or several managers is
    // kept once, and no constraint's string has to outlive the gathering.
    std::unordered_set<std::u16string> choices;
    bool isEveryChoice = false;  // an empty constrained choice

    // A null choice adds nothing. An empty one sets the flag and leaves the set as it is, because
    // applyTo looks at the flag first.
    void add(CFStringRef choice) {
        if (!choice) return;
        if (cf::view(choice).empty()) {
            isEveryChoice = true;
        } else {
            choices.emplace(cf::view(choice));
        }
    }
    // The flag wins over the set: once a constraint covers every choice, the choices gathered one
    // by one no longer matter and are not passed on.
    OSStatus applyTo(CKAVULCDataRange& range) const {
        if (isEveryChoice) return range.removeDataRangeValue(text(""));
        return range.removeDataRangeValues(choices);
    }
};

// Works on a range made for this call, so the manager's own ranges are not narrowed. The result is
// assigned in the last step: on a failure the status reports it and the caller's reference keeps
// what it held.
OSStatus CKAVULCDataManager::dataSpecRangeForKey(CFStringRef key, CFStringRef option, CFStringRef optionChoice,
                                                 cf::Ref<CFArrayRef>& dataSpecRange) const {
    return statusBoundary([&] {
        // The asked key must be an option of the PPD, otherwise the call ends with kParamErr. The
        // other option and its choice are not checked: a pair that no constraint names simply
        // removes nothing.
        CKAVULCPPDOption* keyOption = mPPDOptionManagerP ? mPPDOptionManagerP->ppdOptionForKeyword(key) : nullptr;
        if (!keyOption) raiseStatus(kParamErr);
        auto range = cf::make<CKAVULCDataRange>();
        // The force constraint set is passed empty here. Set-up and reset both come before the
        // removals, which are taken from the range that these two steps leave.
        raiseIfError(range->setupObjectDataWithPPDOption(keyOption, mSystemDataConditionManagerP.get(),
                                                         inkSetNumberValue(), CKAVULCForceConstraintSet{}));
        raiseIfError(range->resetDataRange());
        // One collection serves all three sources: the plain constraints of the PPD file, its
        // multi constraints and those of the machine plug-in. The range is then narrowed once, and
        // a constraint on every choice from one source makes the single choices of the others
        // irrelevant.
        SpecRangeRemovals removals;
        collectSpecRangeRemovals(removals, key, option, optionChoice,
                                 mPPDFileTypeP ? mPPDFileTypeP->ppdUIConstraintManager() : nullptr);
        collectSpecRangeRemovals(removals, key, option, optionChoice, multiConstraintManagerOf(mPPDFileTypeP.get()));
        collectSpecRangeRemovals(removals, key, option, optionChoice,
                                 multiConstraintManagerOf(mMachinePluginTypeP.get()));
        raiseIfError(removals.applyTo(*range.get()));
        // The working range ends with this block, so the caller gets an array of its own instead
        // of the range's.
        auto choices = cf::adopt(CFArrayCreateCopy(nullptr, range->dataRange()));
        if (!choices) raiseStatus(kParamErr);
        dataSpecRange = std::move(choices);
    });
}

// The manager's type selects the collectSpecRangeRemovals overload, which lets both
// updateDataSpecRange overloads share this body. Unlike dataSpecRangeForKey it narrows the
// caller's range in place and does not reset it, so calls for several managers add up. Collecting
// comes first: if it raises, the range has not been touched.
template <class Manager>
OSStatus CKAVULCDataManager::narrowSpecRange(CKAVULCDataRange& range, CFStringRef key, CFStringRef option,
                                             CFStringRef optionChoice, const Manager* manager) const {
    return statusBoundary([&] {
        SpecRangeRemovals removals;
        collectSpecRangeRemovals(removals, key, option, optionChoice, manager);
        raiseIfError(removals.applyTo(range));
    });
}

OSStatus CKAVULCDataManager::updateDataSpecRange(CKAVULCDataRange& range, CFStringRef key, CFStringRef option,
                                                 CFStringRef optionChoice,
                                                 const CKAVULCPPDUIConstraintManager* manager) const {
    return narrowSpecRange(range, key, option, optionChoice, manager);
}

OSStatus CKAVULCDataManager::updateDataSpecRange(CKAVULCDataRange& range, CFStringRef key, CFStringRef option,
                                                 CFStringRef optionChoice,
                                                 const CKAVULCPPDMultiUIConstraintAttributeManager* manager) const {
    return narrowSpecRange(range, key, option, optionChoice, manager);
}

// Looks at the constraints filed under the asked key and takes the constrained choice of those
// whose single condition is the what-if pair. If option A = "1" forbids "3" of the key, asking
// with A and "1" adds "3", while asking with A and "2" adds nothing.
void CKAVULCDataManager::collectSpecRangeRemovals(SpecRangeRemovals& removals, CFStringRef key, CFStringRef option,
                                                  CFStringRef optionChoice,
                                                  const CKAVULCPPDUIConstraintManager* manager) const {
    // No manager and no constraints for the key both mean that there is nothing to remove; neither
    // is an error.
    const auto* constraints = manager ? manager->ppdUIConstraintsToKeyword(key) : nullptr;
    if (!constraints) return;
    for (const auto& constraint : *constraints) {
        if (isContainedDataSpecRangeConditionValue(constraint->choice1().get(), constraint->option1().get(), option,
                                                   optionChoice))
            removals.add(constraint->constraintChoice().get());
    }
}

void CKAVULCDataManager::collectSpecRangeRemovals(SpecRangeRemovals& removals, CFStringRef key, CFStringRef option,
                                                  CFStringRef optionChoice,
                                                  const CKAVULCPPDMultiUIConstraintAttributeManager* manager) const {
    if (!manager) return;
    for (CFTypeRef item : cf::items(manager->ppdUIConstraintsToKeyword(key))) {
        // An item of another type comes back as null and is skipped.
        auto* rule = cf::as<CKAVULCPPDMultiUIConstraintAttribute*>(item);
        if (rule && isContainedDataSpecRangeConditionValues(rule->conditionChoices(), rule->conditionOptions(), option,
                                                            optionChoice))
            removals.add(rule->constraintChoice());
    }
}

// Keyword and choice must both match. A missing half makes the pair count as not met, so an
// incomplete condition removes nothing.
bool CKAVULCDataManager::isContainedDataSpecRangeConditionValue(CFStringRef choice, CFStringRef keyword,
                                                                CFStringRef option, CFStringRef optionChoice) const {
    return keyword && choice && cf::equal(keyword, option) && cf::equal(choice, optionChoice);
}

// isContainedDataSpecRangeConditionValues - pairs other than the first and
// the client-info pair play no part.
bool CKAVULCDataManager::isContainedDataSpecRangeConditionValues(CFArrayRef choices, CFArrayRef keywords,
                                                                 CFStringRef option, CFStringRef optionChoice) const {
    // The boundary's status is dropped on purpose of the return type: if reading the lists raises,
    // the answer stays false and the constraint removes nothing.
    bool counts = false;
    statusBoundary([&] {
        // A condition with one pair is compared directly. A longer one must first hold a
        // client-info pair that fits this client, and then its first pair is compared. With
        // keywords A and the client-info keyword and choices "x" and "1", the question A = "x" is
        // met when mClientInfo is 1 and not when it is 0. An empty condition is not met.
        if (cf::count(keywords) != 1 && !isMatchedClientInfoCondition(choices, keywords)) return;
        counts = isContainedDataSpecRangeConditionValue(cf::at<CFStringRef>(choices, 0),
                                                        cf::at<CFStringRef>(keywords, 0), option, optionChoice);
    });
    return counts;
}

bool CKAVULCDataManager::isMatchedClientInfoCondition(CFArrayRef choices, CFArrayRef keywords) const {
    bool matches = false;
    statusBoundary([&] {
        const CFIndex n = cf::count(keywords);
        for (CFIndex i = 0; i < n; ++i) {
            // The first client-info pair decides and later ones are not read. The number is
            // compared as decimal text, so client 3 matches "3". Without such a pair the answer is
            // false.
            if (!cf::equal(cf::at<CFStringRef>(keywords, i), text(option_keywords::kQARNClientInfo))) continue;
            matches = cf::equal(cf::at<CFStringRef>(choices, i), cf::string(std::to_string(mClientInfo)).get());
            return;
        }
    });
    return matches;
}

// ---- constraint conditions ---------------------------------------------------------

OSStatus CKAVULCDataManager::constraintConditionsForKey(CFStringRef key, CFStringRef choice, CFStringRef containsKey,
                                                        CFStringRef containsChoice,
                                                        cf::Ref<CFArrayRef>& conditions) const {
    // Gathers in a fixed order: plain constraints of the PPD file, its multi constraints, then
    // those of the machine plug-in. Equal conditions from different sources are not merged, and an
    // empty array is a valid answer.
    return statusBoundary([&] {
        auto found = cf::mutableArray();
        if (!found) raiseStatus(kParamErr);
        // As with the what-if range, the key must be a known option. The keyword and choice that a
        // condition has to contain are not checked and just match nothing if unknown.
        if (!mPPDOptionManagerP || !mPPDOptionManagerP->ppdOptionForKeyword(key)) raiseStatus(kParamErr);
        raiseIfError(updateConstraintConditions(found.get(), key, choice, containsKey, containsChoice,
                                                mPPDFileTypeP ? mPPDFileTypeP->ppdUIConstraintManager() : nullptr));
        raiseIfError(updateConstraintConditions(found.get(), key, choice, containsKey, containsChoice,
                                                multiConstraintManagerOf(mPPDFileTypeP.get())));
        raiseIfError(updateConstraintConditions(found.get(), key, choice, containsKey, containsChoice,
                                                multiConstraintManagerOf(mMachinePluginTypeP.get())));
        // The caller's reference is replaced after all three sources have succeeded, so a failure
        // does not leave a partial list there.
        auto fixed = cf::adopt(CFArrayCreateCopy(nullptr, found.get()));
        if (!fixed) raiseStatus(kParamErr);
        conditions = std::move(fixed);
    });
}

OSStatus CKAVULCDataManager::updateConstraintConditions(CFMutableArrayRef conditions, CFStringRef key,
                                                        CFStringRef choice, CFStringRef containsKey,
                                                        CFStringRef containsChoice,
                                                        const CKAVULCPPDUIConstraintManager* manager) const {
    return statusBoundary([&] {
        const auto* constraints = manager ? manager->ppdUIConstraintsToKeyword(key) : nullptr;
        if (!constraints) return;
        for (const auto& constraint : *constraints) {
            // Two filters apply: the constraint must concern the asked choice, and its condition
            // must be the given keyword and choice.
            if (!constrainsChoice(constraint->constraintChoice().get(), choice)) continue;
            if (!isContainsConstraintCondition(containsKey, containsChoice, constraint.get())) continue;
            appendCondition(conditions, singleton(constraint->option1().get()).get(),
                            singleton(constraint->choice1().get()).get());
        }
    });
}

OSStatus CKAVULCDataManager::updateConstraintConditions(CFMutableArrayRef conditions, CFStringRef key,
                                                        CFStringRef choice, CFStringRef containsKey,
                                                        CFStringRef containsChoice,
                                                        const CKAVULCPPDMultiUIConstraintAttributeManager* manager) const {
    return statusBoundary([&] {
        if (!manager) return;
        for (CFTypeRef item : cf::items(manager->ppdUIConstraintsToKeyword(key))) {
            auto* rule = cf::as<CKAVULCPPDMultiUIConstraintAttribute*>(item);
            if (!rule || !constrainsChoice(rule->constraintChoice(), choice)) continue;
            if (!isContainsConstraintCondition(containsKey, containsChoice, rule)) continue;
            // The whole condition is reported, not just the pair that matched. With A = "1" and B
            // = "2" in one condition, asking for A = "1" returns both pairs, since the choice is
            // forbidden when they hold together.
            appendCondition(conditions, rule->conditionOptions(), rule->conditionChoices());
        }
    });
}

// A null part of the question, or an error while comparing, gives false, and the constraint is
// left out of the result.
bool CKAVULCDataManager::isContainsConstraintCondition(CFStringRef containsKey, CFStringRef containsChoice,
                                                       const CKAVULCPPDUIConstraint* constraint) const {
    bool contains = false;
    statusBoundary([&] {
        contains = constraint && containsKey && containsChoice &&
                   cf::equal(constraint->option1().get(), containsKey) &&
                   cf::equal(constraint->choice1().get(), containsChoice);
    });
    return contains;
}

// Here a match may be at any position, whereas the what-if test reads just the first pair.
bool CKAVULCDataManager::isContainsConstraintCondition(CFStringRef containsKey, CFStringRef containsChoice,
                                                       const CKAVULCPPDMultiUIConstraintAttribute* constraint) const {
    bool contains = false;
    statusBoundary([&] {
        if (!constraint || !containsKey || !containsChoice) return;
        const CFIndex n = cf::count(constraint->conditionOptions());
        // Keyword and choice are compared at the same index: for A = "1" and B = "2", asking for A
        // = "2" finds nothing. The loop stops at the first match.
        for (CFIndex i = 0; i < n && !contains; ++i)
            contains = cf::equal(cf::at<CFStringRef>(constraint->conditionOptions(), i), containsKey) &&
                       cf::equal(cf::at<CFStringRef>(constraint->conditionChoices(), i), containsChoice);
    });
    return contains;
}
