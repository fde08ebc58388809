// CKAVULCOpenerInitialize.cpp - the opener's start: the job's print settings
// become the options' choices and its page format the paper, then the first
// values and ranges are computed and the job is marked as opened.
#include "interface/CKAVULCInitialize.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "interface/CKAVULCDataManagerSystem.hpp"
#include "interface/CKAVULCInitializeMessages.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "ppd/CKAVULCPPDChoice.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCPMPageFormat.hpp"
#include "resources/CKAVULCPMPaper.hpp"
#include "resources/CKAVULCPMPrintSettings.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

using table_value::text;

namespace {

// The data manager's own client kind, and its value under "QARNClientInfo".
OSStatus setDataManagerClientInfo(CKAVULCDataManager& dataManager, std::int32_t clientInfo) {
    // The value is updated only once the new kind has been accepted, so a failed first step
    // returns with the value left as it was.
    OSStatus status = dataManager.setClientInfo(clientInfo);
    if (status != kNoErr) return status;
    return dataManager.updateClientInfoDataValue();
}

// The paper's name and both rectangles of the page format.
struct PageFormatPaper {
    cf::Ref<CFStringRef> name;
    PMRect paperRect{};
    PMRect pageRect{};
};

// Every failing read raises instead of returning a status, so a caller has to be inside a
// statusBoundary. In exchange the caller gets either a complete paper or nothing, never a name
// without its rectangles.
PageFormatPaper pageFormatPaper(const CKAVULCPMPageFormat& pageFormat) {
    PageFormatPaper paper;
    cf::Ref<CKAVULCPMPaper*> pmPaper;
    raiseIfError(pageFormat.pmPaper(pmPaper));
    // The name is held by its own reference in the result, so it outlives pmPaper, which is
    // released on return.
    raiseIfError(pmPaper->paperID(paper.name));
    raiseIfError(pageFormat.unadjustedPageRect(paper.pageRect));
    raiseIfError(pageFormat.unadjustedPaperRect(paper.paperRect));
    return paper;
}

}  // namespace

// The parent's operation comes first and its failure ends the start before the client kind is
// touched. The kind is then set on the context before the data manager is asked for. If either the
// page format or the print settings is null, the settings step is skipped and the start still
// succeeds.
OSStatus CKAVULCOpenerInitialize::onOperation() {
    return statusBoundary([&] {
        raiseIfError(CKAVULCInitialize::onOperation());
        raiseIfError(system()->setClientInfo(kCKAVULCClientInfoOpener));
        const CKAVULCOpenerInitializeMessage& start = message<CKAVULCOpenerInitializeMessage>();
        if (start.pageFormat && start.printSettings) {
            raiseIfError(initializeDataManagerSystemPageFormat(start.pageFormat, start.printSettings));
        }
    });
}

std::uint32_t CKAVULCOpenerInitialize::dataStructureSize() const {
    return CKAVULCStartStructureSize(CKAVULCInitializeFields::kOpener);
}

