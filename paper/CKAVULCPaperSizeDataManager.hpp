// CKAVULCPaperSizeDataManager.hpp - the paper of one queue: the current and
// the output paper, the OS paper name maps, the user's custom papers as
// output paper candidates, the custom-paper decision, the classification
// bits and the recommended paper sources. Its methods are spread over
// CKAVULCPaperSizeDataManager*.cpp by concern.
#pragma once

#include "paper/CKAVULCPaperSizeDataManagerOwner.hpp"
#include "resources/CKAVULCPaperSizeStandardization.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>
#include <functional>

class CKAVULCAttributeDataType;
class CKAVULCOSPaperName;
class CKAVULCPPDAvailableWidthAttributeManager;
class CKAVULCPPDPageSize;
class CKAVULCPPDPageSizeManager;
class CKAVULCPaperSizeParameter;

// The paper classification bits.
namespace paper_size_type {
inline constexpr std::uint64_t kNamedSize = 0x1;
inline constexpr std::uint64_t kCustomPaper = 0x2;
inline constexpr std::uint64_t kNoMarginTopOrBottom = 0x4;
inline constexpr std::uint64_t kNoMarginLeftRight = 0x8;
inline constexpr std::uint64_t kNoMargin4Side = 0x10;
inline constexpr std::uint64_t kCutRetainSize = 0x20;
inline constexpr std::uint64_t kCutAutoExpand = 0x40;
inline constexpr std::uint64_t kRollRetainSize = 0x80;
inline constexpr std::uint64_t kRollAutoExpand = 0x100;
inline constexpr std::uint64_t kLFPCut4MarginRetainSize = 0x200;
inline constexpr std::uint64_t kLFPCut4MarginAutoExpand = 0x400;
// Bottom-margin class k (1 to 5) is the bit 1 << (k + 10).
inline constexpr int kBottomMarginClassShift = 10;
inline constexpr int kLowestBottomMarginClass = 1;
inline constexpr int kHighestBottomMarginClass = 5;
constexpr std::uint64_t bottomMarginClassBit(int k) { return std::uint64_t{1} << (k + kBottomMarginClassShift); }
}  // namespace paper_size_type

class CKAVULCPaperSizeDataManager : public cf::Object {
public:
    // Driver paper names: "QARN_" size id "_" paper source id.
    static constexpr char16_t kDriverPaperNamePrefix[] = u"QARN_";
    // Just-size printing grows the sheet by this much on each side.
    static constexpr double kJustSizeGrowth = 8.4;

    static CFTypeID typeID();

    // ---- InitializeCleanupMethod
    CKAVULCPaperSizeDataManager();
    ~CKAVULCPaperSizeDataManager() override;
    static cf::Ref<CKAVULCPaperSizeDataManager*> init();
    // The data manager is kept as a back pointer, never retained.
    OSStatus setupDataWithDataManager(CKAVULCPaperSizeDataManagerOwner* dataManager);
    OSStatus setupOSPaperNameInfo(CKAVULCPaperSizeDataManagerOwner* dataManager);
    OSStatus setupCustomPaperInfos();

    // ---- driver paper names
    CKAVULCPPDPageSize* ppdPageSizeForPageSize(CFStringRef pageSizeName) const;
    cf::Ref<CFStringRef> qarnPaperNameFromOSPapername(CFStringRef name) const;
    cf::Ref<CFStringRef> osPaperNameFromQARNPaperName(CFStringRef name) const;
    // Outs are written only when passed; -50 for anything but three parts.
    static OSStatus paperSourceAndPageSizeFromQARNPaperName(CFStringRef name, cf::Ref<CFStringRef>* paperSource,
                                                            cf::Ref<CFStringRef>* pageSize);
    OSStatus paperSourceAndPageSizeFromOSPaperName(CFStringRef name, cf::Ref<CFStringRef>* paperSource,
                                                   cf::Ref<CFStringRef>* pageSize) const;

