// CKAVULCDataManagerAccessors.cpp - how the rest of the system reads the
// data manager: a keyword's value (stored, or computed at read time), its
// defaults, its ranges with the any-value bounds, the condition tests every
// rule kind uses, and the printer status and driver kind questions.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataRangeManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCDriverPreference.hpp"
#include "resources/CKAVULCGlobalSetting.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

using table_value::text;

namespace {

// The filter whose name marks a disc-publisher driver.
constexpr char16_t kDiscPublisherFilter[] = u"rastertokwmqcdp";
// The client kind "QARNClientInfo" reads as in the defaults.
constexpr char kDefaultClientInfo[] = "0";

// A keyword the value store may lack, answered by an operation.
struct ComputedKeyword {
    const char* keyword;
    cf::Ref<CFStringRef> (CKAVULCDataManager::*reader)() const;
};
constexpr ComputedKeyword kComputedKeywords[] = {
    {option_keywords::kQARNInkSetNumCur, &CKAVULCDataManager::inkSetNumber},
    {option_keywords::kQARNDoubleSideUnitState, &CKAVULCDataManager::doubleSideUnitState},
    {option_keywords::kQARNPaperSizeType, &CKAVULCDataManager::paperSizeType},
    {option_keywords::kQARNUtilityInfo, &CKAVULCDataManager::utilityInfo},
    {option_keywords::kQARNRollPaperSource, &CKAVULCDataManager::rollPaperSource},
    {option_keywords::kQARNCurrentPaperInfo, &CKAVULCDataManager::currentPaperInfoDataValue},
    {option_keywords::kQARN_PrntRoSw, &CKAVULCDataManager::currentPrintRollSwitchValue},
    {option_keywords::kQARN_CFMtPrSz, &CKAVULCDataManager::currentFeedSourceMatchSize},
    {option_keywords::kQARN_RolNoSwt, &CKAVULCDataManager::printerStatusJudgmentInfoRollfunction},
};

bool isEmpty(CFStringRef s) noexcept { return cf::view(s).empty(); }

// The driver preference's ink selector, none when it gives none.
cf::Ref<CFStringRef> currentInkSelector(const CKAVULCDriverPreference* preference) {
    cf::Ref<CFStringRef> selector;
    if (!preference || preference->currentInkSelector(selector) != kNoErr) return nullptr;
    return selector;
}

}  // namespace

// setClientInfo: - the kind alone; the stored "QARNClientInfo" stays.
OSStatus CKAVULCDataManager::setClientInfo(std::int32_t clientInfo) {
    mClientInfo = clientInfo;
    return kNoErr;
}

// ---- values ------------------------------------------------------------------

// dataValueForKeyword - the stored value, "@@" read as "" (the cut interval
// for "QARN_LbCI"); without one a computed keyword, or the last value of
// "InputSlot" or "Duplex".
cf::Ref<CFStringRef> CKAVULCDataManager::dataValueForKeyword(CFStringRef keyword) const {
    // Every condition test reads here: the constant is looked up once.
    static const CFStringRef anyValue = text(kAnyValueChoice);
    cf::Ref<CFStringRef> value;
    statusBoundary([&] {
        CKAVULCDataValueManager* store = dataValueManager();
        if (CFStringRef stored = store ? store->dataValueForKeyword(keyword) : nullptr) {
            if (!cf::equal(stored, anyValue)) {
                value = cf::retain(stored);
            } else {
                value = cf::equal(keyword, text(option_keywords::kQARN_LbCI)) ? cutInterval() : cf::string("");
            }
            return;
        }
        for (const ComputedKeyword& computed : kComputedKeywords) {
            if (cf::equal(keyword, text(computed.keyword))) {
                value = (this->*computed.reader)();
                return;
            }
        }
        if (cf::equal(keyword, text(option_keywords::kInputSlot))) value = cf::retain(inputSlotValue());
        if (cf::equal(keyword, text(option_keywords::kDuplex))) value = cf::retain(duplexValue());
    });
    return value;
}