// initializeDataManagerSystemPageFormat - after a failure the data manager's
// client kind is the opener's again, whatever step failed.
OSStatus CKAVULCOpenerInitialize::initializeDataManagerSystemPageFormat(PMPageFormat pageFormat,
                                                                          PMPrintSettings printSettings) {
    // Declared outside the boundary so that the clean-up after it can see how far the work got:
    // null means there is no data manager to restore.
    CKAVULCDataManager* dataManager = nullptr;
    const OSStatus status = statusBoundary([&] {
        auto pageFormatWrapper = cf::make<CKAVULCPMPageFormat>();
        auto printSettingsWrapper = cf::make<CKAVULCPMPrintSettings>();
        dataManager = system()->dataManager();
        pageFormatWrapper->attach(pageFormat, true);
        printSettingsWrapper->attach(printSettings, true);
        if (!dataManager) raiseStatus(kParamErr);

        // Choices are gathered here first and handed over in one call after the loop. Without an
        // option manager the dictionary is handed over empty.
        cf::Ref<CFMutableDictionaryRef> values = cf::mutableDictionary();
        if (!values) raiseStatus(kParamErr);
        if (CKAVULCPPDOptionManager* options = dataManager->ppdOptionManager()) {
            for (const cf::Ref<CKAVULCPPDOption*>& option : options->sortedPPDOptions()) {
                CFStringRef keyword = option->keyword();
                cf::Ref<CFStringRef> choice =
                    choiceForOption(keyword, pageFormatWrapper.get(), printSettingsWrapper.get(), dataManager);
                // An option without a keyword or a choice gets no entry, which also keeps null out
                // of the dictionary.
                if (keyword && choice) CFDictionarySetValue(values.get(), keyword, choice.get());
            }
        }
        raiseIfError(dataManager->setDataValues(values.get()));
        // The paper is set while the kind is neutral, and the opener's kind is back before the
        // first values and ranges are computed. Each switch also rewrites the value under
        // QARNClientInfo, so whatever the loop gathered for that keyword does not last.
        raiseIfError(setDataManagerClientInfo(*dataManager, kCKAVULCClientInfoNeutral));
        raiseIfError(setPaperSizeToPageSizeDataManager(pageFormatWrapper.get(), dataManager));
        raiseIfError(setDataManagerClientInfo(*dataManager, kCKAVULCClientInfoOpener));
        raiseIfError(dataManager->initializeDataValuesAndDataRanges());
        raiseIfError(setHasDoneOpener(dataManager));
        // Has to stay behind both kind switches: they write the same keyword, and an earlier call
        // would have the job's own value overwritten.
        raiseIfError(setClientInfoDataValueToDataManager(printSettingsWrapper.get(), dataManager));
    });
    // The result of the restore is dropped so that the caller sees the status of the step that
    // failed first.
    if (status != kNoErr && dataManager) (void)setDataManagerClientInfo(*dataManager, kCKAVULCClientInfoOpener);
    return status;
}

// Two keywords have rules of their own; any other is looked up in the print settings under the
// option's own keyword. The page format and the data manager have no part in the choice.
cf::Ref<CFStringRef> CKAVULCOpenerInitialize::choiceForOption(CFStringRef keyword, const CKAVULCPMPageFormat*,
                                                              const CKAVULCPMPrintSettings* printSettings,
                                                              const CKAVULCDataManager*) const {
    if (cf::equal(keyword, option_keywords::kQARN_OSColMat)) return osColorMatchingChoice(printSettings);
    if (cf::equal(keyword, option_keywords::kQARNClientInfo)) return clientInfoChoice(printSettings);
    return standardChoiceForOption(keyword, printSettings);
}

// standardChoiceForOption - a missing key, a value of another kind and a
// failing look-up all give none.
cf::Ref<CFStringRef> CKAVULCOpenerInitialize::standardChoiceForOption(CFStringRef keyword,
                                                                      const CKAVULCPMPrintSettings* printSettings) {
    cf::Ref<CFStringRef> choice;
    if (!keyword || !printSettings) return nullptr;
    // The inner boundary turns a raised error into a status, so one unreadable key costs only its
    // own option and does not end the caller's loop.
    if (statusBoundary([&] { return printSettings->choiceForKey(keyword, choice); }) != kNoErr) return nullptr;
    return choice;
}

cf::Ref<CFStringRef> CKAVULCOpenerInitialize::osColorMatchingChoice(const CKAVULCPMPrintSettings* printSettings) {
    cf::Ref<CFStringRef> mode = standardChoiceForOption(text(opener_start::kAPColorMatchingMode), printSettings);
    // Stands unless one of the two known modes matches, so a job without the mode key, or with an
    // unknown mode, gets this choice.
    const char* choice = opener_start::kOSColorMatchingOther;
    if (cf::equal(mode.get(), opener_start::kAPVendorColorMatching)) choice = opener_start::kOSColorMatchingVendor;
    if (cf::equal(mode.get(), opener_start::kAPApplicationColorMatching)) {
        choice = opener_start::kOSColorMatchingApplication;
    }
    return cf::retain(text(choice));
}

// Used both for the option's entry in the loop and for the final write, so the two agree on the
// fallback when the job carries no client info.
cf::Ref<CFStringRef> CKAVULCOpenerInitialize::clientInfoChoice(const CKAVULCPMPrintSettings* printSettings) {
    cf::Ref<CFStringRef> choice = standardChoiceForOption(text(option_keywords::kQARNClientInfo), printSettings);
    return choice ? choice : cf::retain(text(opener_start::kClientInfoNone));
}

