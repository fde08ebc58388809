// CKAVULCUpdatePassState.hpp - what an update pass reads that a pass can
// change, and one remembered copy of it. A pass is a function of this state,
// so a run whose state after a pass equals the state after an earlier pass
// of the same run repeats those passes without end.
#pragma once

#include <CoreFoundation/CFRef.hpp>

#include <cstdint>
#include <vector>

class CKAVULCGlobalSetting;
class CKAVULCPaperSizeStandardization;

// The data manager's members the state is made of, none where absent. Left
// out: what no pass can change (the options, the rule records, the OS paper
// name maps, the device list of a range, the printer status and what the
// user media coordinator keeps, changed by a batch or the printer only).
struct CKAVULCUpdatePassStateSources {
    // keyword -> choice.
    CFDictionaryRef values = nullptr;
    CFDictionaryRef previousValues = nullptr;
    // keyword -> CKAVULCDataRange: its all list and its selectable list.
    CFDictionaryRef ranges = nullptr;
    CFArrayRef presetKeywords = nullptr;
    // Its choice of each of its options.
    const CKAVULCGlobalSetting* globalSetting = nullptr;
    // The client's last "InputSlot" and "Duplex", and the ink set found.
    CFStringRef inputSlot = nullptr;
    CFStringRef duplex = nullptr;
    CFStringRef inkSet = nullptr;
    bool isUpdatedZoomPercentage = false;
    bool isUpdateOutputPaperSizeOnSetPaperSize = false;
    // The paper model's current and output paper, and its custom papers.
    const CKAVULCPaperSizeStandardization* paper = nullptr;
    const CKAVULCPaperSizeStandardization* outputPaper = nullptr;
    CFDictionaryRef customPaperInfos = nullptr;
};

class CKAVULCUpdatePassState {
public:
    // Replaces the remembered copy by the state the sources hold now.
    void remember(const CKAVULCUpdatePassStateSources& sources);
    // Whether the sources hold the remembered state; false before the first
    // remember. Stops at the first difference.
    bool isRemembered(const CKAVULCUpdatePassStateSources& sources) const;

private:
    // One object (a copy that no store shares) or one number, in the order
    // the state is walked.
    struct Item {
        bool isNumber = false;
        cf::Ref<CFTypeRef> object;
        std::uint64_t number = 0;
    };
    std::vector<Item> mItems;
    bool mHasState = false;
};
