// CKAVULCSystemDataConditionItem.hpp - one system data condition entry of
// the common information table, read with fixed types.
//
// The number accessors never fail: a missing key, or a value that gives no
// number, reads as 0 (the two doubles also take a string holding a decimal
// number). The object accessors answer what is stored, of any kind (not
// transferred); an entry that is not a dictionary reads as one with no keys.
#pragma once

#include "Support/Status.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>

#include <cstdint>

// The keys of an entry.
constexpr char kSystemDataConditionOperationKey[] = "Operation";
constexpr char kSystemDataConditionClientInfoKey[] = "ClientInfo";
constexpr char kSystemDataConditionAppKitVersionNumberKey[] = "AppKitVersionNumber";
constexpr char kSystemDataConditionAppKitVersionConditionKey[] = "AppKitVersionCondition";
constexpr char kSystemDataConditionStructVersionKey[] = "DataConditionStructVersion";
constexpr char kSystemDataConditionDriverSystemKey[] = "DriverSystem";
constexpr char kSystemDataConditionOptionKey[] = "Option";
constexpr char kSystemDataConditionChoiceKey[] = "Choice";
constexpr char kSystemDataConditionMarketKey[] = "Market";
constexpr char kSystemDataConditionPDECategoryKey[] = "PDECategory";
constexpr char kSystemDataConditionOptionAvailableInfoKey[] = "OptionAvailableInfo";
constexpr char kSystemDataConditionOptionUnavailableInfoKey[] = "OptionUnavailableInfo";

class CKAVULCSystemDataConditionItem : public cf::Object {
public:
    static CFTypeID typeID();

    CKAVULCSystemDataConditionItem();
    ~CKAVULCSystemDataConditionItem() override;
    // A new item holding the entry, or none when it cannot be made.
    static cf::Ref<CKAVULCSystemDataConditionItem*> initWithSystemDataConditionInfo(CFTypeRef info);

    // Retains the new entry and drops the one held.
    OSStatus setSystemDataConditionInfo(CFTypeRef info);
    CFTypeRef systemDataConditionInfo() const noexcept { return mSystemDataConditionInfoP.get(); }

    // ---- AccessorMethod
    std::int32_t operation() const noexcept;
    std::int32_t clientInfo() const noexcept;
    double appKitVersionNumber() const noexcept;
    double dataConditionStructVersionNumber() const noexcept;
    std::uint64_t driverSystemBitData() const noexcept;
    std::int32_t appKitVersionCondition() const noexcept;
    CFTypeRef option() const noexcept;
    CFTypeRef choice() const noexcept;
    CFTypeRef market() const noexcept;
    CFTypeRef pdeCategory() const noexcept;
    CFTypeRef optionAvailableInfo() const noexcept;
    CFTypeRef optionUnavailableInfo() const noexcept;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    CFTypeRef valueForKey(const char* key) const noexcept;
    std::int64_t integerForKey(const char* key) const noexcept;
    double doubleForKey(const char* key) const noexcept;

    cf::Ref<CFTypeRef> mSystemDataConditionInfoP;
};