    // ---- setting the current paper
    OSStatus setPaperRect(const PMRect& paperRect, const PMRect& pageRect, CFStringRef pageSizeName,
                          bool isDirectToDataValueManager, bool isSetDefaultPaperSource, CFStringRef paperName);
    OSStatus setPaperSizeName(CFStringRef pageSizeName, const PMRect& paperRect, const PMRect& pageRect,
                              bool isDirectToDataValueManager);
    OSStatus setPaperSourceForPageSize(CFStringRef pageSizeName);
    OSStatus updateOutputPaperInfo(CFStringRef beforeOutputPaperInfo, CFStringRef pageSizeName, CFStringRef paperName);
    OSStatus setPaperAndPageRectForPageSize(CFStringRef pageSizeName);
    bool isCustomPaper(const PMRect& paperRect, const PMRect& pageRect, CFStringRef pageSizeName) const;
    bool isNearestPaper(const CKAVULCPaperSizeStandardization* ppdPaperSize,
                        const CKAVULCPaperSizeStandardization* parameterPaperSize, CFStringRef pageSizeName) const;
    static OSStatus paperSizeDif(const CKAVULCPaperSizeStandardization* paperSize,
                                 const CKAVULCPaperSizeStandardization* compare, double* paperDif,
                                 double* paperMarginDif);

    // ---- output paper
    // Raises the status of a failing OS paper name table.
    cf::Ref<CFStringRef> outputPaperInfo(CFStringRef pageSizeName, CFStringRef paperName);
    OSStatus updateOutputPaperAndPageRect();
    OSStatus updateOutputPaperAndPageRectForExpandOutputPaper();
    OSStatus updateOutputPaperAndPageRectForExpandRatio();
    OSStatus updateOutputPaperAndPageRectForExpandRollPaperSize();

    // ---- paper sources
    cf::Ref<CFArrayRef> preferredPaperSources();
    cf::Ref<CFStringRef> defaultPaperSource();
    cf::Ref<CFArrayRef> sortedPaperSources(CFArrayRef paperSources) const;
    OSStatus addPreferredPaperSourcesRetainSizeWhenExceededMaximumSize(std::uint64_t type, CFArrayRef paperSources,
                                                                      CFMutableArrayRef preferredSources);
    OSStatus addPreferredPaperSourcesNoMargin4Side(std::uint64_t type, CFArrayRef paperSources,
                                                   CFMutableArrayRef preferredSources);
    OSStatus addPreferredPaperSourcesNoMarginTopBotom(std::uint64_t type, CFArrayRef paperSources,
                                                      CFMutableArrayRef preferredSources);
    OSStatus addPreferredPaperSourcesNoMarginLeftRight(std::uint64_t type, CFArrayRef paperSources,
                                                       CFMutableArrayRef preferredSources);
    OSStatus addPreferredPaperSourcesNoMarginLeftRight(std::uint64_t type, std::int32_t bottomMarginType,
                                                       CFArrayRef paperSources, CFMutableArrayRef preferredSources);
    OSStatus addPreferredPaperSourcesMargin4Side(std::uint64_t type, CFArrayRef paperSources,
                                                 CFMutableArrayRef preferredSources);
    OSStatus addPreferredPaperSourcesMargin4Side(std::uint64_t type, std::int32_t bottomMarginType,
                                                 CFArrayRef paperSources, CFMutableArrayRef preferredSources);
    // The bit 1 << (2 + et + 2 * pt), 4 more with the large-format term;
    // none (0) when the shift lies outside 0 to 63.
    static std::uint64_t paperSourceWidthBit(const CKAVULCPaperSourceAttributes& attributes, bool largeFormatTerm);

