// CKAVULCPaperSizeParameter.hpp - one size record: the model's entry for a
// paper size id merged over the common paper size record, read typed. Sizes
// and draw source areas are dots at the model's base resolution.
#pragma once

#include "paper/CKAVULCDrawSourceAreaParameter.hpp"

#include <cstdint>

#ifndef CDM_CGSIZE_DEFINED
#define CDM_CGSIZE_DEFINED
// Declared under a guard macro so that another header with the same definition can be included
// alongside. Width comes first, and sizeValueForKeyword fills the members by position, so their
// order must stay.
struct CGSize {
    double width;
    double height;
};
#endif

// Keys of a size record.
namespace paper_size_key {
// The keys are matched as whole strings against those in the record, so a spelling that differs
// from the table's reads as a missing key and gives -50 rather than an error of its own.
constexpr char kPhysicalPaperSize[] = "PhysicalPaperSize";
// The five printing area keys hold rectangles and are read through rectForKey.
constexpr char kConsumerSheetBorderlessPrintingArea[] = "ConsumerSheetBorderlessPrintingArea";
constexpr char kConsumerRollBorderlessPrintingArea[] = "ConsumerRollBorderlessPrintingArea";
constexpr char kLFPSheetBorderlessPrintingArea[] = "LFPSheetBorderlessPrintingArea";
constexpr char kLFPSheet4SideBorderlessPrintingArea[] = "LFPSheet4SideBorderlessPrintingArea";
constexpr char kLFPRollBorderlessPrintingArea[] = "LFPRollBorderlessPrintingArea";
// The auto-expand keys hold values that are wrapped in a CKAVULCDrawSourceAreaParameter, not read
// as a rectangle here.
constexpr char kConsumerSheetBorderlessAutoExpandDrawSourceArea[] = "ConsumerSheetBorderlessAutoExpandDrawSourceArea";
constexpr char kConsumerRollBorderlessAutoExpandDrawSourceArea[] = "ConsumerRollBorderlessAutoExpandDrawSourceArea";
constexpr char kLFPSheetBorderlessAutoExpandDrawSourceArea[] = "LFPSheetBorderlessAutoExpandDrawSourceArea";
constexpr char kLFPSheet4SideBorderlessAutoExpandDrawSourceArea[] = "LFPSheet4SideBorderlessAutoExpandDrawSourceArea";
constexpr char kLFPRollBorderlessAutoExpandDrawSourceArea[] = "LFPRollBorderlessAutoExpandDrawSourceArea";
// In spite of the shared DrawSourceArea ending, the retain-size keys hold plain rectangles and go
// through rectForKey, unlike the auto-expand keys above.
constexpr char kConsumerSheetBorderlessRetainSizeDrawSourceArea[] = "ConsumerSheetBorderlessRetainSizeDrawSourceArea";
constexpr char kConsumerRollBorderlessRetainSizeDrawSourceArea[] = "ConsumerRollBorderlessRetainSizeDrawSourceArea";
constexpr char kLFPSheetBorderlessRetainSizeDrawSourceArea[] = "LFPSheetBorderlessRetainSizeDrawSourceArea";
constexpr char kLFPSheet4SideBorderlessRetainSizeDrawSourceArea[] = "LFPSheet4SideBorderlessRetainSizeDrawSourceArea";
constexpr char kLFPRollBorderlessRetainSizeDrawSourceArea[] = "LFPRollBorderlessRetainSizeDrawSourceArea";
// Holds two numbers, width then height, like the physical paper size, and is narrowed to single
// precision in the same way.
constexpr char kRaveloNULLRaterSize[] = "RaveloNULLRaterSize";
constexpr char kStandardPageArea[] = "StandardPageArea";
// Read as a signed 64-bit integer, while the key below is read through maskValue into an unsigned
// one.
constexpr char kRVGroupID[] = "RV_GROUP_ID";
constexpr char kPaperIntoReverse[] = "PaperIntoReverse";
// The size id of the custom paper size.
constexpr char kCustomPaperSizeID[] = "-1";
}  // namespace paper_size_key

// Holds one merged dictionary and converts values at the moment they are asked for; nothing is
// parsed or checked when the record is set. A named accessor picks a key, a ForKey helper turns it
// into a CFString, and a ValueForKeyword reader looks it up and checks its shape. A bad entry
// therefore affects just the accessor that reads it, and callers must test each status.
class CKAVULCPaperSizeParameter : public cf::Object {
public:
    using DrawSourceArea = cf::Ref<CKAVULCDrawSourceAreaParameter*>;

    static CFTypeID typeID();
    CKAVULCPaperSizeParameter();
    ~CKAVULCPaperSizeParameter() override;

    // InitializeCleanupMethod
    void initializeClass() noexcept;
    // Also called by the destructor. It drops the record, after which paperSizeTableInfo() gives
    // null until another one is set.
    void cleanUpClass() noexcept;

    // AccessorMethod
    OSStatus setPaperSizeTableInfo(CFDictionaryRef info);
    // The pointer is borrowed: it stays good while this object holds the record, so a caller that
    // keeps it past a new setPaperSizeTableInfo or the object's end must retain it. Null before a
    // record is set.
    CFDictionaryRef paperSizeTableInfo() const noexcept { return mPaperSizeTableInfoP.get(); }

    // PaperSizeParameterMethod: each accessor answers 0, or -50 with its out
    // value untouched when the key is missing or of the wrong shape.
    OSStatus physicalPaperSize(CGSize& size) const { return sizeForKey(paper_size_key::kPhysicalPaperSize, size); }
    OSStatus raveloNULLRaterSize(CGSize& size) const { return sizeForKey(paper_size_key::kRaveloNULLRaterSize, size); }

