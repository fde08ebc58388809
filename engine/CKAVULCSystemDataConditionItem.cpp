// CKAVULCSystemDataConditionItem.cpp - the typed reads of one condition entry.
#include "engine/CKAVULCSystemDataConditionItem.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"

// Wraps one entry of the system condition table and reads its fields by key. Each accessor goes
// through valueForKey, and the number accessors then convert with a fallback of zero, so callers
// need no error handling. CKAVULCSystemDataConditionManager makes one item per entry, tests it
// through these accessors and files the items that pass.
CF_DEFINE_TYPE_ID(CKAVULCSystemDataConditionItem)

CKAVULCSystemDataConditionItem::CKAVULCSystemDataConditionItem() : cf::Object(typeID()) { initializeClass(); }

CKAVULCSystemDataConditionItem::~CKAVULCSystemDataConditionItem() { cleanUpClass(); }

cf::Ref<CKAVULCSystemDataConditionItem*> CKAVULCSystemDataConditionItem::initWithSystemDataConditionInfo(
    CFTypeRef info) {
    auto item = cf::make<CKAVULCSystemDataConditionItem>();
    if (item->setSystemDataConditionInfo(info) != kNoErr) return {};
    return item;
}

void CKAVULCSystemDataConditionItem::initializeClass() noexcept { mSystemDataConditionInfoP = nullptr; }

void CKAVULCSystemDataConditionItem::cleanUpClass() noexcept { mSystemDataConditionInfoP = nullptr; }

OSStatus CKAVULCSystemDataConditionItem::setSystemDataConditionInfo(CFTypeRef info) {
    // The kind of info is not checked here; valueForKey sorts that out at each read. Retaining it
    // lets the item outlive the table it came from.
    mSystemDataConditionInfoP = cf::retain(info);
    return kNoErr;
}

CFTypeRef CKAVULCSystemDataConditionItem::valueForKey(const char* key) const noexcept {
    return cf::get<CFTypeRef>(cf::as<CFDictionaryRef>(mSystemDataConditionInfoP.get()), key);
}

// Integers come from numbers only; a number with a fraction is cut.
std::int64_t CKAVULCSystemDataConditionItem::integerForKey(const char* key) const noexcept {
    CFTypeRef value = valueForKey(key);
    // This check shuts out strings, which doubleForKey would accept: a stored string "5" reads as
    // 0 here but as 5.0 there.
    if (!cf::is<CFNumberRef>(value)) return 0;
    return table_value::integerValue(value).value_or(0);
}

double CKAVULCSystemDataConditionItem::doubleForKey(const char* key) const noexcept {
    return table_value::doubleValue(valueForKey(key)).value_or(0.0);
}

std::int32_t CKAVULCSystemDataConditionItem::operation() const noexcept {
    // A missing operation gives 0, which operationKeyForOperation files under "0". The cast
    // narrows silently, so entries must keep their integers within 32 bits.
    return static_cast<std::int32_t>(integerForKey(kSystemDataConditionOperationKey));
}

std::int32_t CKAVULCSystemDataConditionItem::clientInfo() const noexcept {
    // The filter takes 0, and so a missing key, as an entry meant for any client.
    return static_cast<std::int32_t>(integerForKey(kSystemDataConditionClientInfoKey));
}

double CKAVULCSystemDataConditionItem::appKitVersionNumber() const noexcept {
    return doubleForKey(kSystemDataConditionAppKitVersionNumberKey);
}

double CKAVULCSystemDataConditionItem::dataConditionStructVersionNumber() const noexcept {
    // The manager's filter does not test this number.
    return doubleForKey(kSystemDataConditionStructVersionKey);
}

// An unsigned mask: bit 63 arrives as an integer above the signed range.
std::uint64_t CKAVULCSystemDataConditionItem::driverSystemBitData() const noexcept {
    CFTypeRef value = valueForKey(kSystemDataConditionDriverSystemKey);
    // Going through integerForKey would not do, as its signed result cannot represent a mask with
    // bit 63 set.
    if (!cf::is<CFNumberRef>(value)) return 0;
    return table_value::maskValue(value).value_or(0);
}

std::int32_t CKAVULCSystemDataConditionItem::appKitVersionCondition() const noexcept {
    return static_cast<std::int32_t>(integerForKey(kSystemDataConditionAppKitVersionConditionKey));
}

// The filter requires this value in each entry that passes, and uses it as the dictionary key for
// the item.
CFTypeRef CKAVULCSystemDataConditionItem::option() const noexcept { return valueForKey(kSystemDataConditionOptionKey); }

CFTypeRef CKAVULCSystemDataConditionItem::choice() const noexcept { return valueForKey(kSystemDataConditionChoiceKey); }

// For this and the three accessors below, none means that the entry does not make that test.
CFTypeRef CKAVULCSystemDataConditionItem::market() const noexcept { return valueForKey(kSystemDataConditionMarketKey); }

CFTypeRef CKAVULCSystemDataConditionItem::pdeCategory() const noexcept {
    return valueForKey(kSystemDataConditionPDECategoryKey);
}

CFTypeRef CKAVULCSystemDataConditionItem::optionAvailableInfo() const noexcept {
    return valueForKey(kSystemDataConditionOptionAvailableInfoKey);
}

CFTypeRef CKAVULCSystemDataConditionItem::optionUnavailableInfo() const noexcept {
    return valueForKey(kSystemDataConditionOptionUnavailableInfoKey);
}
