// CKAVULCPrintRollSwitchDecisioner.hpp - the roll switch decision of a
// two-roll printer: roll 1, roll 2 or automatic, from the roll data the
// printer reports and the current paper path, media, paper and rotation.
#pragma once

#include "paper/CKAVULCPaperDecisionDataManager.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULCPaperSizeStandardization;

// Keys of the roll data.
namespace roll_data_key {
inline constexpr char kActiveRoll[] = "ActiveRoll";
inline constexpr char kPPJudgmentInfoMedia[] = "PPJudgmentInfoMedia";
inline constexpr char kPPJudgmentInfoRemain[] = "PPJudgmentInfoRemain";
inline constexpr char kPPJudgmentInfoRollSwitch[] = "PPJudgmentInfoRollSwitch";
inline constexpr char kPPJudgmentInfoRollfunction[] = "PPJudgmentInfoRollfunction";
inline constexpr char kPPJudgmentInfoWidth[] = "PPJudgmentInfoWidth";
inline constexpr char kPaperWidthSensor[] = "PaperWidthSensor";
inline constexpr char kRoll1MediaID[] = "Roll1MediaID";
inline constexpr char kRoll1PaperRemain[] = "Roll1PaperRemain";
inline constexpr char kRoll1Width[] = "Roll1Width";
inline constexpr char kRoll2MediaID[] = "Roll2MediaID";
inline constexpr char kRoll2PaperRemain[] = "Roll2PaperRemain";
inline constexpr char kRoll2Width[] = "Roll2Width";
}  // namespace roll_data_key

class CKAVULCPrintRollSwitchDecisioner : public cf::Object {
public:
    // The switch values.
    static constexpr std::int32_t kRollSwitchAutomatic = 0;
    static constexpr std::int32_t kRollSwitchRoll1 = 1;
    static constexpr std::int32_t kRollSwitchRoll2 = 2;
    // A roll this much narrower than the paper still takes it, in points.
    static constexpr double kRollWidthSlack = 2.835;
    // Roll widths and remains come in 1/360 inch.
    static constexpr double kRollUnitsPerInch = 360.0;
    static constexpr double kPointsPerInch = 72.0;

    static CFTypeID typeID();

    CKAVULCPrintRollSwitchDecisioner();
    ~CKAVULCPrintRollSwitchDecisioner() override;

    // Keeps the data manager (not owned); always 0.
    OSStatus setupPrintRollSwitchDecisioner(CKAVULCPaperDecisionDataManager* dataManager);
    // Keeps a copy of the roll data (none stays none) and decides.
    OSStatus setPrinterStatusDataInfo(CFDictionaryRef rollData);
    // The decision; -50 without a data manager.
    OSStatus updatePrintSettingData();

    bool isPrintRollPaperWidthSensorOn() const noexcept { return mIsPrintRollPaperWidthSensorOn; }
    bool isSupportStatusInfo() const noexcept { return mIsSupportStatusInfo; }
    std::int32_t printRollSwitch() const noexcept { return mPrintRollSwitch; }
    // The chosen roll's width in points; 0.0 without roll data or for a
    // switch other than 0, 1 and 2.
    double printRollPaperWidth() const;
    // "1", "2", or "0" for any other switch.
    cf::Ref<CFStringRef> printRollSwitchValueString() const;

    // The rules of the decision.
    OSStatus updatePrintRollSwitchWithMedia();
    OSStatus updatePrintRollSwitchWithRollWidth();
    OSStatus updatePrintRollSwitchWithOptimalMargin(double roll1Width, double roll2Width,
                                                    const CKAVULCPaperSizeStandardization* paperSize, bool canRotate);
    static double calcMarginAreaRollWidth(double rollWidth, double paperWidth, double paperLength, bool isRotate);
    OSStatus updatePrintRollSwitchWithJustRoll1(double roll1Width, double roll2Width,
                                                const CKAVULCPaperSizeStandardization* paperSize, bool canRotate);
    OSStatus updatePrintRollSwitchWithPaperRemain(const CKAVULCPaperSizeStandardization* paperSize, bool isNeedsRotate);

    // Roll data readings: an absent key or a value of another kind reads 0.
    std::int32_t rollDataInteger(const char* key) const;
    // In points.
    double rollDataLength(const char* key) const;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    CKAVULCPaperDecisionDataManager* mDataManagerP = nullptr;  // not owned
    cf::Ref<CFDictionaryRef> mPrinterStatusRollPaperInfoP;
    std::int32_t mPrintRollSwitch = kRollSwitchAutomatic;
    bool mIsPrintRollPaperWidthSensorOn = false;
    bool mIsSupportStatusInfo = false;
};
