// HandlerClassesTest.cpp - every operation handler class expects the
// structure size x86_64 clients send for its message.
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
#include "interface/CKAVULCConverterSystem.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using HandlerFactory = std::function<std::unique_ptr<CKAVULCDataManagerMessageHandler>(CKAVULCDataManagerSystem*, void*)>;

// Pairs a handler class with the structure size expected of it. The factory hides the concrete
// type, so one loop can build and check unrelated handler classes through their common base.
struct ClassRow {
    // The class name exactly as written in the table. It labels failures and also picks out the
    // two classes that answer without a data manager, so its spelling matters.
    std::string name;
    // Takes the system and the message structure. Each call builds a new handler that the caller
    // owns.
    HandlerFactory make;
    // Written into the structure as its size word and compared with the handler's own answer, so
    // one number serves both as input and as expectation.
    std::uint32_t size;
};

// Handler can't be deduced from the arguments, so it has to be named in the call. Instantiating
// the template also proves that the class can be built from a system, a data pointer and a null
// third argument.
template <class Handler>
ClassRow row(const char* name, std::uint32_t size) {
    // The lambda captures nothing, because the class is fixed by the template parameter. The row
    // can therefore be copied into the vector freely.
    return {name,
            [](CKAVULCDataManagerSystem* system, void* data) {
                // The explicit base type gives every row the same return type, whichever handler
                // is built.
                return std::unique_ptr<CKAVULCDataManagerMessageHandler>(new Handler(system, data, nullptr));
            },
            size};
}

// Takes type and label from one token so they can't drift apart: CLASS_ROW(CKAVULCGetData, 40)
// becomes row<CKAVULCGetData>("CKAVULCGetData", 40).
#define CLASS_ROW(CLASS, SIZE) row<CLASS>(#CLASS, SIZE)

