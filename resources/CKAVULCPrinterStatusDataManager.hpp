// CKAVULCPrinterStatusDataManager.hpp - the printer status store: the
// status a client handed in last. It keeps the paper information entries the
// printer reported, each extended with the user-defined size in dots and the
// driver values derived from it, and the other status information; it
// answers the status questions of the rolls and their media, builds the
// preview-decision data of the roll switch decision and hands the entries
// out as paper-setting data. It never changes a value of the data manager.
#pragma once

#include "resources/CKAVULCDriverDataFromPrinterStatusConverter.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>

namespace printer_status_key {
// The other status information.
constexpr char kPPJudgmentInfoRollfunction[] = "PPJudgmentInfoRollfunction";
constexpr char kPPJudgmentInfoRollSwitch[] = "PPJudgmentInfoRollSwitch";
constexpr char kPPJudgmentInfoMedia[] = "PPJudgmentInfoMedia";
constexpr char kPPJudgmentInfoWidth[] = "PPJudgmentInfoWidth";
constexpr char kPPJudgmentInfoRemain[] = "PPJudgmentInfoRemain";
constexpr char kRoll1PaperRemain[] = "Roll1PaperRemain";
constexpr char kRoll2PaperRemain[] = "Roll2PaperRemain";
constexpr char kActiveRoll[] = "ActiveRoll";
constexpr char kPaperWidthSensor[] = "PaperWidthSensor";
// The preview-decision data.
constexpr char kRoll1MediaID[] = "Roll1MediaID";
constexpr char kRoll2MediaID[] = "Roll2MediaID";
constexpr char kRoll1Width[] = "Roll1Width";
constexpr char kRoll2Width[] = "Roll2Width";
constexpr char kRoll1TQXMediaID[] = "Roll1TQXMediaID";
constexpr char kRoll2TQXMediaID[] = "Roll2TQXMediaID";
constexpr char kRoll1PaperState[] = "Roll1PaperState";
constexpr char kRoll2PaperState[] = "Roll2PaperState";
constexpr char kRoll1MediaType[] = "Roll1MediaType";
constexpr char kRoll2MediaType[] = "Roll2MediaType";
constexpr char kRoll1PaperPathM1[] = "Roll1PaperPath_m1";
constexpr char kRoll2PaperPathM1[] = "Roll2PaperPath_m1";
constexpr char kRoll1PaperPathM2[] = "Roll1PaperPath_m2";
constexpr char kRoll2PaperPathM2[] = "Roll2PaperPath_m2";
constexpr char kRoll1UserMediaNumber[] = "Roll1UserMediaNumber";
constexpr char kRoll2UserMediaNumber[] = "Roll2UserMediaNumber";
// The questions: the argument's roll number and the answer's one key.
constexpr char kParameterKey[] = "ParameterKey";
constexpr char kReturnValuleKey[] = "ReturnValuleKey";
}  // namespace printer_status_key

// What the store reads of its data manager, which implements it; the
// converter's reads come with it. The data manager is held as a raw pointer
// it does not own.
class CKAVULCPrinterStatusStoreDataManager : public CKAVULCDriverDataFromPrinterStatusConverterDataManager {
public:
    // The current value of the keyword; none when unknown.
    virtual cf::Ref<CFStringRef> dataValueForKeyword(CFStringRef keyword) const = 0;
    // The choices the keyword's range may offer, in order; none without one.
    virtual cf::Ref<CFArrayRef> allDataRangeForKeyword(CFStringRef keyword) const = 0;
    // The paper source's paper type (2 roll paper), and the same with the
    // feed source's when the source leaves it open; 0 when none gives one.
    virtual std::int32_t paperSourcePaperType(CFStringRef paperSource) const = 0;
    virtual std::int32_t paperSourcePaperType(CFStringRef paperSource, CFStringRef feedSource) const = 0;
    // The PPD code of a choice in the merged options; none when the option,
    // the choice or the code is missing.
    virtual cf::Ref<CFStringRef> ppdChoiceCode(CFStringRef keyword, CFStringRef choice) const = 0;
    // The driver media of a printer media type ID and of a media
    // identifier; the out is written always.
    virtual OSStatus getMediaIDFromMIMediaID(std::uint16_t miMediaID, std::uint32_t& mediaID) const = 0;
    virtual OSStatus getMediaIDFromMediaTQXID(std::uint32_t tqxMediaID, std::uint32_t& mediaID) const = 0;

protected:
    ~CKAVULCPrinterStatusStoreDataManager() = default;
};

class CKAVULCPrinterStatusDataManager : public cf::Object {
public:
    // Fixed values of the readings.
    static constexpr std::uint32_t kNoWidthDot = 0xFFFFFFFFu;
    static constexpr std::uint16_t kNoMediaTypeID = 0xFFFFu;
    static constexpr std::uint16_t kNoUserMediaNumber = 0xFFFFu;
    static constexpr std::uint32_t kNoMediaTQXID = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNoMediaID = 0xFFFFFFFFu;
    // The media type replies.
    static constexpr std::int32_t kMediaTypeTQX = 3;
    static constexpr std::int32_t kMediaTypeUserMedia = 2;
    static constexpr std::int32_t kMediaTypePreset = 1;
    static constexpr std::int32_t kMediaTypeNone = -1;
    // A roll entry's paper path m1, and the media type ID of a roll whose
    // media is not set.
    static constexpr std::int32_t kRollPaperPathM1 = 3;
    static constexpr std::uint16_t kUnsettingMediaTypeID = 254;
    // The paper type of roll paper.
    static constexpr std::int32_t kRollPaperType = 2;
    // What the narrowest roll width choice must exceed the reported width
    // by, and the dots of an inch.
    static constexpr double kRollWidthMargin = 14.0;
    static constexpr double kDotsPerInch = 360.0;
    // The status questions.
    enum Question : std::uint64_t {
        kQuestionUnsettingMedia = 0,
        kQuestionUserMedia = 1,
        kQuestionDriverPresetMedia = 2,
        kQuestionRollWidthBelowLimit = 3,
        kQuestionApplicableMedia = 4,
        kQuestionEqualRollMedia = 5,
        kQuestionPaperSettingInfo = 6,
        kQuestionPreviewData = 7,
    };

