// CKAVULCPaperSettingLookup.hpp - the paper setting of a paper path, as the
// paper settings decision and the user media coordinator find it: in a list
// of reported paper settings, or from the printer status store.
#pragma once

#include "paper/CKAVULCPaperDecisionDataManager.hpp"

#include <CoreFoundation/CFRef.hpp>

class CKAVULCPaperSettingData;

namespace paper_setting_lookup {

// With a feed source, the first paper setting of that feed source (the
// paper source is not compared); without, the first whose paper sources
// hold the paper source. None otherwise.
CKAVULCPaperSettingData* paperSettingInList(CFStringRef paperSource, CFStringRef feedSource, CFArrayRef list);

// The paper setting of the current paper source and feed source: the
// store's entry whenever the data manager has a store (none when it has
// none for the path), else the list's.
cf::Ref<CKAVULCPaperSettingData*> paperSettingAtCurrentPaperPath(const CKAVULCPaperDecisionDataManager* dataManager,
                                                                 CFArrayRef list);

}  // namespace paper_setting_lookup