    // Rectangle accessors keep the doubles as read, without the narrowing that sizes get, so the
    // same number may differ slightly between a rectangle and a size.
    OSStatus consumerSheetBorderlessPrintingArea(PMRect& rect) const {
        return rectForKey(paper_size_key::kConsumerSheetBorderlessPrintingArea, rect);
    }
    OSStatus consumerRollBorderlessPrintingArea(PMRect& rect) const {
        return rectForKey(paper_size_key::kConsumerRollBorderlessPrintingArea, rect);
    }
    OSStatus lfpSheetBorderlessPrintingArea(PMRect& rect) const {
        return rectForKey(paper_size_key::kLFPSheetBorderlessPrintingArea, rect);
    }
    OSStatus lfpSheet4SideBorderlessPrintingArea(PMRect& rect) const {
        return rectForKey(paper_size_key::kLFPSheet4SideBorderlessPrintingArea, rect);
    }
    OSStatus lfpRollBorderlessPrintingArea(PMRect& rect) const {
        return rectForKey(paper_size_key::kLFPRollBorderlessPrintingArea, rect);
    }

    // Success hands back a newly made parameter, so two calls give two separate objects over the
    // same table value. A kNoErr here says that the key exists, not that its value is well formed.
    OSStatus consumerSheetBorderlessAutoExpandDrawSourceArea(DrawSourceArea& area) const {
        return drawSourceAreaForKey(paper_size_key::kConsumerSheetBorderlessAutoExpandDrawSourceArea, area);
    }
    OSStatus consumerRollBorderlessAutoExpandDrawSourceArea(DrawSourceArea& area) const {
        return drawSourceAreaForKey(paper_size_key::kConsumerRollBorderlessAutoExpandDrawSourceArea, area);
    }
    OSStatus lfpSheetBorderlessAutoExpandDrawSourceArea(DrawSourceArea& area) const {
        return drawSourceAreaForKey(paper_size_key::kLFPSheetBorderlessAutoExpandDrawSourceArea, area);
    }
    // Chosen by type 5 in borderlessAutoExpandDrawSourceArea, after the roll below, which is type
    // 4.
    OSStatus lfpSheet4SideBorderlessAutoExpandDrawSourceArea(DrawSourceArea& area) const {
        return drawSourceAreaForKey(paper_size_key::kLFPSheet4SideBorderlessAutoExpandDrawSourceArea, area);
    }
    OSStatus lfpRollBorderlessAutoExpandDrawSourceArea(DrawSourceArea& area) const {
        return drawSourceAreaForKey(paper_size_key::kLFPRollBorderlessAutoExpandDrawSourceArea, area);
    }

    // The auto-expand areas of a "BorderlessPaperSourceType" (1 consumer
    // sheet, 2 consumer roll, 3 large-format sheet, 4 large-format roll, 5
    // large-format sheet on four sides); -50 for any other type.
    OSStatus borderlessAutoExpandDrawSourceArea(std::int32_t borderlessPaperSourceType, DrawSourceArea& area) const;

    // Retain-size areas come back as a PMRect whose shape is already checked on return, so there
    // is no type-driven selector for them as there is for the auto-expand areas.
    OSStatus consumerSheetBorderlessRetainSizeDrawSourceArea(PMRect& rect) const {
        return rectForKey(paper_size_key::kConsumerSheetBorderlessRetainSizeDrawSourceArea, rect);
    }
    OSStatus consumerRollBorderlessRetainSizeDrawSourceArea(PMRect& rect) const {
        return rectForKey(paper_size_key::kConsumerRollBorderlessRetainSizeDrawSourceArea, rect);
    }
    OSStatus lfpSheetBorderlessRetainSizeDrawSourceArea(PMRect& rect) const {
        return rectForKey(paper_size_key::kLFPSheetBorderlessRetainSizeDrawSourceArea, rect);
    }
    OSStatus lfpSheet4SideBorderlessRetainSizeDrawSourceArea(PMRect& rect) const {
        return rectForKey(paper_size_key::kLFPSheet4SideBorderlessRetainSizeDrawSourceArea, rect);
    }
    OSStatus lfpRollBorderlessRetainSizeDrawSourceArea(PMRect& rect) const {
        return rectForKey(paper_size_key::kLFPRollBorderlessRetainSizeDrawSourceArea, rect);
    }

    OSStatus standardPageArea(PMRect& rect) const { return rectForKey(paper_size_key::kStandardPageArea, rect); }
    OSStatus raveloGroupID(std::int64_t& groupID) const;
    // The out value is a full unsigned 64-bit number and not a bool; a stored 0 is returned with
    // kNoErr.
    OSStatus paperIntoReverse(std::uint64_t& paperIntoReverse) const;

    // The typed readers behind the accessors.
    // An array of exactly 4 numbers, read as doubles.
    OSStatus rectValueForKeyword(CFStringRef keyword, PMRect& rect) const;
    // An array of exactly 2 numbers, each narrowed to single precision.
    OSStatus sizeValueForKeyword(CFStringRef keyword, CGSize& size) const;
    // Any value, wrapped in a new parameter that checks it when read.
    OSStatus drawSourceAreaValueForKeyword(CFStringRef keyword, DrawSourceArea& area) const;

private:
    // The three helpers exist so that accessors can name a key as a C string; they convert it and
    // leave all checking to the matching ValueForKeyword reader.
    OSStatus rectForKey(const char* keyword, PMRect& rect) const;
    OSStatus sizeForKey(const char* keyword, CGSize& size) const;
    OSStatus drawSourceAreaForKey(const char* keyword, DrawSourceArea& area) const;

    // The record shared by all readers. The const methods never change it; setPaperSizeTableInfo,
    // initializeClass and cleanUpClass replace or drop it.
    cf::Ref<CFDictionaryRef> mPaperSizeTableInfoP;
};
