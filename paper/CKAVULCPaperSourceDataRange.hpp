// CKAVULCPaperSourceDataRange.hpp - what the paper objects need of one
// keyword's range in the setting engine: read the choices it may offer and
// edit the choices selectable now and, for the output custom papers, the
// choices it may offer. The engine's range implements it, so the
// paper layer edits ranges without seeing the engine.
//
// Held as a raw pointer, not owned: the caller passes a range it keeps alive
// for the length of the call.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

class CKAVULCPaperSourceDataRange {
public:
    // The choices that may be offered, in order (the live list).
    virtual CFArrayRef allDataRange() const = 0;
    // The choices selectable now, in order (the live list).
    virtual CFArrayRef dataRange() const = 0;
    // Whether the choices that may be offered hold the choice.
    virtual bool isAvailableDataValue(CFStringRef choice) const = 0;
    // Whether the choices selectable now hold the choice.
    virtual bool isCanSetDataValue(CFStringRef choice) const = 0;
    // Removes the choice from the selectable choices ("" empties them).
    virtual OSStatus removeDataRangeValue(CFStringRef choice) = 0;
    // Appends the choice to the selectable choices when the choices that
    // may be offered hold it.
    virtual OSStatus addDataRange(CFStringRef choice) = 0;
    // Moves a selectable choice to the first place; others change nothing.
    virtual OSStatus shiftDataRangeValueToTopIndex(CFStringRef choice) = 0;
    // Moves the selectable ones of the choices to the first places, in the
    // list's order, as shifting each of them from the last to the first.
    virtual OSStatus shiftDataRangeValuesToTopIndex(CFArrayRef choices) = 0;
    // Appends the choice to the choices that may be offered.
    virtual OSStatus addToAllDataRange(CFStringRef choice) = 0;
    // Removes every copy of the choice from the choices that may be offered.
    virtual OSStatus removeFromAllDataRange(CFStringRef choice) = 0;

protected:
    ~CKAVULCPaperSourceDataRange() = default;
};
