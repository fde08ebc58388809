// CKAVULGetDoubleValueByMeasurementUnit.hpp - handler of message 3203: the current value of a keyword as a number in the client's measurement unit.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULGetDoubleValueByMeasurementUnit : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULGetDoubleValueByMeasurementUnitMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
