// CKAVULCInitialize.hpp - the start handlers. Each tells the context its
// printer identifier and client kind; the converter's also record the
// requested language and ink set, leaving the data manager to be built from
// the queue's PPD on first use; the print dialog's builds it from the
// host's PPD record when it hands one over.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <PrintCore/PrintCore.h>

class CKAVULCDataManager;
class CKAVULCPMPageFormat;
class CKAVULCPMPrintSettings;

namespace opener_start {
// The print settings' key of the colour matching and its two choices that
// the colour matching option knows.
constexpr char kAPColorMatchingMode[] = "AP_ColorMatchingMode";
constexpr char kAPVendorColorMatching[] = "AP_VendorColorMatching";
constexpr char kAPApplicationColorMatching[] = "AP_ApplicationColorMatching";
constexpr char kOSColorMatchingOther[] = "0";
constexpr char kOSColorMatchingVendor[] = "1";
constexpr char kOSColorMatchingApplication[] = "2";
// The client value when the print settings hold none.
constexpr char kClientInfoNone[] = "0";
// The opened marker's choices.
constexpr char kDoneOpenerNo[] = "0";
constexpr char kDoneOpenerYes[] = "1";
// The name of a paper that is no page size of the PPD.
constexpr char kCustomPageSize[] = "Custom";
}  // namespace opener_start

// The common start of every start message.
class CKAVULCInitialize : public CKAVULCDataManagerMessageHandler {
public:
    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    // Pre-step, then the printer identifier (copied) to the system object.
    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;

    // Every option's default with the stored global settings over them and
    // the neutral client value, applied to the context's data manager. No
    // start runs it.
    OSStatus initializeDataManageSystem();
};

// 1000: the print dialog extension hands over the host's open PPD record.
class CKAVULCPDEInitialize : public CKAVULCInitialize {
public:
    using CKAVULCInitialize::CKAVULCInitialize;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;

    // A fresh data manager set up on the host's record, which stays the
    // host's: never closed, used for as long as the context keeps that data
    // manager. A failure keeps the context's earlier data manager.
    OSStatus initializeDataManagerSystemWithPPDFileType(ppd_file_s* record);
};

// 1001: the opener hands over the job's page format and print settings.
// Both are used during the call only; a NULL one leaves the start at the
// identifier and the client kind.
class CKAVULCOpenerInitialize : public CKAVULCInitialize {
public:
    using CKAVULCInitialize::CKAVULCInitialize;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;

    // The print settings' choices and the page format's paper applied to the
    // context's data manager, then its first values and ranges.
    OSStatus initializeDataManagerSystemPageFormat(PMPageFormat pageFormat, PMPrintSettings printSettings);

    // The print settings' choice for an option keyword; none gives the
    // option no entry. The page format and data manager are not read.
    cf::Ref<CFStringRef> choiceForOption(CFStringRef keyword, const CKAVULCPMPageFormat* pageFormat,
                                         const CKAVULCPMPrintSettings* printSettings,
                                         const CKAVULCDataManager* dataManager) const;
    // The print settings' string under the keyword, or none.
    static cf::Ref<CFStringRef> standardChoiceForOption(CFStringRef keyword, const CKAVULCPMPrintSettings* printSettings);
    // "1", "2" or "0" from the print settings' colour matching.
    static cf::Ref<CFStringRef> osColorMatchingChoice(const CKAVULCPMPrintSettings* printSettings);
    // The print settings' "QARNClientInfo", else "0".
    static cf::Ref<CFStringRef> clientInfoChoice(const CKAVULCPMPrintSettings* printSettings);

    // The page format's paper to the data manager's paper model; -50 when it
    // has none.
    static OSStatus setPaperSizeToPageSizeDataManager(const CKAVULCPMPageFormat* pageFormat,
                                                      CKAVULCDataManager* dataManager);
    // The display text of the PPD's page size of that name, else of its
    // default one; none without a "PageSize" option.
    static cf::Ref<CFStringRef> ppdPageSizeText(CFStringRef pageSizeName, const CKAVULCDataManager* dataManager);
    // The page format's paper name, or "Custom" when the paper model calls
    // its rectangles a custom paper. No start runs it.
    static cf::Ref<CFStringRef> ppdPageSize(const CKAVULCPMPageFormat* pageFormat, const CKAVULCDataManager* dataManager);

    static cf::Ref<CFStringRef> hasDoneOpenerChoice(const CKAVULCDataManager* dataManager);
    // "QARN_DoneOpnr" from "0" to "1"; any other value is left alone.
    static OSStatus setHasDoneOpener(CKAVULCDataManager* dataManager);
    static OSStatus setClientInfoDataValueToDataManager(const CKAVULCPMPrintSettings* printSettings,
                                                        CKAVULCDataManager* dataManager);
};

// 1002: the converter hands over a language.
class CKAVULCConverterInitialize : public CKAVULCInitialize {
public:
    using CKAVULCInitialize::CKAVULCInitialize;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};

// 1003: as 1002, with an ink set.
class CKAVULCConverterInitialize2 : public CKAVULCConverterInitialize {
public:
    using CKAVULCConverterInitialize::CKAVULCConverterInitialize;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
