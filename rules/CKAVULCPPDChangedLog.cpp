// CKAVULCPPDChangedLog.cpp - change-log records and their texts.
#include "rules/CKAVULCPPDChangedLog.hpp"

#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCPPDLogText.hpp"

namespace {

// Builds the texts of change-log records and keeps each record's list of sub-records. An
// initialiser makes an empty record and runs its setter, which fills one of these formats and
// passes the result to setReadableLogText in the base class. The status of that call travels back
// and decides whether the caller gets the record or none. Setters can also be called later on an
// existing record to replace its text.
constexpr std::u16string_view kConditionValueFormat = u"<< WorkConditionValue : *%@ >>";
// Here no blank stands before ">>", unlike in the other bracketed formats, so a blank at that
// place has to come from the pairs text itself.
constexpr std::u16string_view kConstrainedLinkValuesFormat = u"<< WorkConstrainedLinkValues : %@>>";
// The placeholders are filled in the order keyword, old choice, new choice. Keyword "Duplex" going
// from "None" to "Tumble" reads "<< WorkConstrainedValue : *Duplex None -> Tumble >>".
constexpr std::u16string_view kConstrainedValueFormat = u"<< WorkConstrainedValue : *%@ %@ -> %@ >>";
constexpr std::u16string_view kLinkValueFormat = u"<< WorkLinkValue : %@ >>";
constexpr std::u16string_view kSetDataValueFormat = u"SetDataValue : *%@ %@";
constexpr std::u16string_view kSetValueFormat = u"<< WorkSetValue : *%@ %@ >>";
constexpr std::u16string_view kSetValuesText = u"<< WorkSetValues >>";

// The initialiser pattern of every record kind: a new record whose setter
// ran successfully, else none.
template <class T, class Setter>
cf::Ref<T*> initWith(Setter&& setter) {
    // The setter gets the record as its concrete type T, so the kind's own setter can be called.
    // When it fails, the local reference is the sole owner and the half-made record is released on
    // return.
    auto record = cf::make<T>();
    if (setter(*record.get()) != kNoErr) return nullptr;
    return record;
}

}  // namespace

// ---- CKAVULCPPDChangedLog

CF_DEFINE_TYPE_ID(CKAVULCPPDChangedLog)

CKAVULCPPDChangedLog::CKAVULCPPDChangedLog() : CKAVULCPPDChangedLog(typeID()) {}

// Every record kind passes its own type ID through here, and so starts with the same empty state
// as a plain record.
CKAVULCPPDChangedLog::CKAVULCPPDChangedLog(CFTypeID kindTypeID) : cf::Object(kindTypeID) { initializeClass(); }

CKAVULCPPDChangedLog::~CKAVULCPPDChangedLog() { cleanUpClass(); }

void CKAVULCPPDChangedLog::initializeClass() noexcept {
    mReadableLogTextP = nullptr;
    // The list is made at once, so addSubItem works on a new record, while the text stays null
    // until a setter succeeds.
    mSubItemArrayP = cf::mutableArray();
}

void CKAVULCPPDChangedLog::cleanUpClass() noexcept {
    mReadableLogTextP = nullptr;
    mSubItemArrayP = nullptr;
}

// addSubItem - appends a record to the sub-records.
OSStatus CKAVULCPPDChangedLog::addSubItem(CKAVULCPPDChangedLog* item) {
    // Without a list there is nothing to append to, so that case gets the same error as a null
    // item. Duplicates are not looked for: a record added twice is listed twice.
    if (!item || !mSubItemArrayP) return kParamErr;
    CFArrayAppendValue(mSubItemArrayP.get(), cf::toCF(item));
    return kNoErr;
}

// Empties the list but keeps the array itself and the record's text, so new sub-records can follow
// directly.
void CKAVULCPPDChangedLog::removeAllSubItems() {
    if (mSubItemArrayP) CFArrayRemoveAllValues(mSubItemArrayP.get());
}

// setReadableLogText - keeps an own copy, so a mutable text changed later
// does not change the record.
OSStatus CKAVULCPPDChangedLog::setReadableLogText(CFStringRef text) {
    return cdm::logtext::storeCopy(text, mReadableLogTextP);
}

CKAVULCPPDChangedLog* CKAVULCPPDChangedLog::subItemAtIndex(std::uint32_t index) const {
    return cf::at<CKAVULCPPDChangedLog*>(mSubItemArrayP.get(), static_cast<CFIndex>(index));
}

// ---- CKAVULCPPDConditionValueLog

CF_DEFINE_TYPE_ID(CKAVULCPPDConditionValueLog)

CKAVULCPPDConditionValueLog::CKAVULCPPDConditionValueLog() : CKAVULCPPDChangedLog(typeID()) {}

cf::Ref<CKAVULCPPDConditionValueLog*> CKAVULCPPDConditionValueLog::initWithPPDKeyword(CFStringRef keyword) {
    return initWith<CKAVULCPPDConditionValueLog>([&](auto& record) { return record.setPPDKeyword(keyword); });
}

OSStatus CKAVULCPPDConditionValueLog::setPPDKeyword(CFStringRef keyword) {
    // The formatted string is a temporary that lives until this statement ends, which is long
    // enough because setReadableLogText keeps its own copy.
    return setReadableLogText(cdm::logtext::format(kConditionValueFormat, {keyword}).get());
}

// ---- CKAVULCPPDConstainedLinkValueLog

CF_DEFINE_TYPE_ID(CKAVULCPPDConstainedLinkValueLog)

