// CKAVULCGetDefiniteOptionDataInfo.cpp - handler of message 3701.
#include "handlers/CKAVULCGetDefiniteOptionDataInfo.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDConditionValueAttribute.hpp"
#include "rules/CKAVULCPPDICCProfileAttribute.hpp"
#include "rules/CKAVULCPPDICCProfileAttributeManager.hpp"
#include "rules/CKAVULCValueConditionInfo.hpp"

#include <utility>

using table_value::text;
namespace info = definite_info;

namespace {

// The profile kinds of the choices "0" and "1"; every other choice is kind 2.
long profileKind(CFStringRef choice) {
    // The comparison is on text, not on numeric value: "1" gives 1, while "01" or "5" gives 2.
    if (cf::equal(choice, "0")) return 0;
    if (cf::equal(choice, "1")) return 1;
    return 2;
}

}  // namespace

// Takes the settings from the message or, if the client sent none, from the data manager's current
// data, and leaves the decision to definiteDataInfo. The output is stored only after that has
// succeeded.
OSStatus CKAVULCGetDefiniteOptionDataInfo::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetDefiniteOptionDataInfoMessage>();
        cf::Ref<CFStringRef> keyword = inputKeyword(fields.keyword);
        cf::Ref<CFDictionaryRef> settings = inputDictionary(fields.settings);
        CKAVULCDataManager& manager = requiredDataManager();
        // The raw field is tested, not the converted dictionary, so only a client that passed no
        // settings at all gets the current ones.
        if (!fields.settings) {
            CKAVULCDataValueManager* store = manager.dataValueManager();
            if (!store || !store->allDatas()) raiseStatus(kParamErr);
            // The copy is a snapshot owned by this call; adopt takes over the reference that the
            // Create function returns.
            settings = cf::adopt(CFDictionaryCreateCopy(kCFAllocatorDefault, store->allDatas()));
        }
        cf::Ref<CFMutableDictionaryRef> result;
        raiseIfError(definiteDataInfo(keyword.get(), settings.get(), result));
        storeOutput(fields.definiteDataInfo, result.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetDefiniteOptionDataInfo::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetDefiniteOptionDataInfoMessage>().definiteDataInfo);
}

std::uint32_t CKAVULCGetDefiniteOptionDataInfo::dataStructureSize() const { return messageStructureSize(kMessage); }

// Asks the PPD first and the machine plug-in second, and builds the result from the first line
// found. The caller's reference is assigned only on success, so on an error it keeps what it held
// before.
OSStatus CKAVULCGetDefiniteOptionDataInfo::definiteDataInfo(CFStringRef keyword, CFDictionaryRef settings,
                                                            cf::Ref<CFMutableDictionaryRef>& definiteDataInfo) {
    CKAVULCDataManager* manager = dataManager();
    if (!manager) return kParamErr;
    cf::Ref<CKAVULCValueConditionInfo*> line;
    // The casts bring both pointers to their common base type, which the braced list needs. The
    // order matters: a line from the PPD keeps the plug-in from being asked.
    for (const CKAVULCAttributeDataType* source :
         {static_cast<const CKAVULCAttributeDataType*>(manager->ppdFileType()),
          static_cast<const CKAVULCAttributeDataType*>(manager->machinePluginType())}) {
        // A source that is absent passes a null manager, which counts as "no line" and not as an
        // error, so the loop moves on to the next source.
        const OSStatus status = definiteValueConditionInfo(
            keyword, settings, source ? source->ppdConditionValueAttributeManager() : nullptr, line);
        if (status != kNoErr) return status;
        if (line) break;
    }
    // A line that holds but carries no choice also fails here; the loop has already stopped at it,
    // so the other source is not tried in its place.
    if (!line || !line->choice()) return kParamErr;

    auto result = cf::mutableDictionary();
    if (!result) return kParamErr;
    CFDictionarySetValue(result.get(), text(info::kDefiniteChoice), line->choice());
    // Only this option gets the two profile entries. The path is optional: without a matching
    // profile the dictionary has the choice and the kind but no path, and the message still
    // succeeds.
    if (cf::equal(keyword, option_keywords::kQARNProfileSpec)) {
        addColorSyncProfileKind(line.get(), result.get());
        addColorSyncProfilePath(line.get(), result.get());
    }
    definiteDataInfo = std::move(result);
    return kNoErr;
}

