// CKAVULCLocalizeService.hpp - what the hierarchical-menu tree needs of the
// data manager's localisation manager: resolving a title key and the caption
// of an option's choice. The rules layer sees only this, so the localisation
// manager can sit above it and the tree can be tested on its own.
//
// Passed per call as a raw pointer, not owned.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

class CKAVULCLocalizeService {
public:
    virtual ~CKAVULCLocalizeService() = default;

    // The displayed text of a string that may be a localize key reference;
    // none when it cannot be given.
    virtual cf::Ref<CFStringRef> updateLocalizeString(CFStringRef string) = 0;

    // The caption of an option's choice under the condition values (none:
    // the current values); status 0 with none when there is no caption.
    virtual OSStatus localizeControlCaptionString(CFStringRef keyword, CFStringRef choice,
                                                  CFDictionaryRef conditionOptions,
                                                  cf::Ref<CFStringRef>* controlCaptionString) = 0;
};
