// CKAVULCPaperSettingsDecisioner.cpp - the paper settings decision.
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"

#include "paper/CKAVULCPaperSettingData.hpp"
#include "paper/CKAVULCPaperSettingLookup.hpp"
#include "paper/CKAVULCPrinterMediaConverter.hpp"
#include "paper/CKAVULCUserMediaCoordinator.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/CKAVULCPrinterStatusValue.hpp"
#include "resources/UNSString.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCLeadingInteger.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttribute.hpp"

#include <cstdint>
#include <limits>

using table_value::text;

namespace {

// The printer does not talk back: no automatic media.
constexpr char kNoBidirectionalCommunication[] = "0";
// Compared with a setting's tqxMedia. On a match the reported media is used as it stands, so even
// a reported 65535 is not looked up.
constexpr char kNoExtendedMedia[] = "0";
// A reported size equal to this carries no dimensions of its own; width and height are then read
// separately from the same setting.
constexpr char kUserDefinedSize[] = "-1";
// The number behind kUnknownPrinterMedia. The two must stay in step: optimizePaperSetting compares
// the integer, getOptimizedPaperSetting the string.
constexpr std::int64_t kUnknownPrinterMediaValue = 65535;

CFStringRef key(const char* constant) { return text(constant); }

// The decision's answer keeps at most these, in this order.
constexpr const char* kCandidateKeywords[] = {option_keywords::kQARN_Medi, option_keywords::kQARN_UserMedi,
                                              option_keywords::kQARN_UsrMedID};

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPaperSettingsDecisioner)

CKAVULCPaperSettingsDecisioner::CKAVULCPaperSettingsDecisioner() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPaperSettingsDecisioner::~CKAVULCPaperSettingsDecisioner() { cleanUpClass(); }

void CKAVULCPaperSettingsDecisioner::initializeClass() noexcept {
    mDataManagerP = nullptr;
    mPaperSettingDatas = nullptr;
    mPrinterMediaConverterP = nullptr;
}

void CKAVULCPaperSettingsDecisioner::cleanUpClass() noexcept {
    mPaperSettingDatas = nullptr;
    mPrinterMediaConverterP = nullptr;
    mDataManagerP = nullptr;
}

// Must run before the decision is asked for: without a data manager optimizePaperSetting answers
// null. The pointer is stored first, so it stays set even when the converter cannot be made, and
// the media fallback then ends at the PPD default.
OSStatus CKAVULCPaperSettingsDecisioner::setupPaperSettingsDecisioner(CKAVULCPaperDecisionDataManager* dataManager) {
    mDataManagerP = dataManager;
    auto converter = cf::make<CKAVULCPrinterMediaConverter>();
    if (!converter) return kParamErr;
    // A model without a usable paper path table keeps an empty or partial
    // table; the decision works on.
    (void)converter->setupPrinterMediaConverter(dataManager ? dataManager->printerMediaConverterDataManager() : nullptr);
    // Stored only once it has been set up, so a failed make leaves an earlier converter in place.
    mPrinterMediaConverterP = std::move(converter);
    return kNoErr;
}

OSStatus CKAVULCPaperSettingsDecisioner::setPaperSettingData(CFArrayRef paperSettingDatas) {
    // Holds a reference to the caller's list and makes no copy here. A new call replaces the
    // earlier list, and null clears it.
    mPaperSettingDatas = cf::retain(paperSettingDatas);
    return kNoErr;
}

// ---- paper settings --------------------------------------------------------------

CKAVULCPaperSettingData* CKAVULCPaperSettingsDecisioner::paperSettingDataWithPaperPath(CFStringRef paperSource,
                                                                                      CFStringRef feedSource) const {
    // Searches only the stored list, whereas paperSettingDataAtCurrentPaperPath also hands the
    // data manager to its lookup. The result is a bare pointer, not a reference the caller owns.
    return paper_setting_lookup::paperSettingInList(paperSource, feedSource, mPaperSettingDatas.get());
}

// paperSettingDataAtCurrentPaperPath - the list counts only while there is
// no printer status store.
cf::Ref<CKAVULCPaperSettingData*> CKAVULCPaperSettingsDecisioner::paperSettingDataAtCurrentPaperPath() const {
    return paper_setting_lookup::paperSettingAtCurrentPaperPath(mDataManagerP, mPaperSettingDatas.get());
}

// The last resort for a media value: the default choice of the PPD's media option. It is null when
// the data manager, the option manager or the option is absent, so callers have to test it.
CFStringRef CKAVULCPaperSettingsDecisioner::defaultMedia() const {
    CKAVULCPPDOptionManager* options = mDataManagerP ? mDataManagerP->ppdOptionManager() : nullptr;
    CKAVULCPPDOption* media = options ? options->ppdOptionForKeyword(key(option_keywords::kQARN_Medi)) : nullptr;
    return media ? media->defaultChoice() : nullptr;
}