// Walks the manager's attributes to the first condition-value rule of the keyword, then walks that
// rule's lines in order and returns the first whose conditions the settings meet. A null result
// with status 0 means that nothing applied.
OSStatus CKAVULCGetDefiniteOptionDataInfo::definiteValueConditionInfo(
    CFStringRef keyword, CFDictionaryRef settings, const CKAVULCPPDAttributeManager* manager,
    cf::Ref<CKAVULCValueConditionInfo*>& valueConditionInfo) {
    // The caller reuses one reference for both sources, so it is cleared before any early return.
    valueConditionInfo = nullptr;
    if (!manager || !keyword) return kNoErr;
    // Only the first rule of the keyword counts; a later one of the same
    // source is not asked.
    for (CFTypeRef item : cf::items(manager->ppdAttributes())) {
        // The list can hold attributes of other types; the cast gives null for those and they are
        // skipped.
        auto* attribute = cf::as<CKAVULCPPDConditionValueAttribute*>(item);
        if (!attribute || !cf::equal(attribute->keyword(), keyword)) continue;
        for (CFTypeRef lineItem : cf::items(attribute->valueConditionInfos())) {
            auto* line = cf::as<CKAVULCValueConditionInfo*>(lineItem);
            // The order of the lines is their priority: if the second and third line both hold,
            // the second is returned.
            if (line && CKAVULCPPDAttributeManager::isContainedConditionValues(line->conditionChoices(),
                                                                               line->conditionOptions(), settings)) {
                // The line belongs to the rule's array, so it is retained to stay valid for the
                // caller.
                valueConditionInfo = cf::retain(line);
                return kNoErr;
            }
        }
        // The rule was found but none of its lines holds. The caller sees the same answer as for
        // no rule at all and goes on to its next source.
        return kNoErr;
    }
    return kNoErr;
}

OSStatus CKAVULCGetDefiniteOptionDataInfo::addColorSyncProfileKind(const CKAVULCValueConditionInfo* line,
                                                                   CFMutableDictionaryRef dataInfo) {
    // The choice is known to be non-null here, because definiteDataInfo has checked it before
    // calling.
    const long kind = profileKind(line->choice());
    cf::Ref<CFNumberRef> number = cf::adopt(CFNumberCreate(kCFAllocatorDefault, kCFNumberLongType, &kind));
    // The dictionary keeps its own reference, so the local number can be released on return.
    if (number) CFDictionarySetValue(dataInfo, text(info::kColorSyncProfileKind), number.get());
    return kNoErr;
}

// Only the PPD carries colour profiles.
OSStatus CKAVULCGetDefiniteOptionDataInfo::addColorSyncProfilePath(const CKAVULCValueConditionInfo* line,
                                                                   CFMutableDictionaryRef dataInfo) {
    // Each missing link, whether manager, PPD or profile list, leaves the path out and still
    // answers status 0.
    CKAVULCDataManager* manager = dataManager();
    CKAVULCPPDFileType* ppd = manager ? manager->ppdFileType() : nullptr;
    CKAVULCPPDICCProfileAttributeManager* profiles = ppd ? ppd->ppdICCProfileAttributeManager() : nullptr;
    if (!profiles) return kNoErr;
    // The profile lookup takes a settings dictionary, so one is built with a single entry that
    // maps the profile option to the line's choice. Both arrays must have as many elements as the
    // count passed below, which is 1.
    const void* keys[] = {text(option_keywords::kQARNProfileSpec)};
    const void* values[] = {line->choice()};
    cf::Ref<CFDictionaryRef> setting = cf::adopt(CFDictionaryCreate(kCFAllocatorDefault, keys, values, 1,
                                                                    &kCFTypeDictionaryKeyCallBacks,
                                                                    &kCFTypeDictionaryValueCallBacks));
    CKAVULCPPDICCProfileAttribute* profile = profiles->ppdICCProfileAttributeIncludeSetting(setting.get());
    // A profile can match without having a path; a null value must not be put into a dictionary
    // with the CFType callbacks.
    if (profile && profile->iccProfilePath()) {
        CFDictionarySetValue(dataInfo, text(info::kColorSyncProfilePath), profile->iccProfilePath());
    }
    return kNoErr;
}
