// CKAVULCGetMediaSpecRange.cpp - handler of message 3502.
#include "handlers/CKAVULCGetMediaSpecRange.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerCommonInfo.hpp"
#include "interface/CKAVULCMessageStructures.hpp"
#include "paper/CKAVULCConnectiveMediaSpecInfo.hpp"
#include "paper/CKAVULCConnectiveMediaSpecInfoManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDConditionValueAttribute.hpp"
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"
#include "rules/CKAVULCValueConditionInfo.hpp"

using table_value::text;

namespace {

// The settings a media rule line is judged in: the media option alone.
cf::Ref<CFDictionaryRef> mediaSettings(CFStringRef mediaChoice) {
    // The dictionary holds one entry, so a rule line's conditions are judged with no other current
    // setting, not even the ink set, in view.
    auto settings = cf::mutableDictionary();
    // There is no null check here because both callers refuse a null mediaChoice before they build
    // the settings.
    CFDictionarySetValue(settings.get(), text(option_keywords::kQARN_Medi), mediaChoice);
    return settings;
}

// The first rule line of the attribute that holds in the settings, or none.
CKAVULCValueConditionInfo* firstHoldingLine(CKAVULCPPDConditionValueAttribute* attribute, CFDictionaryRef settings) {
    // List order is the priority: once a line holds, later ones are not looked at. The returned
    // pointer is borrowed from the attribute's list, not from the settings, so it outlives a
    // temporary settings dictionary.
    for (CFTypeRef item : cf::items(attribute->valueConditionInfos())) {
        auto* line = cf::as<CKAVULCValueConditionInfo*>(item);
        // The null test skips list items that are not rule lines instead of failing the whole
        // lookup.
        if (line && CKAVULCPPDAttributeManager::isContainedConditionValues(line->conditionChoices(),
                                                                           line->conditionOptions(), settings)) {
            return line;
        }
    }
    return nullptr;
}

// Appends in order and checks against the list as it grows, so a repeat inside items is dropped
// too: list [A] with items [B, B, A] becomes [A, B].
void appendUnlisted(CFMutableArrayRef list, CFArrayRef items) {
    for (CFTypeRef item : cf::items(items))
        if (!CKAVULCDataManagerMessageHandler::isContainsItem(item, list)) CFArrayAppendValue(list, item);
}

}  // namespace

OSStatus CKAVULCGetMediaSpecRange::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetMediaSpecRangeMessage>();
        // The converted keyword is owned by this Ref and only borrowed by the calls below, so it
        // has to live until the range is worked out.
        const cf::Ref<CFStringRef> keyword = inputKeyword(fields.keyword);
        CFStringRef mediaChoice = inputString(fields.mediaChoice);
        cf::Ref<CFArrayRef> range;
        // Raising here skips both the store and the output flag, so a failed lookup hands the
        // client no list.
        raiseIfError(mediaSpecRangeForKey(keyword.get(), mediaChoice, range));
        storeOutput(fields.mediaSpecRange, range.get());
        setOutputFlag();
    });
}

// Counterpart of the storeOutput call in onOperation: it gives up the list left in the message.
OSStatus CKAVULCGetMediaSpecRange::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetMediaSpecRangeMessage>().mediaSpecRange);
}

std::uint32_t CKAVULCGetMediaSpecRange::dataStructureSize() const { return messageStructureSize(kMessage); }

OSStatus CKAVULCGetMediaSpecRange::mediaSpecRangeForKey(CFStringRef key, CFStringRef mediaChoice,
                                                        cf::Ref<CFArrayRef>& mediaSpecRange) {
    // statusBoundary turns a status raised inside the lambda into the return value, which is why
    // the body can raise while callers test a plain OSStatus.
    return statusBoundary([&] {
        CKAVULCDataManager* manager = dataManager();
        if (!manager) raiseStatus(kParamErr);

        cf::Ref<CFArrayRef> base;
        CKAVULCDataManagerCommonInfo* commonInfo = manager->dataManagerCommonInfo();
        CKAVULCConnectiveMediaSpecInfoManager* connective = manager->connectiveMediaSpecInfoManager();
        // The first test that matches settles the route. A key listed here whose attribute cannot
        // be found ends with the error; it does not fall through to the connective or engine
        // route.
        if (commonInfo && isContainsItem(key, commonInfo->mediaSpecRangeFromConditionValueOptions())) {
            raiseIfError(conditionValueMediaSpecRangeForKey(key, mediaChoice, base));
        } else if (connective && connective->connectiveMediaSpecInfo(key)) {
            // The key only selects the connective record; the rules themselves are looked up under
            // the two other keywords which that record names.
            raiseIfError(connectiveValueMediaSpecRangeForKey(key, mediaChoice, base));
        } else {
            // The engine is asked for the key's range as if the media option had the given choice.
            raiseIfError(manager->dataSpecRangeForKey(key, text(option_keywords::kQARN_Medi),
                                                      mediaChoice, base));
        }

        CKAVULCPPDOptionManager* options = manager->ppdOptionManager();
        CFStringRef inkSetKeyword = text(option_keywords::kQARN_ISNm);
        // Without an ink set option in the PPD there is nothing to restrict by, and the base range
        // is delivered as it is.
        if (options && options->ppdOptionForKeyword(inkSetKeyword)) {
            cf::Ref<CFArrayRef> inkSetRange;
            // The temporary Ref holding the current ink set lives until the end of this full
            // expression, so the borrowed pointer stays valid during the call.
            raiseIfError(inkSetSpecRangeForKey(key, manager->dataValueForKeyword(inkSetKeyword).get(), inkSetRange));
            cf::Ref<CFArrayRef> merged;
            // Argument order matters: the base range goes first because the result keeps the order
            // and repeats of the first list.
            raiseIfError(margeRangesWithRange1(base.get(), inkSetRange.get(), merged));
            base = std::move(merged);
        }
        // Assigned last, so an error in any step above leaves the caller's list unchanged.
        mediaSpecRange = std::move(base);
    });
}

