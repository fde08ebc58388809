// CKAVULGetDoubleValueRangeByMeasurementUnit.hpp - handler of message 3506: the range of a keyword in the client's measurement unit.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULGetDoubleValueRangeByMeasurementUnit : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3506;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
