// CKAVULCPPDAttributeSource.hpp - what a rule manager asks of the file whose
// attributes it loads: the attributes of a name and the context's
// character-set cache for its searches. The PPD and machine plug-in sources
// implement it, so the rules layer loads rules without seeing ppd/.
//
// Passed per call as a raw pointer, not owned: the source outlives the
// manager set-up it is handed to.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULCAttributeAnalyzeManager;
class CKAVULCPPDAttribute;

class CKAVULCPPDAttributeSource {
public:
    // The number of attributes of the name; 0 for an absent name.
    virtual std::uint32_t attributeCountForKeyword(CFStringRef keyword) = 0;
    // The attribute of the name at the index, as a new object.
    virtual OSStatus attributeDataForKeyword(CFStringRef keyword, std::uint32_t index,
                                             cf::Ref<CKAVULCPPDAttribute*>* attribute) = 0;
    // The value of the name's first attribute; none when absent.
    virtual cf::Ref<CFStringRef> valueStringForKeyword(CFStringRef keyword) = 0;
    // The character-set cache the attributes search with; none when the
    // source was made without one.
    virtual CKAVULCAttributeAnalyzeManager* attributeAnalyzeManager() const = 0;

protected:
    ~CKAVULCPPDAttributeSource() = default;
};
