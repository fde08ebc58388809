// CKAVULCPPDConstraintLog.cpp - constraint-log records and their list.
#include "rules/CKAVULCPPDConstraintLog.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"
#include "rules/CKAVULCPPDConstraintPair.hpp"
#include "rules/CKAVULCPPDLogText.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttribute.hpp"

#include <string_view>

namespace {

// Builds one-line texts that say which conditions constrain a choice, and keeps the finished
// records in a list. The factories for a multi-option rule, a PPD constraint line and a system
// condition each reduce their input to a condition dictionary, or to null, and pass it to
// initWithConditionDictionary, the one place where the text is put together. A record holds just
// that text, not the rule it came from. The manager is a separate step: a factory does not add its
// record to a list, so the caller passes it to addConstraintLogItem.
constexpr std::u16string_view kConstraintFormat = u"%@ -> *%@ %@";
constexpr std::u16string_view kSystemDataConditionText = u"SystemDataCondition";

}  // namespace

// ---- CKAVULCPPDConstraintLog

CF_DEFINE_TYPE_ID(CKAVULCPPDConstraintLog)

CKAVULCPPDConstraintLog::CKAVULCPPDConstraintLog() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPPDConstraintLog::~CKAVULCPPDConstraintLog() { cleanUpClass(); }

void CKAVULCPPDConstraintLog::initializeClass() noexcept { mReadableLogTextP = nullptr; }

void CKAVULCPPDConstraintLog::cleanUpClass() noexcept { mReadableLogTextP = nullptr; }

// With Duplex=None as the condition and InputSlot, Tray2 as the constrained pair, the text is
// "*Duplex None  -> *InputSlot Tray2"; the two spaces arise because each condition entry ends in
// one and the format adds another.
cf::Ref<CKAVULCPPDConstraintLog*> CKAVULCPPDConstraintLog::initWithConditionDictionary(CFDictionaryRef conditions,
                                                                                       CFStringRef constraintKeyword,
                                                                                       CFStringRef constraintChoice) {
    auto record = cf::make<CKAVULCPPDConstraintLog>();
    // Only a null dictionary selects the fixed wording; an empty one still goes through pairsText.
    auto conditionText = conditions ? cdm::logtext::pairsText(conditions) : cf::string(kSystemDataConditionText);
    if (!conditionText) return nullptr;
    auto text = cdm::logtext::format(kConstraintFormat, {conditionText.cf(), constraintKeyword, constraintChoice});
    // A format that yielded no text needs no check of its own, since setReadableLogText refuses
    // null and the factory then returns none.
    if (record->setReadableLogText(text.get()) != kNoErr) return nullptr;
    return record;
}

// The rule keeps its conditions as two parallel arrays, which are folded into a dictionary here,
// so a keyword named twice shows up at most once in the text.
cf::Ref<CKAVULCPPDConstraintLog*> CKAVULCPPDConstraintLog::initWithConstraintValueAttribute(
    const CKAVULCPPDMultiUIConstraintAttribute* constraint) {
    if (!constraint) return nullptr;
    auto conditions = rule_fields::dictionaryOf(constraint->conditionOptions(), constraint->conditionChoices());
    if (!conditions) return nullptr;
    return initWithConditionDictionary(conditions.get(), constraint->constraintKeyword(),
                                       constraint->constraintChoice());
}

cf::Ref<CKAVULCPPDConstraintLog*> CKAVULCPPDConstraintLog::initWithUIConstraint(
    const CKAVULCPPDConstraintPair* constraint) {
    if (!constraint) return nullptr;
    auto option = constraint->option1();
    auto choice = constraint->choice1();
    // Both strings are needed as key and value of the dictionary entry below, so a line lacking
    // either gives no record.
    if (!option || !choice) return nullptr;
    auto conditions = cf::mutableDictionary();
    if (!conditions) return nullptr;
    CFDictionarySetValue(conditions.get(), option.get(), choice.get());
    // The two temporary references live until the end of this full expression, which keeps the raw
    // strings valid for the whole call.
    return initWithConditionDictionary(conditions.get(), constraint->constraintKeyword().get(),
                                       constraint->constraintChoice().get());
}

cf::Ref<CKAVULCPPDConstraintLog*> CKAVULCPPDConstraintLog::initWithSystemDataConditionConstraint(CFStringRef keyword,
                                                                                                 CFStringRef choice) {
    // The null dictionary is what asks for the system-condition wording.
    return initWithConditionDictionary(nullptr, keyword, choice);
}

OSStatus CKAVULCPPDConstraintLog::setReadableLogText(CFStringRef text) {
    return cdm::logtext::storeCopy(text, mReadableLogTextP);
}

// ---- CKAVULCPPDConstraintLogManager

CF_DEFINE_TYPE_ID(CKAVULCPPDConstraintLogManager)

CKAVULCPPDConstraintLogManager::CKAVULCPPDConstraintLogManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPPDConstraintLogManager::~CKAVULCPPDConstraintLogManager() { cleanUpClass(); }

// The list is created with the manager, so constraintLogArray gives an empty array, not null,
// before the first record; it is null only if the creation failed, and adding is then refused.
void CKAVULCPPDConstraintLogManager::initializeClass() noexcept { mConstraintLogArrayP = cf::mutableArray(); }

void CKAVULCPPDConstraintLogManager::cleanUpClass() noexcept { mConstraintLogArrayP = nullptr; }

// Records are appended in call order without a search for equal ones, so logging the same
// constraint twice gives two entries.
OSStatus CKAVULCPPDConstraintLogManager::addConstraintLogItem(CKAVULCPPDConstraintLog* log) {
    if (!log || !mConstraintLogArrayP) return kParamErr;
    CFArrayAppendValue(mConstraintLogArrayP.get(), cf::toCF(log));
    return kNoErr;
}

// The array object itself stays in place, so a pointer taken earlier from constraintLogArray sees
// the list become empty.
void CKAVULCPPDConstraintLogManager::removeAllConstraintLogItems() {
    if (mConstraintLogArrayP) CFArrayRemoveAllValues(mConstraintLogArrayP.get());
}