// defaultValueForKeyword - the driver preference's ink selector for the
// media ink selector, "0" for the client kind, else the merged option's
// default choice.
cf::Ref<CFStringRef> CKAVULCDataManager::defaultValueForKeyword(CFStringRef keyword) const {
    cf::Ref<CFStringRef> value;
    statusBoundary([&] {
        if (cf::equal(keyword, text(option_keywords::kQARN_MeInSeNm))) {
            value = currentInkSelector(driverPreference());
            if (value) return;
        }
        if (cf::equal(keyword, text(option_keywords::kQARNClientInfo))) {
            value = cf::string(kDefaultClientInfo);
            return;
        }
        CKAVULCPPDOptionManager* options = ppdOptionManager();
        CKAVULCPPDOption* option = options ? options->ppdOptionForKeyword(keyword) : nullptr;
        if (option) value = cf::retain(option->defaultChoice());
    });
    return value;
}

// markedValueForKeyword - the marked choice of the merged option.
cf::Ref<CFStringRef> CKAVULCDataManager::markedValueForKeyword(CFStringRef keyword) const {
    cf::Ref<CFStringRef> value;
    statusBoundary([&] {
        CKAVULCPPDOptionManager* options = ppdOptionManager();
        CKAVULCPPDOption* option = options ? options->ppdOptionForKeyword(keyword) : nullptr;
        if (option) value = cf::retain(option->markedChoice());
    });
    return value;
}

// defaultDataDictionary - every merged option's default in option order
// ("@@" as ""), the global setting's choices over them, then the media ink
// selector and the client kind.
OSStatus CKAVULCDataManager::defaultDataDictionary(cf::Ref<CFMutableDictionaryRef>& defaultDatas) const {
    return statusBoundary([&] {
        auto defaults = cf::mutableDictionary();
        if (!defaults) raiseStatus(kParamErr);
        if (CKAVULCPPDOptionManager* options = ppdOptionManager()) {
            for (const auto& option : options->ppdOptions()) {
                CFStringRef keyword = option->keyword();
                CFStringRef choice = option->defaultChoice();
                if (!keyword || !choice) raiseStatus(kParamErr);
                CFDictionarySetValue(defaults.get(), keyword,
                                     cf::equal(choice, text(kAnyValueChoice)) ? text("") : choice);
            }
        }
        if (CKAVULCGlobalSetting* global = globalSetting()) {
            for (auto [key, value] : cf::entries(global->globalSettingData())) {
                CFDictionarySetValue(defaults.get(), key, value);
            }
        }
        if (auto selector = currentInkSelector(driverPreference())) {
            CFDictionarySetValue(defaults.get(), text(option_keywords::kQARN_MeInSeNm), selector.get());
        }
        CFDictionarySetValue(defaults.get(), text(option_keywords::kQARNClientInfo), text(kDefaultClientInfo));
        defaultDatas = std::move(defaults);
    });
}

// ---- ranges --------------------------------------------------------------------

CKAVULCDataRange* CKAVULCDataManager::nsDataRangeForKeyword(CFStringRef keyword) const {
    CKAVULCDataRangeManager* ranges = dataRangeManager();
    return ranges ? ranges->dataRangeForKeyword(keyword) : nullptr;
}

CFArrayRef CKAVULCDataManager::deviceAllDataRangeForKeyword(CFStringRef keyword) const {
    CKAVULCDataRange* range = nsDataRangeForKeyword(keyword);
    return range ? range->deviceAllDataRange() : nullptr;
}

namespace {

// The plug-in's bounds of an any-value range, split at each blank; none
// when the range takes no free value or the plug-in gives no bounds.
cf::Ref<CFArrayRef> anyValueBounds(const CKAVULCDataManager& dataManager, const CKAVULCDataRange& range,
                                   CFStringRef keyword) {
    CKAVULCMachinePluginType* plugin = dataManager.machinePluginType();
    if (!plugin || !range.isCanSetAnyValue()) return nullptr;
    auto name = cf::string(std::u16string(cf::view(keyword)) + attribute_names::kMinMaxSuffix);
    auto bounds = plugin->valueStringForKeyword(name.get());
    if (!bounds) return nullptr;
    return cf::adopt(CFStringCreateArrayBySeparatingStrings(nullptr, bounds.get(), text(" ")));
}

// A list of the keyword's range, or the plug-in's bounds while it takes
// any value.
cf::Ref<CFArrayRef> rangeList(const CKAVULCDataManager& dataManager, CFStringRef keyword,
                              CFArrayRef (CKAVULCDataRange::*list)() const) {
    cf::Ref<CFArrayRef> answer;
    statusBoundary([&] {
        CKAVULCDataRange* range = dataManager.nsDataRangeForKeyword(keyword);
        if (!range) return;
        answer = anyValueBounds(dataManager, *range, keyword);
        if (!answer) answer = cf::retain((range->*list)());
    });
    return answer;
}

}  // namespace

