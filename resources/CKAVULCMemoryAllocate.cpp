// CKAVULCMemoryAllocate.cpp - the scratch block.
#include "resources/CKAVULCMemoryAllocate.hpp"

#include <cstdlib>

// Holds at most one malloc block, keeping pointer and size in step: both are set after a
// successful allocation and both are cleared on release, so a null buffer() goes with a size() of
// 0.
CKAVULCMemoryAllocate::CKAVULCMemoryAllocate() noexcept { initializeClass(); }

CKAVULCMemoryAllocate::~CKAVULCMemoryAllocate() { cleanUpClass(); }

void CKAVULCMemoryAllocate::initializeClass() noexcept {
    mAllocateBufferP = nullptr;
    mSize = 0;
}

void CKAVULCMemoryAllocate::cleanUpClass() noexcept { freeMemory(); }

std::unique_ptr<CKAVULCMemoryAllocate> CKAVULCMemoryAllocate::initWithSize(std::size_t size) {
    auto object = std::make_unique<CKAVULCMemoryAllocate>();
    if (object->allocateMemory(size) != kNoErr) return nullptr;
    return object;
}

OSStatus CKAVULCMemoryAllocate::allocateMemory(std::size_t size) noexcept {
    // The old block goes before the new one is requested, so its contents are lost even on
    // failure, and pointers taken earlier from buffer() dangle.
    freeMemory();
    void* block = std::malloc(size);
    if (!block) return kParamErr;
    mAllocateBufferP = block;
    mSize = size;
    return kNoErr;
}

OSStatus CKAVULCMemoryAllocate::freeMemory() noexcept {
    // free accepts null, so this can run on an empty object and again from the destructor.
    std::free(mAllocateBufferP);
    mAllocateBufferP = nullptr;
    mSize = 0;
    return kNoErr;
}
