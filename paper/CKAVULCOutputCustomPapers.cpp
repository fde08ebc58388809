// CKAVULCOutputCustomPapers.cpp - custom-paper choices of "QARN_OPapInfo"
// and its value after a paper change.
#include "paper/CKAVULCOutputCustomPapers.hpp"

#include "paper/CKAVULCPaperNumbers.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "ppd/CKAVULCMachinePluginChoice.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"
#include "resources/UNSString.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace output_custom_papers {
namespace {

using table_value::text;
// Offers the user's custom papers as choices of the output paper option and settles that option's
// value after a paper change. setupOutputCustomPapers rebuilds the choices from the data manager's
// dictionary, and setupOutputCustomPapersDataRange copies the custom names of a merged option into
// a range. The other two functions write the value into the data manager's store and, when the
// page is expanded, have the size data manager recompute the output paper and page rect. The
// underscore that customOutputPaperName puts after the key ties these steps together, since the
// range update knows a custom paper by that mark alone.
constexpr char16_t kCustomPaperMark = u'_';

// An underscore anywhere in the name is enough; the key and the numbers around it are not checked.
bool isCustomPaperChoice(CFStringRef name) { return cf::view(name).find(kCustomPaperMark) != std::u16string_view::npos; }

CKAVULCPPDOption* outputPaperOption(CKAVULCPPDOptionManager* options) {
    return options ? options->ppdOptionForKeyword(text(option_keywords::kQARN_OPapInfo)) : nullptr;
}

// Both pointers are tested before the write, so a missing size data manager leaves the stored
// value as it was. The value has to be stored before the recompute runs; if the recompute fails,
// the new value stays stored.
OSStatus storeAndRecompute(CKAVULCPaperSizeDataManagerOwner& dataManager, CFStringRef outputPaper,
                           CKAVULCPaperSizeDataManager* paperSizeDataManager) {
    if (!outputPaper || !paperSizeDataManager) return kParamErr;
    const OSStatus status = dataManager.setStoredDataValue(outputPaper, text(option_keywords::kQARN_OPapInfo));
    if (status != kNoErr) return status;
    return paperSizeDataManager->updateOutputPaperAndPageRectForExpandOutputPaper();
}

}  // namespace

