// CKAVULCDataManagerSystemDispatch.cpp - the system object's message switch:
// one operation per message number, each running its handler class. The only
// file of interface/ that sees the handlers.
#include "interface/CKAVULCDataManagerSystem.hpp"

#include "handlers/CKAVULCGetAllDataRange.hpp"
#include "handlers/CKAVULCGetAvailableOptions.hpp"
#include "handlers/CKAVULCGetChangedOptions.hpp"
#include "handlers/CKAVULCGetConditionDatas.hpp"
#include "handlers/CKAVULCGetConditionInfoOption.hpp"
#include "handlers/CKAVULCGetCurrentCupsLanguageAndMarket.hpp"
#include "handlers/CKAVULCGetCustomPaperInfo.hpp"
#include "handlers/CKAVULCGetCustomPaperInfoV2.hpp"
#include "handlers/CKAVULCGetData.hpp"
#include "handlers/CKAVULCGetDataRange.hpp"
#include "handlers/CKAVULCGetDataValueCode.hpp"
#include "handlers/CKAVULCGetDefaultData.hpp"
#include "handlers/CKAVULCGetDefaultPrintingData.hpp"
#include "handlers/CKAVULCGetDefiniteOptionDataInfo.hpp"
#include "handlers/CKAVULCGetDeviceAllDataRange.hpp"
#include "handlers/CKAVULCGetDoubleValueRange.hpp"
#include "handlers/CKAVULCGetGroupedMediaData.hpp"
#include "handlers/CKAVULCGetHierarchizedMenuInfo.hpp"
#include "handlers/CKAVULCGetLocalizeInfo.hpp"
#include "handlers/CKAVULCGetLocalizeString.hpp"
#include "handlers/CKAVULCGetMachineAttribute.hpp"
#include "handlers/CKAVULCGetMediaSpecRange.hpp"
#include "handlers/CKAVULCGetMinimumCutInterval.hpp"
#include "handlers/CKAVULCGetOSPaperNameInfo.hpp"
#include "handlers/CKAVULCGetOriginalPaperSource.hpp"
#include "handlers/CKAVULCGetOriginalPaperSourceData.hpp"
#include "handlers/CKAVULCGetOutputPaperSizeInfo.hpp"
#include "handlers/CKAVULCGetPageSizeSpecRange.hpp"
#include "handlers/CKAVULCGetPaperIntoReverse.hpp"
#include "handlers/CKAVULCGetPaperSizeInfo.hpp"
#include "handlers/CKAVULCGetPhysicalPaperSizeInfo.hpp"
#include "handlers/CKAVULCGetPresetDatas.hpp"
#include "handlers/CKAVULCGetPresetKeywordOptions.hpp"
#include "handlers/CKAVULCGetPrinterStatusData.hpp"
#include "handlers/CKAVULCGetPrinterStatusDataInfo.hpp"
#include "handlers/CKAVULCGetPrintingData.hpp"
#include "handlers/CKAVULCGetPrintingPaperSourceData.hpp"
#include "handlers/CKAVULCGetScalingFactor.hpp"
#include "handlers/CKAVULCIsCustomPaper.hpp"
#include "handlers/CKAVULCLoadDriverPrefData.hpp"
#include "handlers/CKAVULCLoadGlobalData.hpp"
#include "handlers/CKAVULCSaveGlobalData.hpp"
#include "handlers/CKAVULCSetData.hpp"
#include "handlers/CKAVULCSetPaperSizeInfo.hpp"
#include "handlers/CKAVULCSetPaperSizeWithUpdateRecommendPaperSource.hpp"
#include "handlers/CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2.hpp"
#include "handlers/CKAVULCSetPrinterStatusData.hpp"
#include "handlers/CKAVULCSetPrintingData.hpp"
#include "handlers/CKAVULGetDoubleValueByMeasurementUnit.hpp"
#include "handlers/CKAVULGetDoubleValueRangeByMeasurementUnit.hpp"
#include "handlers/CKAVULGetRKFPreferences.hpp"
#include "handlers/CKAVULSetDoubleValueByMeasurementUnit.hpp"
#include "interface/CKAVULCDataManagerMessageHandler.hpp"
#include "interface/CKAVULCMessageNumbers.hpp"
#include "interface/CKAVULCMessageTable.hpp"
#include "interface/CKAVULCTerminate.hpp"