// setPaperSizeToPageSizeDataManager - the opener is no converter: the paper
// is neither stored directly nor given its default paper source.
OSStatus CKAVULCOpenerInitialize::setPaperSizeToPageSizeDataManager(const CKAVULCPMPageFormat* pageFormat,
                                                                    CKAVULCDataManager* dataManager) {
    return statusBoundary([&] {
        CKAVULCPaperSizeDataManager* paperModel = dataManager ? dataManager->paperSizeDataManager() : nullptr;
        if (!paperModel || !pageFormat) raiseStatus(kParamErr);
        const PageFormatPaper paper = pageFormatPaper(*pageFormat);
        // The readable text travels beside the paper's own name and does not replace it; it may be
        // none.
        cf::Ref<CFStringRef> paperName = ppdPageSizeText(paper.name.get(), dataManager);
        raiseIfError(paperModel->setPaperRect(paper.paperRect, paper.pageRect, paper.name.get(), false, false,
                                              paperName.get()));
    });
}

// A name the PPD knows gives that choice's readable text. A null or unknown name falls back to the
// default choice of the page size option, and none is left only when the option or its default
// choice is missing.
cf::Ref<CFStringRef> CKAVULCOpenerInitialize::ppdPageSizeText(CFStringRef pageSizeName,
                                                              const CKAVULCDataManager* dataManager) {
    CKAVULCPPDOptionManager* options = dataManager ? dataManager->ppdOptionManager() : nullptr;
    CKAVULCPPDOption* pageSize = options ? options->ppdOptionForKeyword(text(option_keywords::kPageSize)) : nullptr;
    if (!pageSize) return nullptr;
    CKAVULCPPDChoice* choice = pageSizeName ? pageSize->ppdChoiceForChoice(pageSizeName) : nullptr;
    if (!choice) choice = pageSize->ppdChoiceForChoice(pageSize->defaultChoice());
    return choice ? cf::retain(choice->humanReadableText()) : nullptr;
}

// Any failure, a null argument included, gives none, because the status is dropped. Paper that the
// paper model judges custom, from both rectangles and the name, gets the fixed custom name instead
// of its own.
cf::Ref<CFStringRef> CKAVULCOpenerInitialize::ppdPageSize(const CKAVULCPMPageFormat* pageFormat,
                                                          const CKAVULCDataManager* dataManager) {
    cf::Ref<CFStringRef> name;
    (void)statusBoundary([&] {
        CKAVULCPaperSizeDataManager* paperModel = dataManager ? dataManager->paperSizeDataManager() : nullptr;
        if (!paperModel || !pageFormat) raiseStatus(kParamErr);
        PageFormatPaper paper = pageFormatPaper(*pageFormat);
        const bool isCustom = paperModel->isCustomPaper(paper.paperRect, paper.pageRect, paper.name.get());
        name = isCustom ? cf::retain(text(opener_start::kCustomPageSize)) : std::move(paper.name);
    });
    return name;
}

cf::Ref<CFStringRef> CKAVULCOpenerInitialize::hasDoneOpenerChoice(const CKAVULCDataManager* dataManager) {
    return dataManager ? dataManager->dataValueForKeyword(text(option_keywords::kQARN_DoneOpnr)) : nullptr;
}

// Only a stored "no" is turned into "yes"; a missing value or any other one is left alone and
// counts as success. A null data manager reads as a missing value, so it returns here before the
// pointer is used.
OSStatus CKAVULCOpenerInitialize::setHasDoneOpener(CKAVULCDataManager* dataManager) {
    if (!cf::equal(hasDoneOpenerChoice(dataManager).get(), opener_start::kDoneOpenerNo)) return kNoErr;
    return dataManager->setDataValue(text(opener_start::kDoneOpenerYes), text(option_keywords::kQARN_DoneOpnr));
}

// setClientInfoDataValueToDataManager - the value only: the data manager's
// own client kind stays the opener's.
OSStatus CKAVULCOpenerInitialize::setClientInfoDataValueToDataManager(const CKAVULCPMPrintSettings* printSettings,
                                                                      CKAVULCDataManager* dataManager) {
    if (!dataManager) return kParamErr;
    // Null print settings are allowed and write the fallback choice.
    return dataManager->setDataValue(clientInfoChoice(printSettings).get(), text(option_keywords::kQARNClientInfo));
}