cf::Ref<CFStringRef> CKAVULCPaperSettingsDecisioner::getLatestPrinterMediaWithPaperPath(CFStringRef paperSource,
                                                                                      CFStringRef feedSource) const {
    // The converter's entry for this path wins; the PPD default stands in when there is no
    // converter or it has no answer. The result can still be null when both come up empty.
    auto media = mPrinterMediaConverterP ? mPrinterMediaConverterP->getPrinterMediaWithPaperPath(paperSource, feedSource)
                                         : nullptr;
    return media ? media : cf::retain(defaultMedia());
}

// ---- the decision ----------------------------------------------------------------

cf::Ref<CFDictionaryRef> CKAVULCPaperSettingsDecisioner::optimizePaperSetting() {
    // The one hard precondition. getOptimizedPaperSetting relies on this null answer, because it
    // uses mDataManagerP afterwards without a test of its own.
    if (!mDataManagerP) return nullptr;
    auto candidates = cf::mutableDictionary();
    // Source and feed serve only the fallback further down; the reported setting finds its path by
    // itself.
    auto source = mDataManagerP->dataValueForKeyword(key(option_keywords::kQARN_PSrc));
    auto feed = mDataManagerP->dataValueForKeyword(key(option_keywords::kQARN_FdSo));
    auto paperSetting = paperSettingDataAtCurrentPaperPath();
    cf::Ref<CFStringRef> media;
    // The media is chosen in steps: what the printer reports at this path, then the converter's
    // media for the path, then the PPD default. With tqxMedia other than "0", a reported "65535"
    // is translated through mediaMI, so a driver media of 12 gives "12", while a reported "7" is
    // kept as "7".
    if (paperSetting) {
        CFStringRef reported = paperSetting->media();
        if (printer_status_value::codeEquals(paperSetting->tqxMedia(), kNoExtendedMedia)) {
            // The reported media may be null here; media then stays empty and the fallback below
            // fills it.
            media = cf::retain(reported);
        } else if (reported && printer_status_value::integerReading<std::int64_t>(reported, 0) ==
                                   kUnknownPrinterMediaValue) {
            // The status of the lookup is not looked at: its failure leaves
            // all bits set, which no media range lists.
            std::uint32_t driverMedia = 0;
            (void)mDataManagerP->mediaIDFromMIMediaID(
                printer_status_value::integerReading<std::uint16_t>(paperSetting->mediaMI(), 0), driverMedia);
            media = UNSString::stringWithUInt32(driverMedia);
        } else {
            media = cf::retain(reported);
        }
    }
    // Reached without a reported setting or with one that names no media. A failed driver lookup
    // does not come here, since it still yields a string.
    if (!media) media = getLatestPrinterMediaWithPaperPath(source.get(), feed.get());
    if (media) CFDictionarySetValue(candidates.get(), key(option_keywords::kQARN_Medi), media.get());
    // No coordinator simply means no user media candidates. A coordinator that fails is different:
    // it voids the whole answer, including the media already chosen.
    if (CKAVULCUserMediaCoordinator* coordinator = mDataManagerP->userMediaCoordinator()) {
        cf::Ref<CFDictionaryRef> userMedia;
        if (coordinator->getOptimizedUserMediaSettingWithPaperSettingData(paperSetting.get(), userMedia) != kNoErr) {
            return nullptr;
        }
        // Only these two entries are taken over from the coordinator's dictionary; anything else
        // in it is ignored.
        for (const char* keyword : {option_keywords::kQARN_UserMedi, option_keywords::kQARN_UsrMedID}) {
            if (auto value = cf::get<CFStringRef>(userMedia.get(), keyword)) {
                CFDictionarySetValue(candidates.get(), key(keyword), value);
            }
        }
    }
    return candidates;
}

