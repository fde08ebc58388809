// CKAVULGetDoubleValueRangeByMeasurementUnit.cpp - handler of message 3506.
#include "handlers/CKAVULGetDoubleValueRangeByMeasurementUnit.hpp"

#include "handlers/CKAVULCMeasurementUnit.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "resources/CKAVULCDecimalNumber.hpp"
#include "rules/CKAVULCAttributeNames.hpp"

#include <cmath>
#include <string>

// Answers with the bounds the machine plug-in keeps as one space-separated text under a name
// derived from the keyword. The text is split into an array of strings; an inches client gets a
// copy with the first two converted, other clients get the pieces unchanged. The array stays with
// the client until the release operation gives it back.
OSStatus CKAVULGetDoubleValueRangeByMeasurementUnit::onOperation() {
    return runOperation([&] {
        auto& m = message<CKAVULGetDoubleValueRangeByMeasurementUnitMessage>();
        const cf::Ref<CFArrayRef> bounds = doubleValueRangeByMeasurementUnitForKeyword(inputString(m.keyword));
        storeOutput(m.bounds, bounds.get());
        // Set only once the array is stored; each earlier failure leaves through raiseStatus and
        // skips it.
        setOutputFlag();
    });
}

cf::Ref<CFArrayRef> CKAVULGetDoubleValueRangeByMeasurementUnit::doubleValueRangeByMeasurementUnitForKeyword(
    CFStringRef keyword) {
    if (!keyword) raiseStatus(kParamErr);
    // The system's plug-in is its data manager's: none without one.
    CKAVULCDataManager* manager = dataManager();
    CKAVULCMachinePluginType* plugin = manager ? system()->machinePluginType() : nullptr;
    const cf::Ref<CFStringRef> value =
        plugin ? plugin->valueStringForKeyword(convertKeywordForDoubleValueRange(keyword).get()) : nullptr;
    // A missing data manager, plug-in or value all end here, so manager can be dereferenced below
    // without another check.
    if (!value) raiseStatus(kParamErr);
    const cf::Ref<CFArrayRef> pieces =
        cf::adopt(CFStringCreateArrayBySeparatingStrings(nullptr, value.get(), CFSTR(" ")));
    if (!pieces) raiseStatus(kParamErr);
    if (!CKAVULCIsInchesClient(*manager, *system())) return pieces;
    // Indexes 0 and 1 are read and replaced below, so both must exist; other clients get their
    // pieces without this count check.
    if (cf::count(pieces.get()) < 2) raiseStatus(kParamErr);
    // Capacity 0 means no size limit, and pieces after the second are carried over unconverted.
    auto inches = cf::adopt(CFArrayCreateMutableCopy(nullptr, 0, pieces.get()));
    if (!inches) raiseStatus(kParamErr);
    // The minimum rounds up and the maximum down, so both stay inside the
    // centimetre bounds.
    const double minimum =
        std::ceil(decimal_number::leadingNumber(cf::at<CFStringRef>(pieces.get(), 0)) / decimal_number::kCentimetersPerInch);
    // Bounds of "10 60" give 3.94 raised to 4 and 23.62 lowered to 23.
    const double maximum = std::floor(decimal_number::leadingNumber(cf::at<CFStringRef>(pieces.get(), 1)) /
                                      decimal_number::kCentimetersPerInch);
    CFArraySetValueAtIndex(inches.get(), 0, decimal_number::fixedText(minimum).get());
    CFArraySetValueAtIndex(inches.get(), 1, decimal_number::fixedText(maximum).get());
    return cf::Ref<CFArrayRef>(std::move(inches));
}

cf::Ref<CFStringRef> CKAVULGetDoubleValueRangeByMeasurementUnit::convertKeywordForDoubleValueRange(CFStringRef keyword) {
    return cf::string(std::u16string(cf::view(keyword)) + attribute_names::kMinMaxSuffix);
}

// Works on the same structure the operation filled, since the reference to give back is the one in
// its bounds field.
OSStatus CKAVULGetDoubleValueRangeByMeasurementUnit::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULGetDoubleValueRangeByMeasurementUnitMessage>().bounds);
}

std::uint32_t CKAVULGetDoubleValueRangeByMeasurementUnit::dataStructureSize() const {
    return messageStructureSize(kMessage);
}