#include <array>

namespace {

using DispatchOperation = OSStatus (CKAVULCDataManagerSystem::*)(void*, void*, bool);

// One row of the switch: an operation number with bit 31 clear and the member function that runs
// it. A message goes from onDataManagerMessage through findDispatchEntry to such a row, then to a
// short operation that names a handler class for CKAVULCRunMessageHandler. A new message therefore
// needs a declaration in the class, a row here, a row at the same position in the message table,
// and an operation below.
struct DispatchEntry {
    std::uint32_t message;
    // Points to a non-virtual member, so a derived class can override onDataManagerMessage as a
    // whole but not the operation of a single row.
    DispatchOperation operation;
};

// The operation number of each dispatch operation; 3100 and 3101 make the
// same handler class.
constexpr auto kDispatchTable = std::to_array<DispatchEntry>({
    {2000, &CKAVULCDataManagerSystem::onDataManagerTerminate},
    {3000, &CKAVULCDataManagerSystem::onDataManagerGetMachineAttribute},
    {3100, &CKAVULCDataManagerSystem::onDataManagerGetAvailableOptions},
    {3101, &CKAVULCDataManagerSystem::onDataManagerGetAvailablePPDOptions},
    {3200, &CKAVULCDataManagerSystem::onDataManagerGetPrintingData},
    {3201, &CKAVULCDataManagerSystem::onDataManagerGetData},
    {3202, &CKAVULCDataManagerSystem::onDataManagerGetPrinterStatusData},
    {3203, &CKAVULCDataManagerSystem::onDataManagerGetDoubleValueByMeasurementUnit},
    {3204, &CKAVULCDataManagerSystem::onDataManagerGetRKFPreferences},
    {3300, &CKAVULCDataManagerSystem::onDataManagerGetDefaultPrintingData},
    {3301, &CKAVULCDataManagerSystem::onDataManagerGetDefaultData},
    {3302, &CKAVULCDataManagerSystem::onDataManagerLoadGlobalData},
    {3303, &CKAVULCDataManagerSystem::onDataManagerSaveGlobalData},
    {3304, &CKAVULCDataManagerSystem::onDataManagerLoadDriverPrefData},
    {3400, &CKAVULCDataManagerSystem::onDataManagerSetPrintingData},
    {3401, &CKAVULCDataManagerSystem::onDataManagerSetData},
    {3402, &CKAVULCDataManagerSystem::onDataManagerGetChangedOptions},
    {3403, &CKAVULCDataManagerSystem::onDataManagerGetConditionDatas},
    {3404, &CKAVULCDataManagerSystem::onDataManagerSetDoubleValueByMeasurementUnit},
    {3500, &CKAVULCDataManagerSystem::onDataManagerGetDataRange},
    {3501, &CKAVULCDataManagerSystem::onDataManagerGetAllDataRange},
    {3502, &CKAVULCDataManagerSystem::onDataManagerGetMediaSpecRange},
    {3503, &CKAVULCDataManagerSystem::onDataManagerGetDeviceAllDataRange},
    {3504, &CKAVULCDataManagerSystem::onDataManagerGetPageSizeSpecRange},
    {3505, &CKAVULCDataManagerSystem::onDataManagerGetDoubleValueRange},
    {3506, &CKAVULCDataManagerSystem::onDataManagerGetDoubleValueRangeByMeasurementUnit},
    {3600, &CKAVULCDataManagerSystem::onDataManagerGetLocalizeInfo},
    {3601, &CKAVULCDataManagerSystem::onDataManagerGetLocalizeString},
    {3602, &CKAVULCDataManagerSystem::onDataManagerGetHierarchizedMenuInfo},
    {3603, &CKAVULCDataManagerSystem::onDataManagerGetCurrentCupsLanguageAndMarket},
    {3700, &CKAVULCDataManagerSystem::onDataManagerGetConditionInfoOption},
    {3701, &CKAVULCDataManagerSystem::onDataManagerGetDefiniteOptionDataInfo},
    {3800, &CKAVULCDataManagerSystem::onDataManagerGetPaperSizeInfo},
    {3801, &CKAVULCDataManagerSystem::onDataManagerSetPaperSizeInfo},
    {3802, &CKAVULCDataManagerSystem::onDataManagerIsCustomPaper},
    {3803, &CKAVULCDataManagerSystem::onDataManagerGetScalingFactor},
    {3804, &CKAVULCDataManagerSystem::onDataManagerGetCustomPaperInfo},
    {3805, &CKAVULCDataManagerSystem::onDataManagerGetPhysicalPaperSizeInfo},
    {3806, &CKAVULCDataManagerSystem::onDataManagerGetOSPaperNameInfo},
    {3807, &CKAVULCDataManagerSystem::onDataManagerSetPaperSizeWithUpdateRecommendPaperSource},
    {3808, &CKAVULCDataManagerSystem::onDataManagerGetOutputPaperSizeInfo},
    {3809, &CKAVULCDataManagerSystem::onDataManagerSetPaperSizeWithUpdateRecommendPaperSourceV2},
    {3810, &CKAVULCDataManagerSystem::onDataManagerGetCustomPaperInfoV2},
    {3811, &CKAVULCDataManagerSystem::onDataManagerGetPaperIntoReverse},
    {3812, &CKAVULCDataManagerSystem::onDataManagerGetMinimumCutInterval},
    {3900, &CKAVULCDataManagerSystem::onDataManagerGetPrintingPaperSourceData},
    {4000, &CKAVULCDataManagerSystem::onDataManagerGetPresetKeywordOptions},
    {4001, &CKAVULCDataManagerSystem::onDataManagerGetPresetDatas},
    {5000, &CKAVULCDataManagerSystem::onDataManagerGetDataValueCode},
    {6000, &CKAVULCDataManagerSystem::onSetPrinterStatusData},
    {6001, &CKAVULCDataManagerSystem::onGetPrinterStatusDataInfo},
    {7000, &CKAVULCDataManagerSystem::onGetOriginalPaperSourceData},
    {7001, &CKAVULCDataManagerSystem::onGetOriginalPaperSource},
    {8000, &CKAVULCDataManagerSystem::onGetGroupedMediaData},
});

// The switch knows exactly the numbers whose structures the message table lays out.
constexpr bool dispatchTableMatchesMessageTable() {
    // Tested first so that one index fits both tables in the loop; a row missing on either side
    // already answers false.
    if (kDispatchTable.size() != kCKAVULCMessageCount) return false;
    for (std::size_t i = 0; i < kDispatchTable.size(); ++i) {
        // Rows are compared by position, so both tables need the same order as well as the same
        // numbers: swapping 3100 and 3101 in one of them gives false. The operations are not
        // compared, so a row with the wrong member function still passes.
        if (kDispatchTable[i].message != kCKAVULCMessageTable[i].message) return false;
    }
    return true;
}
// Turns a mismatch into a build failure, so a message cannot gain a structure without an
// operation, or the reverse.
static_assert(dispatchTableMatchesMessageTable());

// Expects the number with its release bit already removed; 0x80000BB8 would match no row, while
// 0xBB8 finds 3000. The caller must test for null before using the row.
const DispatchEntry* findDispatchEntry(std::uint32_t operationNumber) {
    // A linear scan in which the first match wins. Lookup does not depend on the rows being
    // sorted, but a repeated number would leave its second row unreachable.
    for (const DispatchEntry& entry : kDispatchTable) {
        if (entry.message == operationNumber) return &entry;
    }
    return nullptr;
}

}  // namespace