// getOptimizedPaperSetting - a candidate stays when it changes something and
// its range may offer it; an unknown reported media always stays.
cf::Ref<CFDictionaryRef> CKAVULCPaperSettingsDecisioner::getOptimizedPaperSetting() {
    auto candidates = optimizePaperSetting();
    if (!candidates) return nullptr;
    auto answer = cf::mutableDictionary();
    for (const char* keyword : kCandidateKeywords) {
        CFStringRef candidate = cf::get<CFStringRef>(candidates.get(), keyword);
        if (!candidate) continue;
        const bool isMedia = cf::equal(key(keyword), key(option_keywords::kQARN_Medi));
        // The media is measured against the base media of the current setting, the user media
        // entries against their plain data values.
        cf::Ref<CFStringRef> current = isMedia ? mDataManagerP->baseMediaWithCurrentSetting()
                                               : mDataManagerP->dataValueForKeyword(key(keyword));
        // With no current value the candidate stands in for it, so the two compare equal and the
        // candidate does not count as a change. Only the unknown media still gets through.
        if (!current) current = cf::retain(candidate);
        CKAVULCPaperSourceDataRange* range = mDataManagerP->nsDataRangeForKeyword(key(keyword));
        // With current "0" and candidate "12", the candidate stays if the range offers "12";
        // candidate "0" drops out as no change. Without a range nothing passes but media "65535",
        // which skips both tests.
        const bool keep = (!cf::equal(current.get(), candidate) && range && range->isAvailableDataValue(candidate)) ||
                          (isMedia && cf::equal(candidate, key(kUnknownPrinterMedia)));
        if (keep) CFDictionarySetValue(answer.get(), key(keyword), candidate);
    }
    // The group is derived only from a media that survived the filter, so the two are written
    // together. A failing lookup voids the answer, while a successful one without a group just
    // leaves the entry out.
    if (CFStringRef media = cf::get<CFStringRef>(answer.get(), option_keywords::kQARN_Medi)) {
        cf::Ref<CFStringRef> group;
        if (mDataManagerP->mediaGroupWithMedia(media, group) != kNoErr) return nullptr;
        if (group) CFDictionarySetValue(answer.get(), key(option_keywords::kQARN_MdGropID), group.get());
    }
    // An empty dictionary means there is nothing to change; null means the decision failed.
    // Callers need to keep the two apart.
    return answer;
}

cf::Ref<CFStringRef> CKAVULCPaperSettingsDecisioner::paperSizeAtCurrentFeedSouceWithUserDefinedWidth(
    double& userDefinedWidth, double& userDefinedHeight) {
    auto paperSetting = paperSettingDataAtCurrentPaperPath();
    if (!paperSetting) return nullptr;
    CFStringRef size = paperSetting->paperSize();
    // An ordinary size returns here with both outs untouched. A missing size goes on like "-1" but
    // still ends in a null answer, so the outs count only when "-1" comes back.
    if (size && !cf::equal(size, key(kUserDefinedSize))) return cf::retain(size);
    if (paperSetting->userDefinedWidth(userDefinedWidth, userDefinedHeight) != kNoErr) return nullptr;
    return cf::retain(size);
}

// Acts only on the node whose data ID and value both mark the custom media menu; other nodes pass
// through unchanged, still with status 0.
OSStatus CKAVULCPaperSettingsDecisioner::checkMediaAutoMenu(CFMutableDictionaryRef menuNode) {
    if (!mDataManagerP ||
        !cf::equal(cf::get<CFStringRef>(menuNode, menu_keys::kDataID), key(option_keywords::kQARN_CumMedMu)) ||
        !cf::equal(cf::get<CFStringRef>(menuNode, menu_keys::kDataValue), key(user_media::kCustomMediaMenuValue))) {
        return kNoErr;
    }
    auto bidirectional = mDataManagerP->dataValueForKeyword(key(option_keywords::kQARN_Bidi_Com));
    // A missing value does not count as "0", so removal then depends on the test of the UI type
    // below.
    bool remove = bidirectional && cf::equal(bidirectional.get(), key(kNoBidirectionalCommunication));
    if (!remove) {
        CKAVULCMachinePluginType* plugin = mDataManagerP->machinePluginType();
        auto uiType = plugin ? plugin->valueStringForKeyword(key(attribute_names::kQARNUIType)) : nullptr;
        remove = cf::equal(uiType.get(), key(attribute_names::kQARNUITypeNewUIJ)) &&
                 !mDataManagerP->isSupportPrinterStatusApply();
    }
    if (!remove) return kNoErr;
    auto items = cf::get<CFMutableArrayRef>(menuNode, menu_keys::kSubItems);
    // Items that are absent or immutable are left as they are, because CFArrayRemoveValueAtIndex
    // needs a mutable array.
    if (!items || !cf::isMutable(items)) return kNoErr;
    // Runs from the end and stops after one removal, so if the ID occurred twice only the last
    // item would go.
    for (CFIndex i = cf::count(items) - 1; i >= 0; --i) {
        auto item = cf::at<CFDictionaryRef>(items, i);
        if (cf::equal(cf::get<CFStringRef>(item, menu_keys::kDataID), key(option_keywords::kQARN_IsMedAut))) {
            CFArrayRemoveValueAtIndex(items, i);
            break;
        }
    }
    return kNoErr;
}

bool CKAVULCPaperSettingsDecisioner::isLessThanASFWidth(const CKAVULCPaperSettingsDecisionerDataManager* dataManager) {
    CKAVULCPaperSizeDataManager* paper = dataManager ? dataManager->paperSizeDataManager() : nullptr;
    // The limit itself still fits, despite the name: 841.92 gives true, 842 gives false. The
    // output paper is tested, not the current paper.
    CKAVULCPaperSizeStandardization* output = paper ? paper->outputPaperSize() : nullptr;
    // Written so that a NaN width does not fit.
    return output && output->width() <= kMaximumASFWidth;
}