OSStatus CKAVULCGetMediaSpecRange::conditionValueAttributeForKey(CKAVULCDataManager& owner, CFStringRef key,
                                                                 CKAVULCPPDAttributeManager*& manager,
                                                                 CKAVULCPPDConditionValueAttribute*& attribute) {
    // The array order is the lookup priority. Either source may be null and is then passed over.
    const CKAVULCAttributeDataType* sources[] = {owner.ppdFileType(), owner.machinePluginType()};
    for (const CKAVULCAttributeDataType* source : sources) {
        auto* rules = source ? cf::as<CKAVULCPPDConditionValueAttributeManager*>(source->ppdConditionValueAttributeManager())
                             : nullptr;
        CKAVULCPPDConditionValueAttribute* found = rules ? rules->conditionValueAttributeForKeyword(key) : nullptr;
        if (found) {
            // Both results are set together and only on a hit; on failure they keep the null the
            // callers gave them. They are borrowed pointers, not to be released.
            manager = rules;
            attribute = found;
            return kNoErr;
        }
    }
    return kParamErr;
}

// Returns statuses directly instead of raising, since no statusBoundary surrounds this body. A
// null mediaChoice is refused by the method it ends in.
OSStatus CKAVULCGetMediaSpecRange::conditionValueMediaSpecRangeForKey(CFStringRef key, CFStringRef mediaChoice,
                                                                      cf::Ref<CFArrayRef>& mediaSpecRange) {
    CKAVULCDataManager* owner = dataManager();
    if (!owner) return kParamErr;
    CKAVULCPPDAttributeManager* manager = nullptr;
    CKAVULCPPDConditionValueAttribute* attribute = nullptr;
    if (const OSStatus status = conditionValueAttributeForKey(*owner, key, manager, attribute); status != kNoErr) {
        return status;
    }
    return conditionValueMediaSpecRangeForConditionValueAttributeManager(manager, attribute, mediaChoice,
                                                                         mediaSpecRange);
}

OSStatus CKAVULCGetMediaSpecRange::conditionValueMediaSpecRangeForConditionValueAttributeManager(
    CKAVULCPPDAttributeManager* manager, CKAVULCPPDConditionValueAttribute* attribute, CFStringRef mediaChoice,
    cf::Ref<CFArrayRef>& mediaSpecRange) {
    return statusBoundary([&] {
        if (!manager || !attribute || !mediaChoice) raiseStatus(kParamErr);
        auto range = cf::mutableArray();
        // Only the first holding line counts, so the range has at most one item. When no line
        // holds, the answer is an empty list with status 0, not an error.
        if (CKAVULCValueConditionInfo* line = firstHoldingLine(attribute, mediaSettings(mediaChoice).get())) {
            if (line->choice()) CFArrayAppendValue(range.get(), line->choice());
        }
        mediaSpecRange = std::move(range);
    });
}

// Widens the media choice to the medias connected with it, then joins the main key's choices for
// each. If the medias are m1, m2 and m3 and the main key gives a, b and a for them, the range is
// [a, b].
OSStatus CKAVULCGetMediaSpecRange::connectiveValueMediaSpecRangeForKey(CFStringRef key, CFStringRef mediaChoice,
                                                                       cf::Ref<CFArrayRef>& mediaSpecRange) {
    return statusBoundary([&] {
        CKAVULCDataManager* manager = dataManager();
        CKAVULCConnectiveMediaSpecInfoManager* connective =
            manager ? manager->connectiveMediaSpecInfoManager() : nullptr;
        CKAVULCConnectiveMediaSpecInfo* info = connective ? connective->connectiveMediaSpecInfo(key) : nullptr;
        if (!info) raiseStatus(kParamErr);

        cf::Ref<CFArrayRef> medias;
        // The media choice is tested against the connective key's rules here; the main key's rules
        // are only asked about the medias that come back.
        raiseIfError(connectiveMediasForConnectiveKey(info->connectiveKey(), mediaChoice, medias));
        auto range = cf::mutableArray();
        for (CFTypeRef media : cf::items(medias.get())) {
            cf::Ref<CFArrayRef> part;
            // Each media gets its own list, and an error for one media fails the whole range, so
            // no partial union is delivered.
            raiseIfError(conditionValueMediaSpecRangeForKey(info->mainKey(), cf::as<CFStringRef>(media), part));
            appendUnlisted(range.get(), part.get());
        }
        mediaSpecRange = std::move(range);
    });
}

