// CKAVULCDrawSourceAreaParameter.cpp - draw source areas by expansion amount.
#include "paper/CKAVULCDrawSourceAreaParameter.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"

// Keeps the areas of one paper source type and reads a rectangle from them on request. The setter
// accepts any object; type and shape are tested at look-up, where an unknown amount arrives here
// as a null value and comes back as kParamErr. The four sides are collected locally before rect is
// written, so a bad third number cannot leave it half changed. For example, [10, 20, 300, 200]
// gives top 10, left 20, bottom 300 and right 200.
OSStatus paperTableRectFromArray(CFTypeRef value, PMRect& rect) noexcept {
    auto array = cf::as<CFArrayRef>(value);
    if (!array || cf::count(array) != 4) return kParamErr;
    double sides[4];
    for (CFIndex i = 0; i < 4; ++i) {
        const auto side = table_value::doubleValue(CFArrayGetValueAtIndex(array, i));
        if (!side) return kParamErr;
        sides[i] = *side;
    }
    rect = PMRect{sides[0], sides[1], sides[2], sides[3]};
    return kNoErr;
}

CF_DEFINE_TYPE_ID(CKAVULCDrawSourceAreaParameter)

CKAVULCDrawSourceAreaParameter::CKAVULCDrawSourceAreaParameter() : cf::Object(typeID()) { initializeClass(); }

CKAVULCDrawSourceAreaParameter::~CKAVULCDrawSourceAreaParameter() { cleanUpClass(); }

void CKAVULCDrawSourceAreaParameter::initializeClass() noexcept {
    mDrawSourceAreaInfoP = nullptr;
}

void CKAVULCDrawSourceAreaParameter::cleanUpClass() noexcept {
    mDrawSourceAreaInfoP = nullptr;
}

OSStatus CKAVULCDrawSourceAreaParameter::setDrawSourceAreaInfo(CFTypeRef info) {
    mDrawSourceAreaInfoP = cf::retain(info);
    return kNoErr;
}

OSStatus CKAVULCDrawSourceAreaParameter::drawSourceAreaForExpansion(CFStringRef expansion, PMRect& rect) const {
    auto areas = cf::as<CFDictionaryRef>(mDrawSourceAreaInfoP.get());
    if (!areas) return kParamErr;
    CFTypeRef area = nullptr;
    if (expansion) {
        area = CFDictionaryGetValue(areas, expansion);
    } else {
        // The empty case must be caught before begin() is dereferenced. A CFDictionary has no
        // defined order, so with several areas the one taken need not be the first in the source
        // file.
        const auto all = cf::entries(areas);
        if (all.size() == 0) return kParamErr;
        area = all.begin()->value;
    }
    return paperTableRectFromArray(area, rect);
}
