// SendMessageToCoreDataManager.cpp - the exported entry point, the one
// symbol the shared library exports.
#include "include/SendMessageToCoreDataManager.h"

#include "interface/CKAVULCDataManagerContext.hpp"

extern "C" int32_t SendMessageToCoreDataManager(uint32_t message, void* data, void* param) {
    return CKAVULCSendMessage(message, data, param);
}