OSStatus CKAVULCDataManagerSystem::onDataManagerMessage(std::uint32_t message, void* data, void* param) {
    // Both the lookup and the operation run inside the boundary, so a status raised in either
    // comes back as the return value.
    return statusBoundary([&] {
        // Bit 31 is dropped for the lookup: 0x00000BB8 and 0x80000BB8 both find the row of 3000.
        const DispatchEntry* entry = findDispatchEntry(CKAVULCOperationNumber(message));
        // The raise leaves the lambda, which keeps the next line from using a null row. Messages 0
        // and 0x80000000 both reduce to number 0, which has no row, so both answer -50.
        if (!entry) raiseStatus(kParamErr);
        // The release flag is read from the original message because the operation number no
        // longer carries it. The switch passes data and param on without looking at them, null
        // included.
        return (this->*(entry->operation))(data, param, CKAVULCIsReleaseData(message));
    });
}

// Runs for 2000. The handler holds its own reference to this object during the call, so the object
// lasts until the handler is done even if the context handle's reference goes first.
OSStatus CKAVULCDataManagerSystem::onDataManagerTerminate(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCTerminate>(this, data, param, isReleaseData);
}

// Runs for 3000, and for 0x80000BB8 with isReleaseData true. Both forms make the same handler
// class.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetMachineAttribute(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetMachineAttribute>(this, data, param, isReleaseData);
}

