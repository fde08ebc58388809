// CKAVULCWhatIfRange.hpp - the engine's what-if range for the range
// handlers: the choices of a keyword that the constraints leave when one
// option had the given choice. It goes through the paper model's face of
// the data manager, the one seam the engine offers for it.
#pragma once

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerPaperSizeOwner.hpp"

namespace what_if_range {

inline OSStatus dataSpecRange(CKAVULCDataManager& dataManager, CFStringRef key, CFStringRef option,
                              CFStringRef optionChoice, cf::Ref<CFArrayRef>& dataSpecRange) {
    CKAVULCDataManagerPaperSizeOwner owner(dataManager);
    return owner.dataSpecRangeForKey(key, option, optionChoice, &dataSpecRange);
}

}  // namespace what_if_range
