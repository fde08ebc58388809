// CKAVULCGetConditionInfoOption.cpp - handler of message 3700.
#include "handlers/CKAVULCGetConditionInfoOption.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "handlers/CKAVULCOptionOrderComparators.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDConditionValueAttribute.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttribute.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttribute.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetKeywordOrderAttribute.hpp"
#include "rules/CKAVULCValueConditionInfo.hpp"

#include <utility>

using table_value::text;

namespace {

// Appends the condition options of every rule of one kind whose option
// keyword is the keyword: attributes in load order, their lines in order.
template <class Attribute>
OSStatus appendConditionOptions(CFStringRef keyword, const CKAVULCPPDAttributeManager* manager,
                                CFMutableArrayRef conditionOptions) {
    // A null list is an error, but a null keyword or manager is a success that appends nothing, so
    // callers can pass the manager of an absent source and go on to the next one.
    if (!conditionOptions) return kParamErr;
    if (!keyword || !manager) return kNoErr;
    for (CFTypeRef item : cf::items(manager->ppdAttributes())) {
        auto* attribute = cf::as<Attribute*>(item);
        // The list of one manager is filtered twice: entries that do not cast to the template's
        // attribute class are passed over, then those whose option keyword differs.
        if (!attribute || !cf::equal(attribute->keyword(), keyword)) continue;
        for (CFTypeRef lineItem : cf::items(attribute->valueConditionInfos())) {
            auto* line = cf::as<CKAVULCValueConditionInfo*>(lineItem);
            for (CFTypeRef option : cf::items(line ? line->conditionOptions() : nullptr)) {
                // The check runs against the whole list, including what an earlier source's call
                // put there. With A and B already held, a line naming B and C leaves A, B, C.
                if (!CKAVULCDataManagerMessageHandler::isContainsItem(option, conditionOptions)) {
                    CFArrayAppendValue(conditionOptions, option);
                }
            }
        }
    }
    return kNoErr;
}

// The keyword order of the auto-priority preset of one source, or none.
cf::Ref<CFMutableArrayRef> autoPresetKeywords(const CKAVULCAttributeDataType* source) {
    auto* presets = cf::as<CKAVULCPPDPresetAttributeManager*>(cf::toCF(source ? source->ppdPresetAttributeManager() : nullptr));
    CKAVULCPPDPresetKeywordOrderAttribute* order =
        presets ? presets->presetKeywordOrderAttributeToPresetKeyword(text(attribute_names::kQARNAutoPreset))
                : nullptr;
    // Null comes back when the source, its preset manager or the preset's order is absent; the
    // caller takes that as the signal to try its next source.
    return order ? order->keywords() : nullptr;
}

// The extend-item rules of a source, consulted only when they name the keyword.
const CKAVULCPPDAttributeManager* extendItemsNaming(const CKAVULCAttributeDataType* source, CFStringRef keyword) {
    auto* manager =
        cf::as<CKAVULCPPDExtendItemInfoAttributeManager*>(
        cf::toCF(source ? source->ppdExtendItemInfoAttributeManager() : nullptr));
    // A null answer is not a failure: appendConditionOptions treats a null manager as having no
    // rules and leaves the list as it is.
    return manager && keyword && manager->isContainsKeyword(keyword) ? manager : nullptr;
}

}  // namespace

OSStatus CKAVULCGetConditionInfoOption::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetConditionInfoOptionMessage>();
        // The result is not used here, since the list builders fetch the manager again through
        // dataManager(). The call stands before any input is read or any output stored.
        requiredDataManager();
        cf::Ref<CFStringRef> keyword = inputKeyword(fields.keyword);
        cf::Ref<CFMutableArrayRef> options;
        // Kind 2 takes the caption path and kind 3 the definite-value path. Any other number
        // raises kParamErr, so nothing is sorted, stored or flagged for it.
        switch (fields.kind) {
            case condition_info::kDefiniteKind:
                raiseIfError(definiteConditionInfoOption(keyword.get(), options));
                break;
            case condition_info::kDynamicLocalizeKind:
                raiseIfError(dynamicLocalizeConditionInfoOption(keyword.get(), options));
                break;
            default: raiseStatus(kParamErr);
        }
        // The sort replaces the order in which the builders collected the keywords, the
        // auto-priority preset's own order included. The handler itself is the comparator's
        // context, so it has to be passed as the last argument.
        CFArraySortValues(options.get(), CFRangeMake(0, cf::count(options.get())), &SortItemsByPPDOptionOrder, this);
        // Exporting comes after the sort, while the list being sorted still holds the internal
        // keywords. The client receives the exported list, not the one the builders made.
        cf::Ref<CFArrayRef> exported = exportDataKeywrods(options.get());
        storeOutput(fields.conditionOptions, exported.get());
        setOutputFlag();
    });
}

OSStatus CKAVULCGetConditionInfoOption::onReleaseDataOperation() {
    // The field released here is the one onOperation filled through storeOutput; the two have to
    // stay in step if the message gains another output.
    return releaseOutputs(message<CKAVULCGetConditionInfoOptionMessage>().conditionOptions);
}

std::uint32_t CKAVULCGetConditionInfoOption::dataStructureSize() const { return messageStructureSize(kMessage); }

