// CKAVULCPPDICCProfileAttribute.cpp - a colour profile and its conditions.
#include "rules/CKAVULCPPDICCProfileAttribute.hpp"

namespace {

// One "." string is made on first use and kept for the life of the process; callers get it unowned
// and must not release it.
CFStringRef separatorDot() {
    static const cf::Ref<CFStringRef> dot = cf::string(".");
    return dot.get();
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDICCProfileAttribute)

CKAVULCPPDICCProfileAttribute::CKAVULCPPDICCProfileAttribute() : CKAVULCPPDAttribute(typeID()) { initializeClass(); }

CKAVULCPPDICCProfileAttribute::~CKAVULCPPDICCProfileAttribute() { cleanUpClass(); }

void CKAVULCPPDICCProfileAttribute::initializeClass() noexcept {
    // Construction leaves empty condition lists and the default qualifier keywords, so
    // setupConditionInfo can run before any setter has been called.
    mConditionOptionsP = cf::mutableArray();
    mConditionChoicesP = cf::mutableArray();
    mICCQualifier1P = cf::string(kCKAVULCICCQualifier1Default);
    mICCQualifier2P = cf::string(kCKAVULCICCQualifier2Default);
    mICCQualifier3P = cf::string(kCKAVULCICCQualifier3Default);
}

void CKAVULCPPDICCProfileAttribute::cleanUpClass() noexcept {
    mConditionOptionsP = nullptr;
    mConditionChoicesP = nullptr;
    mICCQualifier1P = nullptr;
    mICCQualifier2P = nullptr;
    mICCQualifier3P = nullptr;
}

// The first parse uses whichever qualifier keywords are set at that time; each setter later
// repeats it with its own keyword replaced.
OSStatus CKAVULCPPDICCProfileAttribute::setupAttributeData() { return setupConditionInfo(); }

// setupConditionInfo: "v1.v2.v3" into (qualifier keyword, value) pairs,
// skipping empty values; anything but exactly two "." is malformed.
OSStatus CKAVULCPPDICCProfileAttribute::setupConditionInfo() {
    CFStringRef spec = specifierString();
    const CFRange whole = CFRangeMake(0, spec ? CFStringGetLength(spec) : 0);
    auto options = cf::mutableArray();
    auto choices = cf::mutableArray();
    // Borrowed pointers, valid because the loop leaves the qualifier fields alone. The index
    // matches the position of the value in the spec.
    CFStringRef qualifiers[3] = {mICCQualifier1P.get(), mICCQualifier2P.get(), mICCQualifier3P.get()};
    std::int32_t position = -1;
    for (int piece = 0; piece < 3; ++piece) {
        CFRange found = CFRangeMake(0, 0);
        // A null or empty spec never reaches the search, so hasDot is false at piece 0 and the
        // parse fails.
        const bool hasDot = whole.length > 0 &&
                            nextSeparateString(spec, whole, position, separatorDot(), &position, &found);
        // The first two pieces must end at a dot and the third must not. "RGB.Glossy" fails at
        // piece 1, and a spec with three dots fails at piece 2.
        if (piece < 2 && !hasDot) return kParamErr;
        if (piece == 2 && hasDot) return kParamErr;
        // With the default keywords, "RGB..600dpi" gives ColorModel=RGB and Resolution=600dpi; the
        // empty middle piece adds no MediaType condition.
        if (found.length > 0) {
            auto value = cf::adopt(CFStringCreateWithSubstring(nullptr, spec, found));
            CFArrayAppendValue(options.get(), qualifiers[piece]);
            CFArrayAppendValue(choices.get(), value.get());
        }
    }
    // Both lists are replaced together after the last check, so they stay parallel and a malformed
    // spec keeps the earlier conditions.
    mConditionOptionsP = std::move(options);
    mConditionChoicesP = std::move(choices);
    return kNoErr;
}

OSStatus CKAVULCPPDICCProfileAttribute::setQualifier(cf::Ref<CFStringRef>& field, CFStringRef keyword) {
    cf::Ref<CFStringRef> previous = field;
    // The field must be set before the parse, which reads its keywords from the fields.
    field = cf::retain(keyword);
    const OSStatus status = setupConditionInfo();
    // Putting the old keyword back keeps it in step with the condition lists, which a failed parse
    // has not touched.
    if (status != kNoErr) field = std::move(previous);
    return status;
}

OSStatus CKAVULCPPDICCProfileAttribute::setICCQualifier1(CFStringRef keyword) {
    return setQualifier(mICCQualifier1P, keyword);
}
OSStatus CKAVULCPPDICCProfileAttribute::setICCQualifier2(CFStringRef keyword) {
    return setQualifier(mICCQualifier2P, keyword);
}
OSStatus CKAVULCPPDICCProfileAttribute::setICCQualifier3(CFStringRef keyword) {
    return setQualifier(mICCQualifier3P, keyword);
}
