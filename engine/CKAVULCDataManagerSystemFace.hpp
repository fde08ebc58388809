// CKAVULCDataManagerSystemFace.hpp - what the data manager needs of the
// system object of its client context: the printer identifier, the client
// kind, the context's ink set and its character-set cache. The system
// object implements it, so the engine reads the context without seeing the
// interface layer; the set-up also hands it on to members that read the same
// facts.
//
// Held as a raw pointer, not owned: the caller keeps the system object alive
// for the length of the call that receives it.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>

class CKAVULCAttributeAnalyzeManager;

class CKAVULCDataManagerSystemFace {
public:
    // The queue's name; none for a context without a printer (the converter).
    virtual CFStringRef printerID() const = 0;
    // 0 neutral, 1 print dialog extension, 2 opener, 3 converter.
    virtual std::int32_t clientInfo() const = 0;
    // The ink set the context was started with, or none.
    virtual CFStringRef inkSet() const = 0;
    // The context's character-set cache, made on first use; none only when
    // it cannot be made.
    virtual CKAVULCAttributeAnalyzeManager* attributeAnalyzeManager() = 0;

protected:
    ~CKAVULCDataManagerSystemFace() = default;
};