    // ---- classification
    std::uint64_t availablePaperSizeType();
    cf::Ref<CFStringRef> paperSizeType();
    cf::Ref<CFStringRef> customPaperPaperSourceInfoVersion() const;
    OSStatus setAvailablePaperSizeTypePaperMarginInfo(std::uint64_t* type) const;
    OSStatus setAvailablePaperSizeTypePaperWidthInfo(std::uint64_t* type);
    OSStatus setAvailablePaperSizeTypePaperWidthInfoRollPaper(std::uint64_t* type, CFStringRef paperSourceInfoVersion,
                                                              const CKAVULCPaperSizeParameter* customPaperSizeParameter,
                                                              double baseResolution);
    OSStatus setAvailablePaperSizeTypePaperWidthInfoCutPaper(std::uint64_t* type, CFStringRef paperSourceInfoVersion,
                                                             const CKAVULCPaperSizeParameter* customPaperSizeParameter,
                                                             double baseResolution);
    OSStatus setAvailablePaperSizeTypePaperWidthInfoLFPCut4Margin(
        std::uint64_t* type, CFStringRef paperSourceInfoVersion,
        const CKAVULCPaperSizeParameter* customPaperSizeParameter, double baseResolution);
    OSStatus setAvailablePaperSizeTypePaperWidthInfo(std::uint64_t* type, std::uint64_t retainSize,
                                                     std::uint64_t autoExpand, double expandMarginSize,
                                                     const CKAVULCPPDAvailableWidthAttributeManager* availableWidth);
    OSStatus setAvailablePaperSizeTypePaperBottomMarginInfo(std::uint64_t* type) const;

    // ---- queries
    bool isVerticallyLongPaper() const;
    bool isVerticallyLongOutputPaper() const;
    PMRect outputPaperMarginSize() const;
    bool isBorderlessRetainSize() const;
    bool isBorderlessAutoExpand() const;
    PMRect drawSourceAreaForPaperSource(CFStringRef paperSource, CFStringRef expansion) const;
    OSStatus virtualPaperRect(PMRect* paperRect, PMRect* pageRect) const;
    cf::Ref<CKAVULCPaperSizeStandardization*> virtualPaperRectFromBorderlessRetainPaper() const;
    bool isPaperWidthExceededMaxSizeWhenKWMQRLv5() const;
    PMRect standardizedMinimumRect() const;
    PMRect standardizedMaximumRect() const;
    // The same bounds read from the given plug-in (not owned), for callers
    // that hold a plug-in of their own.
    static PMRect standardizedMinimumRect(CKAVULCAttributeDataType* plugin);
    static PMRect standardizedMaximumRect(CKAVULCAttributeDataType* plugin);
    PMRect customPaperConstraintSizeMinimumRectForKeyword(CFStringRef keyword) const;
    PMRect customPaperConstraintSizeMaximumRectForKeyword(CFStringRef keyword) const;
    PMRect minimumCustomPaperRect() const;
    PMRect maximumCustomPaperRect() const;
    std::int32_t paperKind(const PMRect& paperRect, CFStringRef paperSize) const;
    OSStatus unsupportedRollFitSide(cf::Ref<CFArrayRef>* fitSides) const;
    OSStatus sizePercentDoubleValueRangeMinValue(double* minValue, double* maxValue) const;
    // The number the code of the current "QARN_RoWd" choice begins with.
    double rollPaperWidth() const;
    // Whether a roll-width expansion fits the page's width (rather than its
    // height) to the roll: "QARN_RFitSide" "0" on a vertically long page,
    // any other value on one that is not.
    bool isRollFitAcross() const;
    // The model's base resolution ("DriverInfo"), 360 when not given; -50
    // without printer information.
    OSStatus baseResolution(double* resolution) const;