CKAVULCPPDConstainedLinkValueLog::CKAVULCPPDConstainedLinkValueLog() : CKAVULCPPDChangedLog(typeID()) {}

cf::Ref<CKAVULCPPDConstainedLinkValueLog*> CKAVULCPPDConstainedLinkValueLog::initWithConstrainedLinkValues(
    CFDictionaryRef linkValues) {
    return initWith<CKAVULCPPDConstainedLinkValueLog>(
        [&](auto& record) { return record.setConstrainedLinkValues(linkValues); });
}

OSStatus CKAVULCPPDConstainedLinkValueLog::setConstrainedLinkValues(CFDictionaryRef linkValues) {
    // Turns the whole dictionary into one string first, since the format has a single placeholder
    // for all pairs. The local keeps that string alive while the format call borrows it.
    auto pairs = cdm::logtext::pairsText(linkValues);
    return setReadableLogText(cdm::logtext::format(kConstrainedLinkValuesFormat, {pairs.cf()}).get());
}

// ---- CKAVULCPPDConstrainedLog

CF_DEFINE_TYPE_ID(CKAVULCPPDConstrainedLog)

CKAVULCPPDConstrainedLog::CKAVULCPPDConstrainedLog() : CKAVULCPPDChangedLog(typeID()) {}

cf::Ref<CKAVULCPPDConstrainedLog*> CKAVULCPPDConstrainedLog::initWithPPDOldChoice(CFStringRef oldChoice,
                                                                                  CFStringRef newChoice,
                                                                                  CFStringRef keyword) {
    return initWith<CKAVULCPPDConstrainedLog>(
        [&](auto& record) { return record.setPPDOldChoice(oldChoice, newChoice, keyword); });
}

OSStatus CKAVULCPPDConstrainedLog::setPPDOldChoice(CFStringRef oldChoice, CFStringRef newChoice, CFStringRef keyword) {
    // The parameters come as old, new, keyword, but the format wants the keyword first. All three
    // are strings, so the compiler would not notice a swapped order.
    return setReadableLogText(cdm::logtext::format(kConstrainedValueFormat, {keyword, oldChoice, newChoice}).get());
}

// ---- CKAVULCPPDLinkValueLog

CF_DEFINE_TYPE_ID(CKAVULCPPDLinkValueLog)

CKAVULCPPDLinkValueLog::CKAVULCPPDLinkValueLog() : CKAVULCPPDChangedLog(typeID()) {}

cf::Ref<CKAVULCPPDLinkValueLog*> CKAVULCPPDLinkValueLog::initWithPPDLinkValueAttribute(
    const CKAVULCPPDAttribute* attribute) {
    return initWith<CKAVULCPPDLinkValueLog>([&](auto& record) { return record.setPPDLinkValueAttribute(attribute); });
}

OSStatus CKAVULCPPDLinkValueLog::setPPDLinkValueAttribute(const CKAVULCPPDAttribute* attribute) {
    // A missing attribute is not refused here but passed on as a null value, so the outcome
    // depends on the formatter and the status of the text setter.
    CFStringRef value = attribute ? attribute->valueString() : nullptr;
    return setReadableLogText(cdm::logtext::format(kLinkValueFormat, {value}).get());
}

// ---- CKAVULCPPDSetDataLog

CF_DEFINE_TYPE_ID(CKAVULCPPDSetDataLog)

CKAVULCPPDSetDataLog::CKAVULCPPDSetDataLog() : CKAVULCPPDChangedLog(typeID()) {}

cf::Ref<CKAVULCPPDSetDataLog*> CKAVULCPPDSetDataLog::initWithPPDChoice(CFStringRef choice, CFStringRef keyword) {
    return initWith<CKAVULCPPDSetDataLog>([&](auto& record) { return record.setPPDChoice(choice, keyword); });
}

OSStatus CKAVULCPPDSetDataLog::setPPDChoice(CFStringRef choice, CFStringRef keyword) {
    // The keyword goes before the choice, the reverse of the parameter order: choice "A4" and
    // keyword "PageSize" give "SetDataValue : *PageSize A4".
    return setReadableLogText(cdm::logtext::format(kSetDataValueFormat, {keyword, choice}).get());
}

// ---- CKAVULCPPDSetValueLog

CF_DEFINE_TYPE_ID(CKAVULCPPDSetValueLog)

CKAVULCPPDSetValueLog::CKAVULCPPDSetValueLog() : CKAVULCPPDChangedLog(typeID()) {}

cf::Ref<CKAVULCPPDSetValueLog*> CKAVULCPPDSetValueLog::initWithPPDChoice(CFStringRef choice, CFStringRef keyword) {
    return initWith<CKAVULCPPDSetValueLog>([&](auto& record) { return record.setPPDChoice(choice, keyword); });
}

OSStatus CKAVULCPPDSetValueLog::setPPDChoice(CFStringRef choice, CFStringRef keyword) {
    // Same swap of the two arguments as in the set-data record, but with the bracketed format: "<<
    // WorkSetValue : *PageSize A4 >>".
    return setReadableLogText(cdm::logtext::format(kSetValueFormat, {keyword, choice}).get());
}

// Stores a fixed text without placeholders, replacing one set by setPPDChoice. No initialiser
// leads here, so the caller makes the record first and then calls this.
OSStatus CKAVULCPPDSetValueLog::setLogForSetDataValues() {
    return setReadableLogText(cf::string(kSetValuesText).get());
}