TEST(HandlerClassesTest, EachClassExpectsItsMessageSize) {
    // The sizes are literals rather than sizeof expressions, so a changed message structure shows
    // up as a failure instead of moving the expectation along with it.
    const std::vector<ClassRow> rows = {
        CLASS_ROW(CKAVULCGetMachineAttribute, 48),
        CLASS_ROW(CKAVULCGetAvailableOptions, 40),
        CLASS_ROW(CKAVULCGetPrintingData, 32),
        CLASS_ROW(CKAVULCGetData, 40),
        CLASS_ROW(CKAVULCGetPrinterStatusData, 40),
        CLASS_ROW(CKAVULGetDoubleValueByMeasurementUnit, 40),
        CLASS_ROW(CKAVULGetRKFPreferences, 32),
        CLASS_ROW(CKAVULCGetDefaultPrintingData, 32),
        CLASS_ROW(CKAVULCGetDefaultData, 40),
        CLASS_ROW(CKAVULCLoadGlobalData, 24),
        CLASS_ROW(CKAVULCSaveGlobalData, 24),
        CLASS_ROW(CKAVULCLoadDriverPrefData, 24),
        CLASS_ROW(CKAVULCSetPrintingData, 32),
        CLASS_ROW(CKAVULCSetData, 40),
        CLASS_ROW(CKAVULCGetChangedOptions, 32),
        CLASS_ROW(CKAVULCGetConditionDatas, 48),
        CLASS_ROW(CKAVULSetDoubleValueByMeasurementUnit, 40),
        CLASS_ROW(CKAVULCGetDataRange, 40),
        CLASS_ROW(CKAVULCGetAllDataRange, 40),
        CLASS_ROW(CKAVULCGetMediaSpecRange, 48),
        CLASS_ROW(CKAVULCGetDeviceAllDataRange, 40),
        CLASS_ROW(CKAVULCGetPageSizeSpecRange, 48),
        CLASS_ROW(CKAVULCGetDoubleValueRange, 48),
        CLASS_ROW(CKAVULGetDoubleValueRangeByMeasurementUnit, 40),
        CLASS_ROW(CKAVULCGetLocalizeInfo, 64),
        CLASS_ROW(CKAVULCGetLocalizeString, 40),
        CLASS_ROW(CKAVULCGetHierarchizedMenuInfo, 40),
        CLASS_ROW(CKAVULCGetCurrentCupsLanguageAndMarket, 40),
        CLASS_ROW(CKAVULCGetConditionInfoOption, 48),
        CLASS_ROW(CKAVULCGetDefiniteOptionDataInfo, 48),
        CLASS_ROW(CKAVULCGetPaperSizeInfo, 112),
        CLASS_ROW(CKAVULCSetPaperSizeInfo, 112),
        CLASS_ROW(CKAVULCIsCustomPaper, 120),
        CLASS_ROW(CKAVULCGetScalingFactor, 48),
        CLASS_ROW(CKAVULCGetCustomPaperInfo, 128),
        CLASS_ROW(CKAVULCGetPhysicalPaperSizeInfo, 80),
        CLASS_ROW(CKAVULCGetOSPaperNameInfo, 40),
        CLASS_ROW(CKAVULCSetPaperSizeWithUpdateRecommendPaperSource, 112),
        CLASS_ROW(CKAVULCGetOutputPaperSizeInfo, 112),
        CLASS_ROW(CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2, 120),
        CLASS_ROW(CKAVULCGetCustomPaperInfoV2, 136),
        CLASS_ROW(CKAVULCGetPaperIntoReverse, 40),
        CLASS_ROW(CKAVULCGetMinimumCutInterval, 32),
        CLASS_ROW(CKAVULCGetPrintingPaperSourceData, 40),
        CLASS_ROW(CKAVULCGetPresetKeywordOptions, 40),
        CLASS_ROW(CKAVULCGetPresetDatas, 48),
        CLASS_ROW(CKAVULCGetDataValueCode, 48),
        CLASS_ROW(CKAVULCSetPrinterStatusData, 40),
        CLASS_ROW(CKAVULCGetPrinterStatusDataInfo, 48),
        CLASS_ROW(CKAVULCGetOriginalPaperSourceData, 40),
        CLASS_ROW(CKAVULCGetOriginalPaperSource, 32),
        CLASS_ROW(CKAVULCGetGroupedMediaData, 40),
    };
    // Catches a row dropped or added by accident, which the loop below would not notice. Change
    // the count together with the table.
    EXPECT_EQ(rows.size(), 52u);
    // One system serves all rows and outlives every handler, since handlers get only a plain
    // pointer to it. It is given neither a printer ID nor a data manager.
    const cf::Ref<CKAVULCDataManagerSystem*> system = cf::make<CKAVULCConverterSystem>();
    for (const ClassRow& r : rows) {
        // The checks below are the same for every row, so without this a failure would not tell
        // which class it belongs to.
        SCOPED_TRACE(r.name);
        // The largest row is 136 bytes, so 160 holds any of them; a bigger message needs a bigger
        // buffer. It is zeroed anew for each row, so nothing carries over from the previous
        // handler. A byte array has no alignment of its own, hence the explicit 8 for structures
        // with pointers and doubles.
        alignas(8) std::uint8_t structure[160] = {};
        // The size word is the first four bytes of a message. Copying the bytes avoids writing
        // through a pointer of another type.
        std::memcpy(structure, &r.size, sizeof r.size);
        // Declared after the structure it points into, so it is destroyed first.
        const auto handler = r.make(system.get(), structure);
        // Compares the size the class itself reports, independent of whether the operation below
        // succeeds.
        EXPECT_EQ(handler->dataStructureSize(), r.size);
        // No data manager here: every handler refuses, except the cut
        // interval, which is 0 then, and the printer status conversion,
        // which converts no entries then.
        const bool answersWithout =
            r.name == "CKAVULCGetMinimumCutInterval" || r.name == "CKAVULCGetPrinterStatusData";
        // The size word is right for every row, so a refusal here does not come from a wrong
        // structure size.
        EXPECT_EQ(handler->onOperation(), answersWithout ? kNoErr : kParamErr);
        // The release must also succeed after a refused operation, when the value fields have
        // nothing to free.
        EXPECT_EQ(handler->onReleaseDataOperation(), 0);
    }
}

}  // namespace
