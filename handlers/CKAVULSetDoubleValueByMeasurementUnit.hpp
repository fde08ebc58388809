// CKAVULSetDoubleValueByMeasurementUnit.hpp - handler of message 3404: sets a keyword to a number given in the client's measurement unit.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULSetDoubleValueByMeasurementUnit : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULSetDoubleValueByMeasurementUnitMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
