// CKAVULCSystemInfo.hpp - the language of the running application.
#pragma once

#include "Support/Status.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CoreFoundation.h>

constexpr char kAppleLanguagesKey[] = "AppleLanguages";

class CKAVULCSystemInfo : public cf::Object {
public:
    static CFTypeID typeID();
    CKAVULCSystemInfo();

    // The canonical locale identifier of the main bundle's localisation that
    // best fits the user, else of the first "AppleLanguages" entry; -50 (and
    // the output untouched) when there is none.
    static OSStatus systemLanguageCode(cf::Ref<CFStringRef>& code);
};
