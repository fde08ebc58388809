// CKAVULCFileDates.cpp - file dates through statx, which reports a birth
// time where the file system keeps one.
#include "resources/CKAVULCFileDates.hpp"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// CFDate counts seconds from the start of 2001 and statx from 1970, so the offset of 978307200 is
// taken off: a tv_sec of 978307200 with a tv_nsec of 500000000 becomes 0.5.
cf::Ref<CFDateRef> dateOf(const struct statx_timestamp& time) {
    const double seconds = static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    return cf::adopt(CFDateCreate(nullptr, seconds - kCFAbsoluteTimeIntervalSince1970));
}

}  // namespace

OSStatus CKAVULCFileDates(const std::string& path, cf::Ref<CFDateRef>* creationDate,
                          cf::Ref<CFDateRef>* modificationDate) {
    struct statx attributes {};
    // With flags 0 a symbolic link is followed, so the dates are its target's.
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_CTIME | STATX_MTIME, &attributes) != 0) {
        return kParamErr;
    }
    // A file system without birth times leaves this bit clear; the mask has to be asked, because
    // the call still succeeds.
    const bool hasBirthTime = (attributes.stx_mask & STATX_BTIME) != 0;
    if (creationDate) *creationDate = dateOf(hasBirthTime ? attributes.stx_btime : attributes.stx_ctime);
    if (modificationDate) *modificationDate = dateOf(attributes.stx_mtime);
    return kNoErr;
}
