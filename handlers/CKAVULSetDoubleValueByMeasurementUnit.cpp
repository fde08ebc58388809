// CKAVULSetDoubleValueByMeasurementUnit.cpp - handler of message 3404.
#include "handlers/CKAVULSetDoubleValueByMeasurementUnit.hpp"

#include "handlers/CKAVULCMeasurementUnit.hpp"
#include "resources/CKAVULCDecimalNumber.hpp"

// A value that is not finite (also one that the conversion to centimetres
// overflows) is refused before anything is set: its text "inf" or "nan"
// would pass as the choice of a free-input option.
OSStatus CKAVULSetDoubleValueByMeasurementUnit::onOperation() {
    return runOperation([&] {
        CKAVULCDataManager& dataManager = requiredDataManager();
        auto& m = message<CKAVULSetDoubleValueByMeasurementUnitMessage>();
        const cf::Ref<CFStringRef> keyword = inputKeyword(m.keyword);
        double number = m.value;
        if (CKAVULCIsInchesClient(dataManager, *system())) number *= decimal_number::kCentimetersPerInch;
        const cf::Ref<CFStringRef> choice = decimal_number::fixedText(number);
        if (!choice) raiseStatus(kParamErr);
        raiseIfError(dataManager.setDataValue(choice.get(), keyword.get()));
    });
}

std::uint32_t CKAVULSetDoubleValueByMeasurementUnit::dataStructureSize() const { return messageStructureSize(kMessage); }