OSStatus CKAVULCGetMediaSpecRange::connectiveMediasForConnectiveKey(CFStringRef connectiveKey,
                                                                    CFStringRef mediaChoice,
                                                                    cf::Ref<CFArrayRef>& connectiveMedias) {
    CKAVULCDataManager* owner = dataManager();
    if (!owner) return kParamErr;
    CKAVULCPPDAttributeManager* manager = nullptr;
    CKAVULCPPDConditionValueAttribute* attribute = nullptr;
    if (const OSStatus status = conditionValueAttributeForKey(*owner, connectiveKey, manager, attribute);
        status != kNoErr) {
        return status;
    }
    return connectiveMediasForConditionValueAttributeManager(manager, attribute, mediaChoice, connectiveMedias);
}

// Finds the choice that the given media leads to, then collects the media of every line with that
// same choice. With lines A to x, B to y and C to x, the media C selects x and the answer is [A,
// C].
OSStatus CKAVULCGetMediaSpecRange::connectiveMediasForConditionValueAttributeManager(
    CKAVULCPPDAttributeManager* manager, CKAVULCPPDConditionValueAttribute* attribute, CFStringRef mediaChoice,
    cf::Ref<CFArrayRef>& connectiveMedias) {
    return statusBoundary([&] {
        if (!manager || !attribute || !mediaChoice) raiseStatus(kParamErr);
        auto medias = cf::mutableArray();
        CKAVULCValueConditionInfo* target = firstHoldingLine(attribute, mediaSettings(mediaChoice).get());
        CFStringRef targetChoice = target ? target->choice() : nullptr;
        // When no line holds, or the holding line has no choice, the list stays empty and the
        // status is 0; the connective range is then empty as well.
        if (targetChoice) {
            for (CFTypeRef item : cf::items(attribute->valueConditionInfos())) {
                auto* line = cf::as<CKAVULCValueConditionInfo*>(item);
                // The target line passes this test too, so its own media is part of the answer.
                if (!line || !cf::equal(line->choice(), targetChoice)) continue;
                // The line's conditions read as a dictionary: a later
                // condition on the same option wins.
                CFStringRef media = nullptr;
                CFArrayRef options = line->conditionOptions();
                CFArrayRef choices = line->conditionChoices();
                // Options and choices are parallel lists paired by index; the double bound stops
                // at the shorter one.
                for (CFIndex i = 0; i < cf::count(options) && i < cf::count(choices); ++i) {
                    if (cf::equal(cf::at<CFStringRef>(options, i), text(option_keywords::kQARN_Medi))) {
                        media = cf::at<CFStringRef>(choices, i);
                    }
                }
                // A line that shares the choice but sets no condition on the media option fails
                // the whole request.
                if (!media) raiseStatus(kParamErr);
                // Medias may repeat here; appendUnlisted later drops the repeated choices they
                // lead to.
                CFArrayAppendValue(medias.get(), media);
            }
        }
        connectiveMedias = std::move(medias);
    });
}

// The same engine query as the last route of mediaSpecRangeForKey, with the ink set option in
// place of the media option.
OSStatus CKAVULCGetMediaSpecRange::inkSetSpecRangeForKey(CFStringRef key, CFStringRef inkSetChoice,
                                                         cf::Ref<CFArrayRef>& inkSetSpecRange) {
    CKAVULCDataManager* manager = dataManager();
    if (!manager) return kParamErr;
    return manager->dataSpecRangeForKey(key, text(option_keywords::kQARN_ISNm), inkSetChoice,
                                        inkSetSpecRange);
}

OSStatus CKAVULCGetMediaSpecRange::margeRangesWithRange1(CFArrayRef range1, CFArrayRef range2,
                                                         cf::Ref<CFArrayRef>& margedRange) {
    return statusBoundary([&] {
        auto merged = cf::mutableArray();
        // With range1 [A, B, C] and range2 [C, A] the result is [A, C]. An empty range2 gives an
        // empty result, not an unrestricted one.
        for (CFTypeRef item : cf::items(range1))
            if (isContainsItem(item, range2)) CFArrayAppendValue(merged.get(), item);
        margedRange = std::move(merged);
    });
}