    // ---- AccessorMethod
    CKAVULCPPDAvailableWidthAttributeManager* availableWidthManager() const { return mAvailableWidthManagerP.get(); }
    CKAVULCPPDAvailableWidthAttributeManager* lfpCutPaperAvailableWidthManager() const {
        return mLFPCutPaperAvailableWidthManagerP.get();
    }
    CKAVULCPPDPageSizeManager* pageSizeManager() const { return mPageSizeManagerP.get(); }
    CKAVULCPaperSizeDataManagerOwner* dataManager() const { return mDataManagerP; }
    CKAVULCPaperSizeStandardization* paperSize() const { return mPaperSizeP.get(); }
    CKAVULCPaperSizeStandardization* outputPaperSize() const { return mOutputPaperSizeP.get(); }
    CFDictionaryRef osPaperNameInfo() const { return mOSPaperNameInfoP.get(); }
    CFDictionaryRef reverseOSPaperNameInfo() const { return mReverseOSPaperNameInfoP.get(); }
    CFDictionaryRef osPaperNameInfoToQARNSizeID() const { return mOSPaperNameToQARNSizeIDInfoP.get(); }
    CFDictionaryRef customPaperInfos() const { return mCustomPaperInfosP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    cf::Ref<CFStringRef> valueOf(const char* keyword) const;
    cf::Ref<CFStringRef> storedValueOf(const char* keyword) const;
    bool currentPaperIsKind2() const;
    CKAVULCPaperSizeStandardization* defaultPageSizePaper() const;
    CKAVULCOSPaperName& osPaperNameTable();
    CKAVULCPaperSourceAttributes sourceAttributes(CFStringRef paperSource) const;
    // Appends, in candidate order, the candidates whose attributes pass.
    void appendPassing(CFArrayRef paperSources, CFMutableArrayRef preferredSources,
                       const std::function<bool(const CKAVULCPaperSourceAttributes&)>& passes) const;
    // One kind of paper source: its keep-size area (the large-format one
    // for versions "3" and "4"), its two bits and its width manager.
    using DrawSourceAreaReader = OSStatus (CKAVULCPaperSizeParameter::*)(PMRect&) const;
    OSStatus widthInfoForKind(std::uint64_t* type, CFStringRef paperSourceInfoVersion,
                              const CKAVULCPaperSizeParameter* customPaperSizeParameter, double baseResolution,
                              DrawSourceAreaReader largeFormatArea, DrawSourceAreaReader consumerArea,
                              std::uint64_t retainSize, std::uint64_t autoExpand,
                              const CKAVULCPPDAvailableWidthAttributeManager* availableWidth);
    PMRect customLimitRect(bool maximum) const;
    PMRect boundsFromSizeRange(CFStringRef keyword, bool maximum) const;
    static PMRect boundsFromSizeRange(CKAVULCAttributeDataType* plugin, CFStringRef keyword, bool maximum);
    const CKAVULCPPDAvailableWidthAttributeManager* cutPaperAvailableWidthManager() const;

    cf::Ref<CKAVULCPPDAvailableWidthAttributeManager*> mAvailableWidthManagerP;
    cf::Ref<CKAVULCPPDAvailableWidthAttributeManager*> mLFPCutPaperAvailableWidthManagerP;
    cf::Ref<CKAVULCPPDPageSizeManager*> mPageSizeManagerP;
    CKAVULCPaperSizeDataManagerOwner* mDataManagerP = nullptr;  // back pointer, not owned
    cf::Ref<CKAVULCPaperSizeStandardization*> mPaperSizeP;
    cf::Ref<CKAVULCPaperSizeStandardization*> mOutputPaperSizeP;
    cf::Ref<CFMutableDictionaryRef> mCustomPaperInfosP;
    cf::Ref<CFMutableDictionaryRef> mOSPaperNameInfoP;
    cf::Ref<CFMutableDictionaryRef> mReverseOSPaperNameInfoP;
    cf::Ref<CFMutableDictionaryRef> mOSPaperNameToQARNSizeIDInfoP;
    // The bundle's OS paper name table, loaded on the first output paper
    // name: it does not change while the library runs.
    cf::Ref<CKAVULCOSPaperName*> mOSPaperNameTableP;
};
