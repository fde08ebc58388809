// CKAVULCGetMinimumCutInterval.cpp - handler of message 3812.
#include "handlers/CKAVULCGetMinimumCutInterval.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "rules/CKAVULCLeadingInteger.hpp"

#include <limits>

// Without a data manager the interval is 0 and the status 0.
OSStatus CKAVULCGetMinimumCutInterval::onOperation() {
    return runOperation([&] {
        const CKAVULCDataManager* dataManager = this->dataManager();
        // The Ref owns the interval text and must outlive the view that the parser reads below.
        const cf::Ref<CFStringRef> interval = dataManager ? dataManager->cutInterval() : nullptr;
        // The setting is text, so its leading integer is parsed after any white space. The bounds
        // are the full 64-bit range, so this handler imposes no narrower limit.
        message<CKAVULCGetMinimumCutIntervalMessage>().minimumCutInterval =
            CKAVULCLeadingInteger(cf::view(interval.get()), CKAVULCLeadingBlanks::whiteSpace,
                                  std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    });
}

std::uint32_t CKAVULCGetMinimumCutInterval::dataStructureSize() const { return messageStructureSize(kMessage); }
