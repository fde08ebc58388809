// CKAVULGetDoubleValueByMeasurementUnit.hpp - handler of message 3203: the numeric value of a keyword in the client's measurement unit.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULGetDoubleValueByMeasurementUnit : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3203;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