    static CFTypeID typeID();

    CKAVULCPrinterStatusDataManager();
    ~CKAVULCPrinterStatusDataManager() override;

    // Builds the store from the status (none: no entries); the data manager
    // is not owned. The first failing entry fails the set-up, and no entry
    // of the status is kept.
    OSStatus setupPrinterStatusReplyDatas(const CKAVULCPrinterStatusStoreDataManager* dataManager,
                                          CFDictionaryRef printerStatusDatas);
    // The entry conversion step: replaces the entries only when every one
    // converts.
    OSStatus setupPaperInfomationDatas(CFArrayRef paperInfomationDatas);

    // A new preview-decision data dictionary.
    OSStatus getDicisionPrinterPreviewData(cf::Ref<CFDictionaryRef>& previewData) const;
    // {"PaperSettingDatas": the stored entries}.
    OSStatus getOptimizePaperInfoSettings(cf::Ref<CFDictionaryRef>& paperSettings) const;
    // {"ReturnValuleKey": answer}; -50 and the out untouched for a question
    // above 7 or one without an answer.
    OSStatus getPrinterStatusDataInfoForMassage(std::uint64_t question, CFDictionaryRef infoParam,
                                                cf::Ref<CFDictionaryRef>& infoData) const;
    // The first stored entry of the paper source and feed source, or none;
    // always 0.
    OSStatus getPaperSettingInfoWithDriverPaperPath(CFStringRef paperSource, CFStringRef feedSource,
                                                    cf::Ref<CFDictionaryRef>& paperSettingInfo) const;
    // The roll's applicable driver media (all bits set in 32 bits when none).
    OSStatus getApplicableRoll(std::int32_t roll, std::int64_t& media) const;
    // The roll's driver media by its media type reply.
    OSStatus getMediaIDFromPrinterPaperPath(std::int32_t roll, std::uint32_t& mediaID) const;

    bool isUnsettingMediaTypeOfPrinter(std::int32_t roll) const;
    bool isUserMediaTypeOfPrinter(std::int32_t roll) const;
    bool isDriverPresetMediaTypeOfPrinter(std::int32_t roll) const;
    bool isOveredRollPaperWidthMinimumLimit(std::int32_t roll) const;
    bool isEqualRollPaperMediaOfPrinter() const;
    // The roll's usable width in dots: 0 below the limit or in paper state 0.
    OSStatus getRoll(std::int32_t roll, double& paperWidth) const;
    // The width of a "QARN_RoWd" choice from its PPD code; -50 with the out
    // untouched when the option, the choice or the code is missing.
    OSStatus getDriverRollPaperWidth(CFStringRef choice, double& width) const;

    // The first stored entry of roll 1 or roll 2; none for any other roll.
    CFDictionaryRef getRollPaperInfomationDataWithRollID(std::int32_t roll) const;
    std::uint32_t getStatusReplyRollPaperWidthDotWithRollID(std::int32_t roll) const;
    std::uint16_t getStatusReplyMediaTypeIDWithRollID(std::int32_t roll) const;
    std::uint16_t getStatusReplyUserMediaNumberWithRollID(std::int32_t roll) const;
    std::uint32_t getStatusReplyMediaTQXIDWithRollID(std::int32_t roll) const;
    std::int32_t getStatusReplyPaperStateWithRollID(std::int32_t roll) const;
    std::int32_t getStatusReplyPaperPathM1WithRollID(std::int32_t roll) const;
    std::int32_t getStatusReplyPaperPathM2WithRollID(std::int32_t roll) const;
    std::int32_t getStatusReplyMediaTypeReplyWithRollID(std::int32_t roll) const;
    // "PPJudgmentInfoRollfunction"; 0 when missing.
    std::int32_t getStatusReplyJudgmentInfoRollfunction() const;
    // "QARN_PrntRoSw" as an integer; 1 when it is missing or 0.
    std::int32_t getCurrentRoll() const;

    // What the store holds.
    CFArrayRef paperInfomationDatas() const noexcept { return mPaperInfomationDatasP.get(); }
    CFDictionaryRef otherInfoDatas() const noexcept { return mOtherInfoDatasP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    // The roll entry's value of the key; none without one.
    CFTypeRef rollValue(std::int32_t roll, const char* key) const;
    // The current value of a keyword read as an integer; 0 when missing.
    std::int32_t currentInteger(const char* keyword) const;

    const CKAVULCPrinterStatusStoreDataManager* mDataManagerP;
    cf::Ref<CFArrayRef> mPaperInfomationDatasP;
    cf::Ref<CFDictionaryRef> mOtherInfoDatasP;
};
