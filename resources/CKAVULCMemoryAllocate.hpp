// CKAVULCMemoryAllocate.hpp - an owned scratch block of the default heap,
// freed with its owner.
#pragma once

#include <Support/Status.hpp>

#include <cstddef>
#include <memory>

class CKAVULCMemoryAllocate {
public:
    CKAVULCMemoryAllocate() noexcept;
    ~CKAVULCMemoryAllocate();
    CKAVULCMemoryAllocate(const CKAVULCMemoryAllocate&) = delete;
    CKAVULCMemoryAllocate& operator=(const CKAVULCMemoryAllocate&) = delete;

    // initWithSize: none when the block cannot be taken.
    static std::unique_ptr<CKAVULCMemoryAllocate> initWithSize(std::size_t size);

    // Frees the current block first; then takes `size` bytes, uninitialised.
    // -50 when the heap gives none, the object then being empty.
    OSStatus allocateMemory(std::size_t size) noexcept;
    OSStatus freeMemory() noexcept;

    std::size_t size() const noexcept { return mSize; }
    void* buffer() const noexcept { return mAllocateBufferP; }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    void* mAllocateBufferP;
    std::size_t mSize;
};