// Runs for 3100; its release form is 0x80000C1C.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetAvailableOptions(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetAvailableOptions>(this, data, param, isReleaseData);
}

// Runs for 3101 and makes the same class as 3100. This call does not pass the message number, so
// nothing in its arguments tells the two apart; a change to the handler class affects both
// messages.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetAvailablePPDOptions(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetAvailableOptions>(this, data, param, isReleaseData);
}

// Runs for 3200; its release form is 0x80000C80.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetPrintingData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetPrintingData>(this, data, param, isReleaseData);
}

// Runs for 3201, with a handler class separate from that of 3200.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetData>(this, data, param, isReleaseData);
}

// Runs for 3202. The numbers 6000 and 6001 also deal in printer status data but have classes of
// their own.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetPrinterStatusData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetPrinterStatusData>(this, data, param, isReleaseData);
}

// Runs for 3203. The handler class and its header begin with CKAVUL, without the final C, so a
// search for the usual prefix misses them.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetDoubleValueByMeasurementUnit(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULGetDoubleValueByMeasurementUnit>(this, data, param, isReleaseData);
}

// Runs for 3204; this handler class also lacks the final C of the prefix.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetRKFPreferences(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULGetRKFPreferences>(this, data, param, isReleaseData);
}

// Runs for 3300; its release form is 0x80000CE4.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetDefaultPrintingData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetDefaultPrintingData>(this, data, param, isReleaseData);
}

// Runs for 3301, one number after its printing-data counterpart, and makes a different class.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetDefaultData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetDefaultData>(this, data, param, isReleaseData);
}

// Runs for 3302; the matching save is 3303.
OSStatus CKAVULCDataManagerSystem::onDataManagerLoadGlobalData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCLoadGlobalData>(this, data, param, isReleaseData);
}

// Runs for 3303. The release form, 0x80000CE7, comes through here too, so the flag must reach the
// handler for it to tell a release from a save.
OSStatus CKAVULCDataManagerSystem::onDataManagerSaveGlobalData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCSaveGlobalData>(this, data, param, isReleaseData);
}

// Runs for 3304; its release form is 0x80000CE8.
OSStatus CKAVULCDataManagerSystem::onDataManagerLoadDriverPrefData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCLoadDriverPrefData>(this, data, param, isReleaseData);
}