// The old choices go before the new ones are built, so an error part way leaves the option with
// only the papers added so far. A missing option is not an error.
OSStatus setupOutputCustomPapers(CKAVULCPaperSizeDataManagerOwner& dataManager, CKAVULCPPDOptionManager* optionManager,
                                 CKAVULCAttributeAnalyzeManager* cache) {
    return statusBoundary([&] {
        CKAVULCPPDOption* option = outputPaperOption(optionManager);
        if (!option) return;
        // Choices are picked for removal by class, not by name. The ones added below are of the
        // same class, so a second run replaces them instead of adding duplicates.
        raiseIfError(option->removePPDChoices(
            [](CKAVULCPPDChoice* choice) { return cf::as<CKAVULCMachinePluginChoice*>(cf::toCF(choice)) != nullptr; }));

        cf::Ref<CFDictionaryRef> papers;
        raiseIfError(dataManager.customPaperInfoDictionary(&papers));
        // The dictionary pointers in this list are borrowed from papers, which must live until the
        // last choice is added.
        std::vector<std::pair<std::u16string, CFDictionaryRef>> byIdentifier;
        for (auto [key, value] : cf::entries(papers.get())) {
            byIdentifier.emplace_back(cf::u16(cf::as<CFStringRef>(key)), cf::as<CFDictionaryRef>(value));
        }
        // A CFDictionary has no defined order, and the keys below are given by position, so
        // sorting keeps them repeatable. Identifiers compare as text: "10" comes before "9".
        std::stable_sort(byIdentifier.begin(), byIdentifier.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        auto empty = cf::string(std::u16string_view{});
        std::int64_t key = paper_numbers::kFirstCustomPaperKey;
        for (const auto& [identifier, entry] : byIdentifier) {
            // The key is the paper's place in the sorted list, not its identifier: the first gets
            // 10000, the third 10002. Removing the first paper therefore renames the ones after
            // it.
            auto choiceName = paper_numbers::customOutputPaperName(UNSString::stringWithSInt64(key++).get(), entry);
            auto paperName = cf::get<CFStringRef>(entry, text(custom_paper_key::kName));
            auto attribute = CKAVULCPPDAttribute::initWithPPDAttributeName(empty.get(), choiceName.get(),
                                                                          paperName ? paperName : empty.get(),
                                                                          empty.get(), cache);
            auto choice = attribute ? CKAVULCMachinePluginChoice::initWithAttribute(attribute.get()) : nullptr;
            // One paper that gives no choice ends the whole rebuild with an error; it is not
            // skipped.
            if (!choice) raiseStatus(kParamErr);
            raiseIfError(option->addPPDChoice(choice.get()));
        }
    });
}

OSStatus setupOutputCustomPapersDataRange(CKAVULCPaperSourceDataRange* range, CKAVULCPPDOptionManager* mergedOptions) {
    return statusBoundary([&] {
        if (!range) return;
        // The names are collected before any is removed, so the range is not changed while it is
        // being walked. Retaining them keeps each string alive once the range lets go of it.
        std::vector<cf::Ref<CFStringRef>> customEntries;
        for (CFTypeRef item : cf::items(range->allDataRange())) {
            auto choice = cf::as<CFStringRef>(item);
            if (choice && isCustomPaperChoice(choice)) customEntries.push_back(cf::retain(choice));
        }
        for (const auto& choice : customEntries) raiseIfError(range->removeFromAllDataRange(choice.get()));
        // By now the old custom entries are gone, so without this option the range ends up with
        // none.
        CKAVULCPPDOption* option = outputPaperOption(mergedOptions);
        if (!option) return;
        for (const auto& choice : option->choices()) {
            if (isCustomPaperChoice(choice->choice())) raiseIfError(range->addToAllDataRange(choice->choice()));
        }
    });
}

OSStatus setupOutputPaperDataValue(CKAVULCPaperSizeDataManagerOwner& dataManager, CFStringRef outputPaper,
                                   bool& isUpdateOutputPaperSizeOnSetPaperSize,
                                   CKAVULCPaperSizeDataManager* paperSizeDataManager) {
    auto expandPage = dataManager.dataValueForKeyword(text(option_keywords::kQARN_ExpaPage));
    auto expandPurpose = dataManager.dataValueForKeyword(text(option_keywords::kQARN_ExpaPurp));
    // With ExpaPage "0", or with ExpaPage set and ExpaPurp other than "2", the given paper is
    // stored as it is and no recompute follows. ExpaPage "1" with ExpaPurp "2" goes on to the flag
    // test below.
    if (cf::equal(expandPage.get(), u"0") || (expandPage && !cf::equal(expandPurpose.get(), u"2"))) {
        if (!outputPaper) return kParamErr;
        const OSStatus status = dataManager.setStoredDataValue(outputPaper, text(option_keywords::kQARN_OPapInfo));
        if (status != kNoErr) return status;
        isUpdateOutputPaperSizeOnSetPaperSize = false;
        return kNoErr;
    }
    // With the flag clear the given output paper is ignored, so a null one still answers success
    // here.
    if (!isUpdateOutputPaperSizeOnSetPaperSize) return kNoErr;
    // The flag stays set until the output paper was recomputed.
    const OSStatus status = storeAndRecompute(dataManager, outputPaper, paperSizeDataManager);
    if (status != kNoErr) return status;
    isUpdateOutputPaperSizeOnSetPaperSize = false;
    return kNoErr;
}

OSStatus setupOutputPaperDataValueWithBeforeOutputPaper(CKAVULCPaperSizeDataManagerOwner& dataManager,
                                                        CFStringRef beforeOutputPaper, CFStringRef paperName,
                                                        CFStringRef paperSize,
                                                        CKAVULCPaperSizeDataManager* paperSizeDataManager) {
    // Acts only for ExpaPage "1" with ExpaPurp "2", and only when the previous output paper no
    // longer fits the range. In the other cases it answers success and leaves the stored value
    // alone.
    return statusBoundary([&]() -> OSStatus {
        auto expandPage = dataManager.dataValueForKeyword(text(option_keywords::kQARN_ExpaPage));
        auto expandPurpose = dataManager.dataValueForKeyword(text(option_keywords::kQARN_ExpaPurp));
        if (!beforeOutputPaper || !expandPage || !expandPurpose) return kNoErr;
        if (!cf::equal(expandPage.get(), u"1") || !cf::equal(expandPurpose.get(), u"2")) return kNoErr;
        CKAVULCPaperSourceDataRange* range = dataManager.nsDataRangeForKeyword(text(option_keywords::kQARN_OPapInfo));
        if (!range) return kNoErr;
        // A custom paper's name carries its key and its measurements, so editing the paper can
        // make the previous name invalid. The replacement is then looked up by the paper's
        // readable name.
        if (cf::equal(paperSize, cf::view(text(option_keywords::kCustom)))) {
            if (range->isAvailableDataValue(beforeOutputPaper)) return kNoErr;
            CKAVULCPPDOption* option = outputPaperOption(dataManager.ppdOptionManager());
            if (!option || !paperName) return kNoErr;
            for (const auto& choice : option->choices()) {
                // The first match wins when two papers share a name. Without a match the stored
                // value stays and the answer is success.
                if (cf::equal(choice->humanReadableText(), paperName)) {
                    return storeAndRecompute(dataManager, choice->choice(), paperSizeDataManager);
                }
            }
            return kNoErr;
        }
        if (range->isCanSetDataValue(beforeOutputPaper)) return kNoErr;
        auto size = dataManager.storedDataValueForKeyword(text(option_keywords::kQARN_Size));
        // An ordinary paper falls back to the stored paper size as its output paper. If no size is
        // stored, storeAndRecompute answers kParamErr.
        return storeAndRecompute(dataManager, size.get(), paperSizeDataManager);
    });
}

}  // namespace output_custom_papers