cf::Ref<CFArrayRef> CKAVULCDataManager::allDataRangeForKeyword(CFStringRef keyword) const {
    return rangeList(*this, keyword, &CKAVULCDataRange::allDataRange);
}

cf::Ref<CFArrayRef> CKAVULCDataManager::dataRangeForKeyword(CFStringRef keyword) const {
    return rangeList(*this, keyword, &CKAVULCDataRange::dataRange);
}

// ---- conditions ------------------------------------------------------------------

// isContainedConditionValues:keys: - every non-empty choice equals its
// keyword's value as dataValueForKeyword reads it.
bool CKAVULCDataManager::isContainedConditionValues(CFArrayRef values, CFArrayRef keys) const {
    ++mUpdateCounters.conditionTests;
    bool holds = false;
    statusBoundary([&] {
        const CFIndex n = cf::count(values);
        for (CFIndex i = 0; i < n; ++i) {
            CFStringRef choice = cf::at<CFStringRef>(values, i);
            if (!choice) return;
            if (isEmpty(choice)) continue;
            CFStringRef key = cf::at<CFStringRef>(keys, i);
            if (!key) return;
            auto value = dataValueForKeyword(key);
            if (!value || !cf::equal(value.get(), choice)) return;
        }
        holds = true;
    });
    return holds;
}

bool CKAVULCDataManager::isContainedConditionValue(CFStringRef value, CFStringRef key) const {
    ++mUpdateCounters.conditionTests;
    if (isEmpty(value)) return true;
    bool holds = false;
    statusBoundary([&] {
        auto current = dataValueForKeyword(key);
        holds = current && cf::equal(current.get(), value);
    });
    return holds;
}

// isEnabledCondition: - every keyword has a range that may take its choice.
bool CKAVULCDataManager::isEnabledCondition(CFDictionaryRef condition) const {
    bool enabled = false;
    statusBoundary([&] {
        for (auto [key, value] : cf::entries(condition)) {
            CKAVULCDataRange* range = nsDataRangeForKeyword(cf::as<CFStringRef>(key));
            CFStringRef choice = cf::as<CFStringRef>(value);
            if (!range || !choice || !range->isCanSetDataValue(choice)) return;
        }
        enabled = true;
    });
    return enabled;
}

// ---- printer status and driver kind ----------------------------------------------

OSStatus CKAVULCDataManager::printerStatusDataInfoForMassage(std::uint64_t question, CFDictionaryRef infoParam,
                                                             cf::Ref<CFDictionaryRef>& infoData) const {
    infoData = nullptr;
    if (!printerStatusDataManager()) return kNoErr;
    return statusBoundary(
        [&] { return deviceReadings().printerStatusDataInfo(*this, question, infoParam, infoData); });
}

bool CKAVULCDataManager::isSupportPrinterStatusApply() const {
    auto apply = dataValueForKeyword(text(option_keywords::kQARN_PrStAppl));
    auto driverPreview = dataValueForKeyword(text(option_keywords::kQARN_DrPr));
    return cf::equal(apply.get(), text("1")) || cf::equal(driverPreview.get(), text("0"));
}

// isKolbrinDriver - the PPD's filter is the disc publisher's.
bool CKAVULCDataManager::isKolbrinDriver() const {
    bool isDiscPublisher = false;
    statusBoundary([&] {
        CKAVULCPPDFileType* ppd = ppdFileType();
        auto filter = ppd ? ppd->valueStringForKeyword(text(attribute_names::kCupsFilter)) : nullptr;
        isDiscPublisher = filter && cf::view(filter.get()).find(kDiscPublisherFilter) != std::u16string_view::npos;
    });
    return isDiscPublisher;
}