// Runs for 3400. The setters take the release flag like the getters, because the switch calls
// every row through one signature.
OSStatus CKAVULCDataManagerSystem::onDataManagerSetPrintingData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCSetPrintingData>(this, data, param, isReleaseData);
}

// Runs for 3401; the getter of the same data name is 3201.
OSStatus CKAVULCDataManagerSystem::onDataManagerSetData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCSetData>(this, data, param, isReleaseData);
}

// Runs for 3402, a getter that sits among the setters' numbers.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetChangedOptions(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetChangedOptions>(this, data, param, isReleaseData);
}

// Runs for 3403; its release form is 0x80000D4B.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetConditionDatas(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetConditionDatas>(this, data, param, isReleaseData);
}

// Runs for 3404, the setter to 3203, and again a class spelled without the final C of the prefix.
OSStatus CKAVULCDataManagerSystem::onDataManagerSetDoubleValueByMeasurementUnit(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULSetDoubleValueByMeasurementUnit>(this, data, param, isReleaseData);
}

// Runs for 3500; its release form is 0x80000DAC.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetDataRange(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetDataRange>(this, data, param, isReleaseData);
}

// Runs for 3501. The device variant, 3503, is a class of its own.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetAllDataRange(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetAllDataRange>(this, data, param, isReleaseData);
}

// Runs for 3502; its release form is 0x80000DAE.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetMediaSpecRange(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetMediaSpecRange>(this, data, param, isReleaseData);
}

// Runs for 3503, not to be mixed up with 3501.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetDeviceAllDataRange(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetDeviceAllDataRange>(this, data, param, isReleaseData);
}

// Runs for 3504; its release form is 0x80000DB0.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetPageSizeSpecRange(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetPageSizeSpecRange>(this, data, param, isReleaseData);
}

// Runs for 3505, the range request without a measurement unit in its name.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetDoubleValueRange(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetDoubleValueRange>(this, data, param, isReleaseData);
}

// Runs for 3506. Its class is spelled CKAVUL while that of 3505 is spelled CKAVULC, so the two
// names differ in more than their ending.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetDoubleValueRangeByMeasurementUnit(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULGetDoubleValueRangeByMeasurementUnit>(this, data, param, isReleaseData);
}

// Runs for 3600; its release form is 0x80000E10.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetLocalizeInfo(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetLocalizeInfo>(this, data, param, isReleaseData);
}

// Runs for 3601, with a class separate from that of 3600.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetLocalizeString(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetLocalizeString>(this, data, param, isReleaseData);
}

// Runs for 3602; its release form is 0x80000E12.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetHierarchizedMenuInfo(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetHierarchizedMenuInfo>(this, data, param, isReleaseData);
}

// Runs for 3603, the last number of the 3600 group.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetCurrentCupsLanguageAndMarket(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetCurrentCupsLanguageAndMarket>(this, data, param, isReleaseData);
}

// Runs for 3700; its release form is 0x80000E74.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetConditionInfoOption(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetConditionInfoOption>(this, data, param, isReleaseData);
}

// Runs for 3701; its release form is 0x80000E75.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetDefiniteOptionDataInfo(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetDefiniteOptionDataInfo>(this, data, param, isReleaseData);
}

// Runs for 3800; the matching setter is 3801.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetPaperSizeInfo(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetPaperSizeInfo>(this, data, param, isReleaseData);
}

// Runs for 3801. Two further paper-size setters, 3807 and 3809, have their own classes, so a
// change here does not reach them.
OSStatus CKAVULCDataManagerSystem::onDataManagerSetPaperSizeInfo(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCSetPaperSizeInfo>(this, data, param, isReleaseData);
}

// Runs for 3802. The returned status is the outcome of the call, not the yes or no that the name
// asks for.
OSStatus CKAVULCDataManagerSystem::onDataManagerIsCustomPaper(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCIsCustomPaper>(this, data, param, isReleaseData);
}

