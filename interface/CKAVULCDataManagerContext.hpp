// CKAVULCDataManagerContext.hpp - the steps of one call of the exported
// entry point: creating the client context on a start message, handing the
// message to it, and disposing of it after a successful stop. The context
// lives only in the caller's structure, as its context handle.
#pragma once

#include "interface/CKAVULCDataManagerSystem.hpp"

#include <Support/Status.hpp>

#include <cstdint>

// A system class, as the function that makes a new, initialised object of it.
using CKAVULCDataManagerSystemClass = cf::Ref<CKAVULCDataManagerSystem*> (*)();

// The class a start message selects; -50 (the out argument untouched) for
// any other number.
OSStatus GetDataManagerClass(std::uint32_t message, CKAVULCDataManagerSystemClass* outClass);
// Stores a new system object of the start message's class in an empty
// handle; a live handle is left as it is.
OSStatus CreateDataManagerContext(std::uint32_t message, void* data);
// The message to the handle's system object; 0 for an empty handle.
OSStatus SendMessageToDataManagerCore(std::uint32_t message, void* data, void* param);
// Releases the handle's reference and empties the handle.
OSStatus DisposeDataManagerContext(void* data);

// One whole call of the entry point. A null structure answers -50 and
// touches nothing; no exception leaves it.
OSStatus CKAVULCSendMessage(std::uint32_t message, void* data, void* param) noexcept;
