// CKAVULCDrawSourceAreaParameter.hpp - the auto-expand draw source areas of
// one borderless paper source type: expansion amount to rectangle, in dots
// at the model's base resolution.
#pragma once

#include "resources/CKAVULCPaperSizeStandardization.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

// The rectangle of an array of exactly 4 numbers (top, left, bottom,
// right); -50 with rect untouched for anything else.
OSStatus paperTableRectFromArray(CFTypeRef value, PMRect& rect) noexcept;

class CKAVULCDrawSourceAreaParameter : public cf::Object {
public:
    static CFTypeID typeID();
    CKAVULCDrawSourceAreaParameter();
    ~CKAVULCDrawSourceAreaParameter() override;

    // InitializeCleanupMethod
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    // AccessorMethod
    // The areas as the size record holds them (checked when read); always 0.
    OSStatus setDrawSourceAreaInfo(CFTypeRef info);
    CFTypeRef drawSourceAreaInfo() const noexcept { return mDrawSourceAreaInfoP.get(); }

    // DrawSourceAreaParameterMethod
    // The area of the amount; without an amount the first in the
    // dictionary's own order. -50 with rect untouched when there is none.
    OSStatus drawSourceAreaForExpansion(CFStringRef expansion, PMRect& rect) const;

private:
    cf::Ref<CFTypeRef> mDrawSourceAreaInfoP;
};
