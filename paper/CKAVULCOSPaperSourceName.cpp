// CKAVULCOSPaperSourceName.cpp - OS paper names to paper source ids.
#include "paper/CKAVULCOSPaperSourceName.hpp"

#include "paper/CKAVULCOSPaperName.hpp"

// Loads the paper source table with the shared bundle loader and looks up the part of an OS paper
// name after its last dot, using the same cut as the size look-up.
CF_DEFINE_TYPE_ID(CKAVULCOSPaperSourceName)

OSStatus CKAVULCOSPaperSourceName::loadOSPaperSourceName() {
    return os_paper_name::loadLibraryTable(*this, os_paper_name::kOSPaperSourceResource);
}

cf::Ref<CFStringRef> CKAVULCOSPaperSourceName::paperSourceIDFromOSPaperName(CFStringRef osPaperName) const {
    return cf::retain(
        cf::get<CFStringRef>(osPaperSourceNameInfo(), os_paper_name::sourcePartOfName(osPaperName).get()));
}