OSStatus CKAVULCGetConditionInfoOption::definiteConditionInfoOption(CFStringRef keyword,
                                                                    cf::Ref<CFMutableArrayRef>& conditionOptions) {
    CKAVULCDataManager* manager = dataManager();
    if (!manager) return kParamErr;
    auto list = cf::mutableArray();
    if (!list) return kParamErr;
    // Both pointers are cast to the common base because a braced list in a range-for needs one
    // element type. The plug-in is read before the PPD, the reverse of the caption path, and a
    // keyword found in both keeps its plug-in position until onOperation sorts.
    for (const CKAVULCAttributeDataType* source :
         {static_cast<const CKAVULCAttributeDataType*>(manager->machinePluginType()),
          static_cast<const CKAVULCAttributeDataType*>(manager->ppdFileType())}) {
        // Three arguments select the static overload, which appends to the shared list; the
        // two-argument form is the one running now.
        const OSStatus status = definiteConditionInfoOption(
            keyword, source ? source->ppdConditionValueAttributeManager() : nullptr, list.get());
        if (status != kNoErr) return status;
    }
    // The out parameter is assigned only after both sources succeeded, so an early return leaves
    // the caller's reference as it was.
    conditionOptions = std::move(list);
    return kNoErr;
}

OSStatus CKAVULCGetConditionInfoOption::dynamicLocalizeConditionInfoOption(
    CFStringRef keyword, cf::Ref<CFMutableArrayRef>& conditionOptions) {
    CKAVULCDataManager* manager = dataManager();
    if (!manager) return kParamErr;
    // This one keyword is not looked up in the caption rules at all: its answer is the keyword
    // list of the auto-priority preset. The definite kind has no such exception.
    if (cf::equal(keyword, option_keywords::kQARN_APri)) return autoPriorityDynamicLocalizeConditionInfo(conditionOptions);

    auto list = cf::mutableArray();
    if (!list) return kParamErr;
    const CKAVULCAttributeDataType* ppd = manager->ppdFileType();
    const CKAVULCAttributeDataType* plugin = manager->machinePluginType();
    OSStatus status = kNoErr;
    // The captions' own rules of both sources are merged, the PPD's first, before the count is
    // tested below.
    for (const CKAVULCAttributeDataType* source : {ppd, plugin}) {
        status = dynamicLocalizeConditionInfoOption(
            keyword, source ? source->ppdDynamicLocalizeAttributeManager() : nullptr, list.get());
        if (status != kNoErr) return status;
    }
    // The extend items stand in only while the captions' own rules name nothing.
    for (const CKAVULCAttributeDataType* source : {ppd, plugin}) {
        // The count is tested again before each source, so extend items are never merged across
        // the two. If the PPD's add two options, the loop ends before the plug-in's are consulted.
        if (cf::count(list.get()) != 0) break;
        status = dynamicExtendLocalizeConditionInfoOption(keyword, extendItemsNaming(source, keyword), list.get());
        if (status != kNoErr) return status;
    }
    conditionOptions = std::move(list);
    return kNoErr;
}

OSStatus CKAVULCGetConditionInfoOption::autoPriorityDynamicLocalizeConditionInfo(
    cf::Ref<CFMutableArrayRef>& conditionOptions) {
    CKAVULCDataManager* manager = dataManager();
    if (!manager) return kParamErr;
    cf::Ref<CFMutableArrayRef> keywords = autoPresetKeywords(manager->ppdFileType());
    // The fallback is decided by a missing list, not by an empty one: a PPD preset that has an
    // order without keywords still keeps the plug-in's from being used.
    if (!keywords) keywords = autoPresetKeywords(manager->machinePluginType());
    // With no preset in either source the answer is an empty list and kNoErr; the error below is
    // left for a list that could not be created.
    if (!keywords) keywords = cf::mutableArray();
    if (!keywords) return kParamErr;
    conditionOptions = std::move(keywords);
    return kNoErr;
}

OSStatus CKAVULCGetConditionInfoOption::dynamicLocalizeConditionInfoOption(CFStringRef keyword,
                                                                           const CKAVULCPPDAttributeManager* manager,
                                                                           CFMutableArrayRef conditionOptions) {
    // The three static forms differ only in the attribute class given to the template, which
    // decides the entries of the manager that count as rules.
    return appendConditionOptions<CKAVULCPPDDynamicLocalizeAttribute>(keyword, manager, conditionOptions);
}

OSStatus CKAVULCGetConditionInfoOption::dynamicExtendLocalizeConditionInfoOption(
    CFStringRef keyword, const CKAVULCPPDAttributeManager* manager, CFMutableArrayRef conditionOptions) {
    return appendConditionOptions<CKAVULCPPDExtendItemInfoAttribute>(keyword, manager, conditionOptions);
}

OSStatus CKAVULCGetConditionInfoOption::definiteConditionInfoOption(CFStringRef keyword,
                                                                    const CKAVULCPPDAttributeManager* manager,
                                                                    CFMutableArrayRef conditionOptions) {
    return appendConditionOptions<CKAVULCPPDConditionValueAttribute>(keyword, manager, conditionOptions);
}
