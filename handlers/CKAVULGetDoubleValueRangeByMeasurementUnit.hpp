// CKAVULGetDoubleValueRangeByMeasurementUnit.hpp - handler of message 3506: the bounds of a free-input keyword in the client's measurement unit.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULGetDoubleValueRangeByMeasurementUnit : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULGetDoubleValueRangeByMeasurementUnitMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // The pieces of the plug-in's bounds of the keyword (used as written),
    // the first two in whole inches for an inches client; -50 raised
    // without a value, or for an inches client with fewer than two pieces.
    cf::Ref<CFArrayRef> doubleValueRangeByMeasurementUnitForKeyword(CFStringRef keyword);
    // The name of the keyword's bounds: keyword + "_MinMax".
    static cf::Ref<CFStringRef> convertKeywordForDoubleValueRange(CFStringRef keyword);
};
