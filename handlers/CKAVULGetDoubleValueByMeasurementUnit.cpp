// CKAVULGetDoubleValueByMeasurementUnit.cpp - handler of message 3203.
#include "handlers/CKAVULGetDoubleValueByMeasurementUnit.hpp"

#include "handlers/CKAVULCMeasurementUnit.hpp"
#include "resources/CKAVULCDecimalNumber.hpp"

// Takes the keyword's current value as text, reads the number it begins with and converts it for
// an inches client. The message's value is written last, so a keyword without a value fails with
// kParamErr and leaves that field as it was.
OSStatus CKAVULGetDoubleValueByMeasurementUnit::onOperation() {
    return runOperation([&] {
        CKAVULCDataManager& dataManager = requiredDataManager();
        auto& m = message<CKAVULGetDoubleValueByMeasurementUnitMessage>();
        const cf::Ref<CFStringRef> keyword = inputKeyword(m.keyword);
        const cf::Ref<CFStringRef> value = dataManager.dataValueForKeyword(keyword.get());
        if (!value) raiseStatus(kParamErr);
        double number = decimal_number::leadingNumber(value.get());
        // A stored value of 21 reaches an inches client as 21 / 2.54, about 8.27.
        if (CKAVULCIsInchesClient(dataManager, *system())) number /= decimal_number::kCentimetersPerInch;
        m.value = number;
    });
}

std::uint32_t CKAVULGetDoubleValueByMeasurementUnit::dataStructureSize() const { return messageStructureSize(kMessage); }
