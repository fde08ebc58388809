// CKAVULCDataManagerUpdate.cpp - how a client's choice enters the current
// values, and the update loop that then recomputes every range and
// re-resolves every value that left its range, pass after pass, until a pass
// applies nothing; then the values derived from the settled state.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataKeywordManager.hpp"
#include "engine/CKAVULCDataManagerCommonInfo.hpp"
#include "engine/CKAVULCDataManagerRuleManagers.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "engine/CKAVULCSystemDataConditionManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"
#include "paper/CKAVULCPaperSizeParameter.hpp"
#include "paper/CKAVULCUserMediaCoordinator.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCClientInfo.hpp"
#include "resources/CKAVULCGlobalSetting.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCLeadingInteger.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"

#include <algorithm>
#include <limits>
#include <string>

using table_value::text;

namespace {

// The print dialog extension versions that run the keyword-directed update.
constexpr std::int32_t kKeywordDirectedPDEVersions[] = {2, 12};

// "QARN_ExpaPage": plain printing; "QARN_ExpaPurp" with its layouts.
constexpr char kPlainPrinting[] = "0";
constexpr char kExpandedPrinting[] = "1";
constexpr char kExpandPurposeRollPaperSize[] = "0";
constexpr char kExpandPurposeRatio[] = "1";
constexpr char kExpandPurposeOutputPaper[] = "2";
// "QARN_IsMedAut": the paper settings come from the reported papers.
constexpr char kMediaAutomatic[] = "1";

// The keywords whose change lays the expanded paper out anew.
constexpr const char* kExpandLayoutKeywords[] = {
    option_keywords::kQARN_OPapInfo, option_keywords::kQARN_ExpaPurp, option_keywords::kPageSize,
    option_keywords::kQARN_ESizePer, option_keywords::kQARN_RFitSide, option_keywords::kQARN_RoWd,
    option_keywords::kQARN_OutSizSt,
};

bool is(CFStringRef value, const char* constant) noexcept { return cf::equal(value, text(constant)); }

// keyword + "_" + choice, the form of the forced lists' entries.
bool isListed(CFArrayRef list, CFStringRef keyword, CFStringRef choice) {
    // With keyword A and choice "1" the entry looked for is "A_1". A missing part or an empty list
    // means not listed, and no string is built then.
    if (!keyword || !choice || !cf::count(list)) return false;
    std::u16string entry(cf::view(keyword));
    entry += u'_';
    entry += cf::view(choice);
    auto joined = cf::string(std::u16string_view(entry));
    if (!joined) raiseStatus(kParamErr);
    return cf::containsString(list, joined.get());
}

std::int64_t leadingInteger(CFStringRef value) {
    return CKAVULCLeadingInteger(cf::view(value), CKAVULCLeadingBlanks::whiteSpace,
                                 std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

// "QARN_" + size code + "_" + paper-source code.
cf::Ref<CFStringRef> driverPaperName(CFStringRef sizeCode, CFStringRef paperSourceCode) {
    // Size code S and source code 7 give "QARN_S_7". The search for a page size by its source in
    // setDataValueInternal relies on the source code being last.
    std::u16string name(CKAVULCPaperSizeDataManager::kDriverPaperNamePrefix);
    name += cf::view(sizeCode);
    name += u'_';
    name += cf::view(paperSourceCode);
    auto made = cf::string(std::u16string_view(name));
    if (!made) raiseStatus(kParamErr);
    return made;
}

// A copy of the sorted options: a pass may not change the list it walks.
CKAVULCPPDOptionManager::OptionList sortedOptions(CKAVULCPPDOptionManager* manager) {
    // Returned by value, and empty without a manager, so the loops over it then do nothing.
    return manager ? manager->sortedPPDOptions() : CKAVULCPPDOptionManager::OptionList{};
}

}  // namespace

// ---- public operations ------------------------------------------------------

// setDataValue:forKeyword: - a choice that the range neither offers nor
// allows as any value is ignored; the interface stage and the original
// paper source run either way.
OSStatus CKAVULCDataManager::setDataValue(CFStringRef choice, CFStringRef keyword) {
    // The previous values are recorded before the choice is stored; afterwards they would already
    // hold the new state. A null keyword counts as ignored, yet the steps around it still run.
    return statusBoundary([&] {
        CKAVULCDataRange* range = nsDataRangeForKeyword(keyword);
        raiseIfError(resetPresetDataKeywordManager());
        raiseIfError(updatePreviousDataValueManager());
        raiseIfError(updatePreviousPPDOptionValue(choice, keyword));
        // A keyword without a range, or with nothing in its full range, takes the choice
        // unchecked. If the full range has entries, the choice must be settable or the range must
        // accept free values.
        const bool ignored = !keyword || (range && cf::count(range->allDataRange()) > 0 &&
                                          !range->isCanSetDataValue(choice) && !range->isCanSetAnyValue());
        if (!ignored) raiseIfError(setDataValueInternal(choice, keyword));
        raiseIfError(updateUICurrenValueFixedDataRanges());
        raiseIfError(updateOriginalPaperSourceData());
    });
}

// setDataValues: - a batch for another ink set is answered with the
// defaults; otherwise the user media coordinator may adjust it first.
OSStatus CKAVULCDataManager::setDataValues(CFDictionaryRef values) {
    return statusBoundary([&] {
        CFTypeRef inkSetNumberValue =
            values ? CFDictionaryGetValue(values, text(option_keywords::kQARN_ISNm)) : nullptr;
        raiseIfError(resetPresetDataKeywordManager());
        raiseIfError(updatePreviousDataValueManager());
        // Settles values and ranges before the batch is looked at, because setDataValuesInternal
        // judges its entries against the current ranges. It follows the recording of the previous
        // values, so that record shows the state before this call.
        raiseIfError(runUpdate(nullptr, nullptr));
        // A value that is no string never equals the context's ink set.
        auto contextInkSet = inkSetNumber();
        // A batch without an ink set number is taken as it is. If the context has "2", a batch
        // with the string "2" is applied, while one with "3", or with a number object, is replaced
        // as a whole by the defaults.
        if (inkSetNumberValue && !(cf::is<CFStringRef>(inkSetNumberValue) &&
                                   cf::equal(static_cast<CFStringRef>(inkSetNumberValue), contextInkSet.get()))) {
            cf::Ref<CFMutableDictionaryRef> defaults;
            raiseIfError(defaultDataDictionary(defaults));
            raiseIfError(setDataValuesInternal(defaults.get()));
        } else {
            // Made on the first batch that needs it and kept. The set-up may leave it null, hence
            // the second test before the call.
            if (!mUserMediaCoordinator) raiseIfError(setupUserMediaCoordinator());
            // The coordinator receives this reference, and what it refers to afterwards is
            // applied, not the dictionary that was handed in. A null dictionary makes
            // setDataValuesInternal return without applying anything.
            cf::Ref<CFDictionaryRef> batch = cf::retain(values);
            // The coordinator's status is not looked at: it only adjusts.
            if (mUserMediaCoordinator) (void)mUserMediaCoordinator->setDataValues(batch);
            raiseIfError(setDataValuesInternal(batch.get()));
        }
        raiseIfError(updateUICurrenValueFixedDataRanges());
        raiseIfError(updateOriginalPaperSourceData());
    });
}

// initializeDataValuesAndDataRanges - the preset keyword set stays as it is.
OSStatus CKAVULCDataManager::initializeDataValuesAndDataRanges() {
    // The same frame as setDataValue without a choice: the previous values are recorded first,
    // then one undirected update settles the state.
    return statusBoundary([&] {
        raiseIfError(updatePreviousDataValueManager());
        raiseIfError(runUpdate(nullptr, nullptr));
        raiseIfError(updateUICurrenValueFixedDataRanges());
        raiseIfError(updateOriginalPaperSourceData());
    });
}

// ---- applying choices ---------------------------------------------------------

// setDataValuesInternal: - in PPD option order; every accepted entry runs its
// own update, so later entries see what earlier ones produced.
OSStatus CKAVULCDataManager::setDataValuesInternal(CFDictionaryRef values) {
    return statusBoundary([&] {
        if (!values) return;
        CFArrayRef forceEnabled = mDataManagerCommonInfoP ? mDataManagerCommonInfoP->forceEnabledDataValue() : nullptr;
        // The walk follows the options, not the dictionary, so an entry whose keyword is no PPD
        // option is not applied.
        for (const auto& option : sortedOptions(mPPDOptionManagerP.get())) {
            CFStringRef keyword = option->keyword();
            // Held in a reference of its own, since the output-paper step takes that reference;
            // the tests and calls after it use the choice as it then stands.
            auto choice = cf::retain(cf::get<CFStringRef>(values, keyword));
            if (!keyword || !choice) continue;
            CKAVULCDataRange* range = nsDataRangeForKeyword(keyword);
            // Both variants must come before the acceptance test, which is meant to see their
            // effect on the choice and on the range.
            if (mClientInfo == kCKAVULCClientInfoConverter) {
                raiseIfError(appendOutputPaperInfoDataRange(choice, keyword));
            } else {
                raiseIfError(replacedOutputPaperInfoDataValue(choice, keyword));
            }
            // Fetched again so that the test uses the range as the output-paper step left it.
            range = nsDataRangeForKeyword(keyword);
            raiseIfError(updatePreviousPPDOptionValue(choice.get(), keyword));
            // An entry passes without a range, with nothing in the full range, when it is
            // settable, when free values are allowed, or when it is force-enabled. For an empty
            // current range being available is enough, so a choice can get in although nothing is
            // selectable at the moment. A refused entry is skipped and the rest of the batch goes
            // on.
            const bool accepted = !range || cf::count(range->allDataRange()) == 0 ||
                                  (range->isEmptyRange() && range->isAvailableDataValue(choice.get())) ||
                                  range->isCanSetDataValue(choice.get()) || range->isCanSetAnyValue() ||
                                  isListed(forceEnabled, keyword, choice.get());
            if (!accepted) continue;
            // The print dialog takes global options from the global setting.
            if (mClientInfo == kCKAVULCClientInfoPDE && mGlobalSettingP && mGlobalSettingP->isAvailableGlobalSettingOption(keyword))
                continue;
            // A preset keyword's choice is stored directly, without the translation and the link
            // rules of setDataValueInternal, and the update that follows is not tied to a keyword.
            // An unchanged choice is skipped, which saves a complete update run.
            if (mPresetDataKeywordManagerP && mPresetDataKeywordManagerP->isAvailableDataKeyword(keyword)) {
                auto current = dataValueForKeyword(keyword);
                if (cf::equal(current.get(), choice.get())) continue;
                raiseIfError(setDataValueToDataManager(choice.get(), keyword));
                raiseIfError(runUpdate(nullptr, nullptr));
            } else {
                raiseIfError(setDataValueInternal(choice.get(), keyword));
            }
        }
    });
}

// setDataValueInternal:forKeyword: - the opener and the converter set size
// and paper source through the page size; the paper follows the page size.
OSStatus CKAVULCDataManager::setDataValueInternal(CFStringRef choice, CFStringRef keyword) {
    // Runs in a fixed order: translate the pair, prepare the paper, settle the zoom, store the
    // value with its links, then update. The later steps use the local value and key, not the
    // parameters, because the translation may have changed both.
    return statusBoundary([&] {
        cf::Ref<CFStringRef> value = cf::retain(choice);
        cf::Ref<CFStringRef> key = cf::retain(keyword);
        CKAVULCPaperSizeDataManager* paper = mPaperSizeDataManagerP.get();
        // Without a paper manager both name conversions return the name unchanged.
        auto osName = [&](CFStringRef driverName) {
            return paper ? paper->osPaperNameFromQARNPaperName(driverName) : cf::retain(driverName);
        };
        auto driverName = [&](CFStringRef osPaperName) {
            return paper ? paper->qarnPaperNameFromOSPapername(osPaperName) : cf::retain(osPaperName);
        };
        const bool throughPageSize = mClientInfo == kCKAVULCClientInfoOpener || mClientInfo == kCKAVULCClientInfoConverter;
        // The chosen size is joined with the current paper source. Size S with source 7 becomes
        // the system's name for "QARN_S_7", and from here on the change is handled as one of the
        // page size.
        if (throughPageSize && is(keyword, option_keywords::kQARN_Size)) {
            auto source = dataValueForKeyword(text(option_keywords::kQARN_PSrc));
            value = osName(driverPaperName(choice, source.get()).get());
            key = cf::retain(text(option_keywords::kPageSize));
        } else if (throughPageSize && is(keyword, option_keywords::kQARN_PSrc)) {
            auto size = dataValueForKeyword(text(option_keywords::kQARN_Size));
            // The converter with a custom size keeps the paper source as the key, so the page size
            // is not replaced by a named paper.
            const bool customConverter = mClientInfo == kCKAVULCClientInfoConverter && is(size.get(), paper_size_key::kCustomPaperSizeID);
            if (!customConverter) {
                CFStringRef pageSize = text(option_keywords::kPageSize);
                CKAVULCDataRange* pageSizeRange = nsDataRangeForKeyword(pageSize);
                auto defaultSize = defaultValueForKeyword(text(option_keywords::kQARN_Size));
                cf::Ref<CFStringRef> taken;
                // The current size is tried with the new source first, so the user's size is kept
                // where the page size range has it. The default size is the second attempt.
                for (CFStringRef sizeCode : {size.get(), defaultSize.get()}) {
                    auto name = osName(driverPaperName(sizeCode, choice).get());
                    if (pageSizeRange && pageSizeRange->isAvailableDataValue(name.get())) {
                        taken = std::move(name);
                        break;
                    }
                }
                // If neither fits, the first selectable page size with the wanted source is taken,
                // whatever its size. The underscore belongs to the suffix: for source 7,
                // "QARN_S_7" matches and "QARN_S_17" does not.
                if (!taken) {
                    std::u16string suffix(u"_");
                    suffix += cf::view(choice);
                    auto selectable = dataRangeForKeyword(pageSize);
                    for (CFTypeRef item : cf::items(selectable.get())) {
                        auto name = driverName(cf::as<CFStringRef>(item));
                        std::u16string_view units = cf::view(name.get());
                        if (units.starts_with(CKAVULCPaperSizeDataManager::kDriverPaperNamePrefix) &&
                            units.ends_with(suffix)) {
                            taken = cf::retain(cf::as<CFStringRef>(item));
                            break;
                        }
                    }
                }
                // With no paper for this source, the page size falls back to the custom entry.
                value = taken ? std::move(taken) : cf::retain(text(option_keywords::kCustom));
                key = cf::retain(pageSize);
            }
        }
        // Tests the translated key, so a size or source choice of the opener or converter gets
        // here too. The paper is set before the value is stored and the update runs, as the passes
        // work with the paper manager's state. The custom entry does not set a paper.
        if (is(key.get(), option_keywords::kPageSize) && !is(value.get(), option_keywords::kCustom) && paper) {
            raiseIfError(paper->setPaperAndPageRectForPageSize(value.get()));
        }
        // The flag works once: it is cleared here, and the next zoom choice is taken as handed in.
        if (is(key.get(), option_keywords::kQARN_ESizePer) && mIsUpdatedZoomPercentage) {
            // A paper change has rescaled the zoom: the handed value gives way.
            value = cf::retain(mDataValueManagerP ? mDataValueManagerP->dataValueForKeyword(key.get()) : nullptr);
            mIsUpdatedZoomPercentage = false;
        }
        CFArrayRef defaultSettingOptions =
            mDataManagerCommonInfoP ? mDataManagerCommonInfoP->defaultSettingOptions() : nullptr;
        // Keys on the default-setting list go through the link rules' updateLinkedValue, all
        // others through the call that sets the value as well. The update run follows in both
        // cases.
        if (cf::containsString(defaultSettingOptions, key.get())) {
            raiseIfError(mUpdateRules.linkRules->updateLinkedValue(*this, value.get(), key.get()));
        } else {
            raiseIfError(mUpdateRules.linkRules->setDataValueAndUpdateLinkedValue(*this, value.get(), key.get()));
        }
        // Gets the translated pair. A size chosen in the opener therefore reaches the
        // keyword-directed update as a page size change, which is one of the keywords that lay out
        // the expanded paper.
        raiseIfError(runUpdate(value.get(), key.get()));
    });
}

// updateDataValue:forKeyword: - an extend item's value carries no links: the
// item's own lines say what goes with it.
OSStatus CKAVULCDataManager::updateDataValue(CFStringRef choice, CFStringRef keyword) {
    // Stores a value without starting an update. updateDataValues calls this inside a pass, and a
    // run started from here would nest another loop for each value.
    return statusBoundary([&] {
        // The keyword counts as an extend item if either the PPD file or the machine plug-in lists
        // it; a source without such a manager lists nothing.
        auto holds = [&](CKAVULCAttributeDataType* source) {
            auto* manager = ruleManagerOf<CKAVULCPPDExtendItemInfoAttributeManager>(
                source, &CKAVULCAttributeDataType::ppdExtendItemInfoAttributeManager);
            return manager && manager->isContainsKeyword(keyword);
        };
        if (holds(mPPDFileTypeP.get()) || holds(mMachinePluginTypeP.get())) {
            raiseIfError(setDataValueToDataManager(choice, keyword));
        } else {
            raiseIfError(mUpdateRules.linkRules->setDataValueAndUpdateLinkedValue(*this, choice, keyword));
        }
    });
}

// ---- the update ---------------------------------------------------------------

OSStatus CKAVULCDataManager::runUpdate(CFStringRef choice, CFStringRef keyword) {
    // Versions 2 and 12 take the variant with paper layout, even when no keyword is given. For any
    // other version, such as 3, choice and keyword are dropped.
    const bool keywordDirected = std::ranges::find(kKeywordDirectedPDEVersions, mPDEVersion) !=
                                 std::end(kKeywordDirectedPDEVersions);
    return keywordDirected ? updateDataValuesAndDataRanges(choice, keyword) : updateDataValuesAndDataRanges();
}

// Collects what runPasses compares to detect a repeat, so anything that influences a pass has to
// be listed here. If a new input were left out, two different states could compare as equal and a
// run still making progress would end with an error.
CKAVULCUpdatePassStateSources CKAVULCDataManager::updatePassStateSources() const {
    CKAVULCUpdatePassStateSources sources;
    sources.values = mDataValueManagerP ? mDataValueManagerP->allDatas() : nullptr;
    sources.previousValues = mPreviousDataValueManagerP ? mPreviousDataValueManagerP->allDatas() : nullptr;
    sources.ranges = mDataRangeManagerP ? mDataRangeManagerP->dataRanges() : nullptr;
    sources.presetKeywords = mPresetDataKeywordManagerP ? mPresetDataKeywordManagerP->dataKeywords() : nullptr;
    sources.globalSetting = mGlobalSettingP.get();
    sources.inputSlot = mInputSlotValueP.get();
    sources.duplex = mDuplexValueP.get();
    sources.inkSet = mInkSetP.get();
    sources.isUpdatedZoomPercentage = mIsUpdatedZoomPercentage;
    sources.isUpdateOutputPaperSizeOnSetPaperSize = mIsUpdateOutputPaperSizeOnSetPaperSize;
    // Without a paper manager the paper fields keep their initial values, so they are the same in
    // each comparison of the run.
    if (const CKAVULCPaperSizeDataManager* paper = mPaperSizeDataManagerP.get()) {
        sources.paper = paper->paperSize();
        sources.outputPaper = paper->outputPaperSize();
        sources.customPaperInfos = paper->customPaperInfos();
    }
    return sources;
}

// runPasses - a pass is a function of the state it reads, so a state after
// a pass that equals the state after an earlier pass of the run means the
// passes between repeat without end. The run remembers its state after
// passes 1, 2, 4, 8, ... and compares every pass with the last one
// remembered: one copy and one comparison per pass, and a cycle of c
// passes reached after p passes ends within 2 max(p, c) + c passes. Each
// nested run keeps its own copy. What the passes stored stays.
template <class Pass>
OSStatus CKAVULCDataManager::runPasses(Pass&& pass) {
    // The pass must report through its argument how many values it applied. Zero is the sole
    // successful end; an error, the ceiling and a repeated state all end the run with a failure
    // status.
    const std::int64_t ceiling = mUpdatePassCeiling;
    ++mUpdateCounters.runsStarted;
    std::int64_t passes = 0;
    CKAVULCUpdatePassState remembered;
    OSStatus status = statusBoundary([&] {
        for (;;) {
            std::int32_t applied = 0;
            // Counted before the call, so a pass that fails is included in the count.
            ++passes;
            raiseIfError(pass(applied));
            if (applied <= 0) return;
            // Tested after the pass, so one pass beyond the ceiling can still succeed. With a
            // ceiling of 3, a fourth pass that applies nothing ends the run normally, and a fourth
            // pass that applies something raises.
            if (passes > ceiling) raiseStatus(kParamErr);
            const CKAVULCUpdatePassStateSources state = updatePassStateSources();
            // The comparison must precede remembering, or a state would be compared with itself.
            // Take a cycle of three states a, b, c entered at pass 2: pass 2 remembers a, pass 4
            // remembers c, and pass 7 yields c again and is recognised, within the bound of 2 * 3
            // + 3 = 9.
            if (remembered.isRemembered(state)) {
                ++mUpdateCounters.cyclesFound;
                raiseStatus(kParamErr);
            }
            // True for powers of two: 4 & 3 is 0, while 6 & 5 is 4. The growing gaps ensure that
            // some remembered state lies inside the cycle and stays long enough for one full turn.
            if ((passes & (passes - 1)) == 0) remembered.remember(state);
        }
    });
    // Set outside the boundary, so failed runs are recorded too. An outer run finishes after the
    // runs nested in it and overwrites their number.
    mUpdateCounters.lastRunPasses = passes;
    return status;
}

CKAVULCDataManager::UpdateNestingScope::UpdateNestingScope(CKAVULCDataManager& dataManager)
    : mDataManager(dataManager) {
    // Raised before the increment: no destructor runs for an object whose constructor did not
    // finish, so a depth raised earlier would not be taken back by it.
    if (mDataManager.mUpdateNestingDepth >= data_manager::kUpdateNestingLimit) raiseStatus(kParamErr);
    ++mDataManager.mUpdateNestingDepth;
    // Keeps the highest depth reached so far; a refused scope does not count.
    auto& deepest = mDataManager.mUpdateCounters.deepestUpdateNesting;
    deepest = std::max<std::int64_t>(deepest, mDataManager.mUpdateNestingDepth);
}

// updateDataValuesAndDataRanges:forKeyword: - the paper is laid out before
// every pass, anew when the change concerns the expanded paper.
OSStatus CKAVULCDataManager::updateDataValuesAndDataRanges(CFStringRef choice, CFStringRef keyword) {
    return statusBoundary([&] {
        // Created inside the boundary, so reaching the nesting limit comes back as a status of
        // this call.
        UpdateNestingScope nesting(*this);
        // Plain printing is laid out before each pass, whatever changed. Any other kind is laid
        // out if the changed keyword affects it. No paper manager, an unrelated keyword or an
        // unknown purpose means no layout and no error.
        auto layOut = [&]() -> OSStatus {
            CKAVULCPaperSizeDataManager* paper = mPaperSizeDataManagerP.get();
            if (!paper || !mDataValueManagerP) return kNoErr;
            // Read from the stored values in each pass, so if a pass changes this setting, the
            // next one takes the other branch. The keyword and choice, in contrast, stay those of
            // the call.
            CFStringRef expandPage = mDataValueManagerP->dataValueForKeyword(text(option_keywords::kQARN_ExpaPage));
            if (is(expandPage, kPlainPrinting)) return paper->updateOutputPaperAndPageRect();
            // For the expansion setting itself, just switching it on counts; for the listed
            // keywords the choice does not matter.
            const bool expandChange =
                (is(keyword, option_keywords::kQARN_ExpaPage) && is(choice, kExpandedPrinting)) ||
                std::ranges::any_of(kExpandLayoutKeywords, [&](const char* k) { return is(keyword, k); });
            if (!expandChange) return kNoErr;
            CFStringRef purpose = mDataValueManagerP->dataValueForKeyword(text(option_keywords::kQARN_ExpaPurp));
            if (is(purpose, kExpandPurposeOutputPaper)) return paper->updateOutputPaperAndPageRectForExpandOutputPaper();
            if (is(purpose, kExpandPurposeRatio)) return paper->updateOutputPaperAndPageRectForExpandRatio();
            if (is(purpose, kExpandPurposeRollPaperSize)) {
                return paper->updateOutputPaperAndPageRectForExpandRollPaperSize();
            }
            return kNoErr;
        };
        // The order matters: the paper is laid out, then the ranges are recomputed, then the
        // values are tested against them. Testing the values first would judge them by the ranges
        // of the pass before.
        raiseIfError(runPasses([&](std::int32_t& applied) {
            raiseIfError(layOut());
            raiseIfError(updateDataRanges());
            return updateDataValues(&applied);
        }));
        // From here on the passes have settled, and a failed run does not get this far. The paper
        // settings come first because they can still change values that the following steps build
        // on.
        raiseIfError(updateOptimizePaperSettings());
        raiseIfError(updateDataValueForPrinterPreview());
        raiseIfError(updateConditionDataValues());
        // Comes last, since the paper settings step recomputes the ranges once more and could
        // otherwise undo what is done to the paper ranges here.
        if (mClientInfo == kCKAVULCClientInfoOpener || mClientInfo == kCKAVULCClientInfoConverter) {
            raiseIfError(mUpdateRules.paperRanges->updatePaperSourceDataRangeForQARNOpener(*this));
            raiseIfError(updatePaperSizeDataRangeForQARNOpener());
        }
    });
}

// updateDataValuesAndDataRanges - no paper layout and no preview value.
OSStatus CKAVULCDataManager::updateDataValuesAndDataRanges() {
    return statusBoundary([&] {
        UpdateNestingScope nesting(*this);
        // Both custom-paper steps run once ahead of the loop and are not repeated between passes.
        raiseIfError(updateMatchSizeCustomPaper());
        raiseIfError(updateMatchSizeBoxCustomPaper());
        // Each pass recomputes the ranges before it tests the values, as in the keyword-directed
        // variant.
        raiseIfError(runPasses([&](std::int32_t& applied) {
            raiseIfError(updateDataRanges());
            return updateDataValues(&applied);
        }));
        raiseIfError(updateOptimizePaperSettings());
        raiseIfError(updateConditionDataValues());
        if (mClientInfo == kCKAVULCClientInfoOpener || mClientInfo == kCKAVULCClientInfoConverter) {
            raiseIfError(mUpdateRules.paperRanges->updatePaperSourceDataRangeForQARNOpener(*this));
            raiseIfError(updatePaperSizeDataRangeForQARNOpener());
        }
    });
}

// updateDataValues: - every value applied counts, one equal to the current
// value included: a forced constrained value that stays unselectable keeps
// the loop going until it is seen to repeat.
OSStatus CKAVULCDataManager::updateDataValues(std::int32_t* count) {
    // One pass over the options. A value that is still allowed stays, unless a global setting
    // replaces it; one that left its range gets, in this order of preference, the constrained
    // value, the option's default or the first selectable choice.
    return statusBoundary([&] {
        std::int32_t applied = 0;
        cf::Ref<CFArrayRef> osProvided =
            mSystemDataConditionManagerP ? mSystemDataConditionManagerP->osProvidedOptionSystemDataConditionOptions()
                                         : nullptr;
        // Fetched when the first constrained value turns up. The optional tells "not fetched yet"
        // apart from a fetched list that is null.
        std::optional<CFArrayRef> forceConstrained;
        for (const auto& option : sortedOptions(mPPDOptionManagerP.get())) {
            CFStringRef keyword = option->keyword();
            // The size keyword and the options provided by the system are left alone here, even if
            // their value is outside the range.
            if (!keyword || is(keyword, option_keywords::kQARN_Size)) continue;
            if (cf::containsString(osProvided.get(), keyword)) continue;
            // A keyword without a range has nothing to be resolved against.
            CKAVULCDataRange* range = nsDataRangeForKeyword(keyword);
            if (!range) continue;
            auto current = dataValueForKeyword(keyword);
            // For a value that may stay, only an available global setting is considered. Failing
            // to read that setting is no error: the current value remains.
            if (range->isCanSetDataValue(current.get()) || range->isCanSetAnyValue()) {
                if (!mGlobalSettingP || !mGlobalSettingP->isAvailableGlobalSettingOption(keyword)) continue;
                cf::Ref<CFStringRef> global;
                if (mGlobalSettingP->globalSettingChoiceForOption(keyword, global) != kNoErr || !global) continue;
                // A replacement needs a real selection of at least two choices and a settable
                // global value. The test for a difference is what lets the loop end: without it
                // the same value would be applied and counted in each pass.
                if (cf::count(range->dataRange()) >= 2 && range->isCanSetDataValue(global.get()) &&
                    !cf::equal(global.get(), current.get())) {
                    raiseIfError(updateDataValue(global.get(), keyword));
                    ++applied;
                }
                continue;
            }
            cf::Ref<CFStringRef> constrained;
            cf::Ref<CFDictionaryRef> extraValues;
            // The link rules may also return further values that belong to the constrained one.
            raiseIfError(mUpdateRules.linkRules->constrainedValueForKeyword(*this, keyword, constrained, extraValues));
            cf::Ref<CFStringRef> newValue;
            bool takeConstrained = false;
            if (constrained) {
                if (!forceConstrained) {
                    forceConstrained =
                        mDataManagerCommonInfoP ? mDataManagerCommonInfoP->forceConstrainedValueCondition() : nullptr;
                }
                // Three grounds suffice: the range allows the value, the range is empty and the
                // value differs from the current one, or the pair is on the forced list. The
                // difference matters for an empty range, where the same value would otherwise be
                // counted in each pass.
                takeConstrained = range->isCanSetDataValue(constrained.get()) ||
                                  (range->isEmptyRange() && !cf::equal(constrained.get(), current.get())) ||
                                  isListed(*forceConstrained, keyword, constrained.get());
            }
            if (takeConstrained) {
                newValue = std::move(constrained);
            } else {
                // The extra values belong to the constrained value. They are dropped with it, so
                // that they are not applied next to a default.
                extraValues = nullptr;
                // With an empty range and no accepted constrained value there is nothing to choose
                // from, so the current value stays and is not counted.
                if (!range->isEmptyRange()) {
                    CFStringRef defaultChoice = option->defaultChoice();
                    // If "1" has left the range and "2" and "3" remain, a default of "3" is taken,
                    // while a default of "1" leads to the first selectable choice, "2".
                    if (range->isCanSetDataValue(defaultChoice)) {
                        newValue = cf::retain(defaultChoice);
                    } else {
                        auto selectable = dataRangeForKeyword(keyword);
                        newValue = cf::retain(cf::at<CFStringRef>(selectable.get(), 0));
                    }
                }
            }
            if (is(keyword, option_keywords::kQARN_LbCI)) {
                // The two are compared as numbers, so "9" is below "10", which a text comparison
                // would not give. If the current value is below the interval, the interval
                // replaces whatever was picked above. A value that is still in range does not get
                // here.
                auto interval = cutInterval();
                if (leadingInteger(current.get()) < leadingInteger(interval.get())) newValue = std::move(interval);
            }
            if (newValue) raiseIfError(updateDataValue(newValue.get(), keyword));
            // Applied after the main value. Both together count as one change, since the loop just
            // needs to know whether anything was applied.
            if (extraValues) {
                raiseIfError(setDataValuesAndUpdateLinkedValue(extraValues.get()));
            }
            if (newValue || extraValues) ++applied;
        }
        // Written at the very end, so a pass that raises leaves the caller's count alone.
        // updateOptimizePaperSettings passes null because it does not loop.
        if (count) *count = applied;
    });
}

// updateOptimizePaperSettings - only with a decisioner, while the media is
// chosen from the reported papers.
OSStatus CKAVULCDataManager::updateOptimizePaperSettings() {
    // Both update variants call this after their passes. Starting another full update here would
    // lead back into this method.
    return statusBoundary([&] {
        if (!mPaperSettingsDecisionerP) return;
        auto automatic = dataValueForKeyword(text(option_keywords::kQARN_IsMedAut));
        if (!is(automatic.get(), kMediaAutomatic)) return;
        cf::Ref<CFDictionaryRef> settings = mPaperSettingsDecisionerP->getOptimizedPaperSetting();
        raiseIfError(setDataValuesAndUpdateLinkedValue(settings.get()));
        // The settings may have pushed other values out of their ranges, so the ranges are
        // recomputed and the values resolved again. This is a single round, not a loop that runs
        // until nothing changes.
        raiseIfError(updateDataRanges());
        raiseIfError(updateDataValues(nullptr));
    });
}