// Runs for 3803; its release form is 0x80000EDB.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetScalingFactor(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetScalingFactor>(this, data, param, isReleaseData);
}

// Runs for 3804 and stays beside its V2 form, 3810; each number keeps its own handler class.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetCustomPaperInfo(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetCustomPaperInfo>(this, data, param, isReleaseData);
}

// Runs for 3805; its release form is 0x80000EDD.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetPhysicalPaperSizeInfo(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetPhysicalPaperSizeInfo>(this, data, param, isReleaseData);
}

// Runs for 3806; its release form is 0x80000EDE.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetOSPaperNameInfo(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetOSPaperNameInfo>(this, data, param, isReleaseData);
}

// Runs for 3807. The V2 form is 3809, not the next number, which belongs to the output paper size.
OSStatus CKAVULCDataManagerSystem::onDataManagerSetPaperSizeWithUpdateRecommendPaperSource(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCSetPaperSizeWithUpdateRecommendPaperSource>(this, data, param, isReleaseData);
}

// Runs for 3808, between the two forms of the setter above.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetOutputPaperSizeInfo(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetOutputPaperSizeInfo>(this, data, param, isReleaseData);
}

// Runs for 3809. Its class name differs from that of 3807 only in the V2 ending, and the shared
// signature means a mix-up would still compile.
OSStatus CKAVULCDataManagerSystem::onDataManagerSetPaperSizeWithUpdateRecommendPaperSourceV2(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2>(this, data, param, isReleaseData);
}

// Runs for 3810; the first form is 3804.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetCustomPaperInfoV2(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetCustomPaperInfoV2>(this, data, param, isReleaseData);
}

// Runs for 3811; its release form is 0x80000EE3.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetPaperIntoReverse(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetPaperIntoReverse>(this, data, param, isReleaseData);
}

// Runs for 3812, the last number of the 3800 group.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetMinimumCutInterval(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetMinimumCutInterval>(this, data, param, isReleaseData);
}

// Runs for 3900, the only number in its group.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetPrintingPaperSourceData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetPrintingPaperSourceData>(this, data, param, isReleaseData);
}

// Runs for 4000; its release form is 0x80000FA0.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetPresetKeywordOptions(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetPresetKeywordOptions>(this, data, param, isReleaseData);
}

// Runs for 4001, with a class separate from that of 4000.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetPresetDatas(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetPresetDatas>(this, data, param, isReleaseData);
}

// Runs for 5000; its release form is 0x80001388.
OSStatus CKAVULCDataManagerSystem::onDataManagerGetDataValueCode(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetDataValueCode>(this, data, param, isReleaseData);
}

// Runs for 6000. From here on the operation names drop the DataManager part, but they are reached
// through the same table and signature.
OSStatus CKAVULCDataManagerSystem::onSetPrinterStatusData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCSetPrinterStatusData>(this, data, param, isReleaseData);
}

// Runs for 6001; its release form is 0x80001771.
OSStatus CKAVULCDataManagerSystem::onGetPrinterStatusDataInfo(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetPrinterStatusDataInfo>(this, data, param, isReleaseData);
}

// Runs for 7000. Its class name is that of 7001 with Data added, so check the ending when editing
// either.
OSStatus CKAVULCDataManagerSystem::onGetOriginalPaperSourceData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetOriginalPaperSourceData>(this, data, param, isReleaseData);
}

// Runs for 7001; its release form is 0x80001B59.
OSStatus CKAVULCDataManagerSystem::onGetOriginalPaperSource(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetOriginalPaperSource>(this, data, param, isReleaseData);
}

// Runs for 8000, the highest number in the table; 8001 would find no row and answer -50.
OSStatus CKAVULCDataManagerSystem::onGetGroupedMediaData(void* data, void* param, bool isReleaseData) {
    return CKAVULCRunMessageHandler<CKAVULCGetGroupedMediaData>(this, data, param, isReleaseData);
}
