// CKAVULCUserMediaCoordinator.cpp - user media: the naming rules, the range
// update, the settings a printer status or a client's values call for, and
// the paper setting lookups.
#include "paper/CKAVULCUserMediaCoordinator.hpp"

#include "paper/CKAVULCPaperSettingData.hpp"
#include "paper/CKAVULCPaperSettingLookup.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "resources/CKAVULCClientInfo.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/CKAVULCPrinterStatusValue.hpp"
#include "resources/UNSString.hpp"
#include "rules/CKAVULCLeadingInteger.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <cstdint>
#include <limits>
#include <string>

using table_value::text;

namespace {

CFStringRef key(const char* constant) { return text(constant); }

// The integer value of a choice, as the platform's string reading gives it.
std::int64_t integerOfChoice(CFStringRef choice) {
    // Both bounds are those of a signed 32-bit integer although the result is 64 bits wide, which
    // leaves callers room to add or subtract the offset before they narrow.
    return CKAVULCLeadingInteger(cf::view(choice), CKAVULCLeadingBlanks::whiteSpace,
                                 std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

void put(CFMutableDictionaryRef d, const char* keyword, CFStringRef value) {
    // A null value leaves the keyword out of the dictionary, and setDataValuesToDataManager then
    // leaves that setting as it is. The setting builders below rely on this to say "don't touch".
    if (value) CFDictionarySetValue(d, key(keyword), value);
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCUserMediaCoordinator)

CKAVULCUserMediaCoordinator::CKAVULCUserMediaCoordinator() : cf::Object(typeID()) { initializeClass(); }

CKAVULCUserMediaCoordinator::~CKAVULCUserMediaCoordinator() { cleanUpClass(); }

void CKAVULCUserMediaCoordinator::initializeClass() noexcept {
    mDataManagerP = nullptr;
    mPaperSettingDatasP = nullptr;
    mPaperSettingDatasUntilGetPrinterStatusP = nullptr;
    mUserDefinedLocalizeKeywordP = nullptr;
    // Creation can fail without the constructor being able to report it, so init() tests this
    // field and gives up the object.
    mAddedAttributeInfosP = cf::mutableDictionary();
    mAddedAttributesPluginP = nullptr;
    mIsWaitUntilAutoGetPrinterStatusP = false;
}

// cleanUpClass - the data manager may be going away itself: the records
// leave the plug-in they were added to, which the coordinator still holds.
void CKAVULCUserMediaCoordinator::cleanUpClass() noexcept {
    // These lists and the data manager can go first because the caption removal below reads
    // neither of them; it works from the records and the held plug-in alone.
    mPaperSettingDatasP = nullptr;
    mPaperSettingDatasUntilGetPrinterStatusP = nullptr;
    mDataManagerP = nullptr;
    mUserDefinedLocalizeKeywordP = nullptr;
    (void)removeAddedAttributeInfosFromPlugin();
    // Released only after the removal, which needs the plug-in and the records together. Dropping
    // either one earlier would leave the captions in a plug-in that a copy may still share.
    mAddedAttributesPluginP = nullptr;
    mAddedAttributeInfosP = nullptr;
}

cf::Ref<CKAVULCUserMediaCoordinator*> CKAVULCUserMediaCoordinator::init() {
    auto made = cf::make<CKAVULCUserMediaCoordinator>();
    if (!made || !made->mAddedAttributeInfosP) return nullptr;
    return made;
}

// ---- naming rules ------------------------------------------------------------

cf::Ref<CFStringRef> CKAVULCUserMediaCoordinator::userMediaWithBaseMedia(CFStringRef baseMedia) {
    if (!baseMedia) return nullptr;
    // The sum wraps as a signed 32-bit integer would.
    const auto choice = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(integerOfChoice(baseMedia) + user_media::kUserMediaOffset));
    // Base "5" gives "10005". At the top of the range, 2147483647 + 10000 wraps to -2147473649.
    return UNSString::stringWithSInt32(choice);
}

cf::Ref<CFStringRef> CKAVULCUserMediaCoordinator::userMediaWithPaperSettingData(
    const CKAVULCPaperSettingData* paperSettingData) {
    if (!paperSettingData || !paperSettingData->isUserMedia()) return nullptr;
    // The paper setting holds the base media, not the choice, so the offset is added here.
    return userMediaWithBaseMedia(paperSettingData->media());
}

cf::Ref<CFStringRef> CKAVULCUserMediaCoordinator::baseMediaFromMedia(CFStringRef media, bool& isUserMedia) {
    // The flag isn't written on this path, so callers set it to false before the call and a
    // missing choice then counts as no user media.
    if (!media) return nullptr;
    const std::int64_t value = integerOfChoice(media);
    // The bound is inclusive: "10005" gives base "5", "10000" gives base "0", both flagged as user
    // media, while "9999" is its own base.
    if (value >= user_media::kUserMediaOffset) {
        isUserMedia = true;
        return UNSString::stringWithSInt64(value - user_media::kUserMediaOffset);
    }
    isUserMedia = false;
    // The caller gets the same string retained, not text rebuilt from the number, so its spelling
    // is kept.
    return cf::retain(media);
}

cf::Ref<CFStringRef> CKAVULCUserMediaCoordinator::userMediaName(CFStringRef userMediaNumber) const {
    std::u16string name(cf::view(mUserDefinedLocalizeKeywordP.get()));
    if (userMediaNumber) {
        name += u' ';
        name += cf::view(userMediaNumber);
    }
    return cf::string(std::u16string_view(name));
}

// ---- set-up --------------------------------------------------------------------

OSStatus CKAVULCUserMediaCoordinator::setupUserMediaCoordinator(CKAVULCPaperDecisionDataManager* dataManager,
                                                                CFStringRef userDefinedLocalizeKeyword) {
    mDataManagerP = dataManager;
    mUserDefinedLocalizeKeywordP = cf::retain(userDefinedLocalizeKeyword);
    // Waiting starts only when both conditions hold. Nothing here turns it off again: that happens
    // when setPaperSettingData brings the printer's answer, or when the custom media menu is
    // checked while a provisional paper setting stands.
    if (dataManager && dataManager->clientInfo() == kCKAVULCClientInfoPDE && dataManager->isSupportPrinterStatusApply()) {
        mIsWaitUntilAutoGetPrinterStatusP = true;
    }
    return kNoErr;
}

// ---- writing -------------------------------------------------------------------

OSStatus CKAVULCUserMediaCoordinator::setDataValuesToDataManager(CFDictionaryRef values) {
    if (!mDataManagerP) return kParamErr;
    for (auto [keyword, value] : cf::entries(values)) {
        auto k = cf::as<CFStringRef>(keyword);
        auto v = cf::as<CFStringRef>(value);
        auto current = mDataManagerP->dataValueForKeyword(k);
        // An unchanged value never reaches the setter. updateUserMediaDataRange depends on this,
        // since it often asks for values that are already current.
        if (cf::equal(current.get(), v)) continue;
        const OSStatus status = mDataManagerP->setDataValue(v, k);
        // The first failure ends the loop; values written before it stay written, so a failed call
        // can leave the three keywords partly updated.
        if (status != kNoErr) return status;
    }
    return kNoErr;
}

cf::Ref<CFDictionaryRef> CKAVULCUserMediaCoordinator::getUnSelectedUserMediaSettingWithBaseMedia(CFStringRef baseMedia) {
    auto setting = cf::mutableDictionary();
    // With a null base media this entry is left out, so only the user media choice and its number
    // are reset and the media itself stays.
    put(setting.get(), option_keywords::kQARN_Medi, baseMedia);
    put(setting.get(), option_keywords::kQARN_UserMedi, key(user_media::kNoUserMedia));
    put(setting.get(), option_keywords::kQARN_UsrMedID, key(user_media::kNoUserMedia));
    return setting;
}

OSStatus CKAVULCUserMediaCoordinator::getOptimizedUserMediaSettingWithPaperSettingData(
    const CKAVULCPaperSettingData* paperSettingData, cf::Ref<CFDictionaryRef>& setting) {
    // Cleared before any check, so a caller that ignores the status sees no setting after a
    // failure instead of an old one.
    setting = nullptr;
    if (!paperSettingData || !paperSettingData->isUserMedia()) {
        setting = getUnSelectedUserMediaSettingWithBaseMedia(nullptr);
        return kNoErr;
    }
    CFStringRef media = paperSettingData->media();
    auto number = printer_status_value::codeText(paperSettingData->userMediaNumber());
    if (!media || !number) return kParamErr;
    auto made = cf::mutableDictionary();
    put(made.get(), option_keywords::kQARN_Medi, media);
    // The three values have to agree: media "5" with number 3 is written as media "5", choice
    // "10005" and number "3".
    put(made.get(), option_keywords::kQARN_UserMedi, userMediaWithBaseMedia(media).get());
    put(made.get(), option_keywords::kQARN_UsrMedID, number.get());
    setting = std::move(made);
    return kNoErr;
}

cf::Ref<CFDictionaryRef> CKAVULCUserMediaCoordinator::getOptimizedMediaSettingWithPaperSettingData(
    const CKAVULCPaperSettingData* paperSettingData, CFStringRef selectedUserMedia) {
    bool isUserMedia = false;
    auto base = baseMediaFromMedia(selectedUserMedia, isUserMedia);
    // An ordinary choice, or none at all, calls for no change whatever the paper setting says.
    if (!isUserMedia) return nullptr;
    // The chosen user media survives only if the paper at the path is user media of the same base.
    // With "10005" chosen, a user media setting of media "5" keeps it and supplies its number;
    // media "6", or no setting, falls through to plain media "5" with choice and number "0".
    if (paperSettingData && base && paperSettingData->isUserMedia() &&
        cf::equal(paperSettingData->media(), base.get())) {
        cf::Ref<CFDictionaryRef> setting;
        (void)getOptimizedUserMediaSettingWithPaperSettingData(paperSettingData, setting);
        // A paper setting without a usable number gives null here, which callers read as nothing
        // to change.
        return setting;
    }
    return getUnSelectedUserMediaSettingWithBaseMedia(base.get());
}

// ---- paper settings --------------------------------------------------------------

CFArrayRef CKAVULCUserMediaCoordinator::activePaperSettingDatas() const noexcept {
    // A list from the printer wins over the provisional one, even when it is empty; the
    // provisional list counts only while no printer list is stored.
    return mPaperSettingDatasP ? mPaperSettingDatasP.get() : mPaperSettingDatasUntilGetPrinterStatusP.get();
}

CKAVULCPaperSettingData* CKAVULCUserMediaCoordinator::paperSettingDataWithPaperPath(CFStringRef paperSource,
                                                                                    CFStringRef feedSource,
                                                                                    CFArrayRef paperSettingDatas) {
    return paperSource ? paper_setting_lookup::paperSettingInList(paperSource, feedSource, paperSettingDatas) : nullptr;
}

CKAVULCPaperSettingData* CKAVULCUserMediaCoordinator::paperSettingDataWithPaperPath(CFStringRef paperSource,
                                                                                    CFStringRef feedSource) const {
    return paperSettingDataWithPaperPath(paperSource, feedSource, activePaperSettingDatas());
}

// paperSettingDataAtCurrentPaperPath - a stored printer status answers for
// the path whenever one exists.
cf::Ref<CKAVULCPaperSettingData*> CKAVULCUserMediaCoordinator::paperSettingDataAtCurrentPaperPath() const {
    return paper_setting_lookup::paperSettingAtCurrentPaperPath(mDataManagerP, activePaperSettingDatas());
}

// ---- the range ------------------------------------------------------------------

OSStatus CKAVULCUserMediaCoordinator::updateUserMediaDataRange() {
    if (!mDataManagerP) return kParamErr;
    return updateUserMediaDataRange(mDataManagerP->nsDataRangeForKeyword(key(option_keywords::kQARN_UserMedi)));
}

// updateUserMediaDataRange: - only the user media of the current path is
// selectable; the current choice follows.
OSStatus CKAVULCUserMediaCoordinator::updateUserMediaDataRange(CKAVULCPaperSourceDataRange* range) {
    if (!range || !mDataManagerP) return kParamErr;
    CFArrayRef selectable = range->dataRange();
    // Walks from the end so that removing a choice doesn't shift those still to be visited.
    for (CFIndex i = cf::count(selectable) - 1; i >= 0; --i) {
        // Retained because the range may drop its own reference when the choice is removed, while
        // the string is still in use as the argument.
        auto choice = cf::retain(cf::at<CFStringRef>(selectable, i));
        if (!choice || integerOfChoice(choice.get()) < user_media::kUserMediaOffset) continue;
        const OSStatus status = range->removeDataRangeValue(choice.get());
        if (status != kNoErr) return status;
        // Fetched again because the removal may have replaced the array the range hands out.
        selectable = range->dataRange();
    }
    auto paperSetting = paperSettingDataAtCurrentPaperPath();
    auto userMedia = userMediaWithPaperSettingData(paperSetting.get());
    auto number = paperSetting ? printer_status_value::codeText(paperSetting->userMediaNumber()) : nullptr;
    if (userMedia) {
        if (!range->isAvailableDataValue(userMedia.get())) {
            const OSStatus status = range->addToAllDataRange(userMedia.get());
            if (status != kNoErr) return status;
        }
        // Added without a test, as the loop above has just taken the user media choices out of the
        // selectable range. The full range is tested first because it may still hold the choice
        // from an earlier update.
        OSStatus status = range->addDataRange(userMedia.get());
        if (status != kNoErr) return status;
        CKAVULCPaperSourceDataRange* numbers = mDataManagerP->nsDataRangeForKeyword(key(option_keywords::kQARN_UsrMedID));
        // Numbers are only added here, and a missing number range is no error: the user media
        // choice stays selectable without it.
        if (numbers && number && !numbers->isAvailableDataValue(number.get())) {
            status = numbers->addToAllDataRange(number.get());
            if (status == kNoErr) status = numbers->addDataRange(number.get());
            if (status != kNoErr) return status;
        }
    }
    auto current = mDataManagerP->dataValueForKeyword(key(option_keywords::kQARN_UserMedi));
    bool isUserMedia = false;
    auto base = baseMediaFromMedia(current.get(), isUserMedia);
    cf::Ref<CFDictionaryRef> write;
    if (range->isCanSetDataValue(current.get())) {
        // The choice already matches the paper at the path, so only the number is refreshed; two
        // user media of the same base share the choice "10005" and differ in the number alone. A
        // settable user media other than the path's one writes nothing.
        if (isUserMedia && cf::equal(current.get(), userMedia.get())) {
            auto setting = cf::mutableDictionary();
            put(setting.get(), option_keywords::kQARN_UsrMedID, number.get());
            write = std::move(setting);
        } else if (!isUserMedia) {
            // An ordinary choice must not keep a leftover user media number, so both keywords go
            // back to "0" and the media is left alone.
            auto setting = cf::mutableDictionary();
            put(setting.get(), option_keywords::kQARN_UserMedi, key(user_media::kNoUserMedia));
            put(setting.get(), option_keywords::kQARN_UsrMedID, key(user_media::kNoUserMedia));
            write = std::move(setting);
        }
    } else {
        // The current choice is no longer selectable: "10005" falls back to media "5" with choice
        // and number "0".
        write = getUnSelectedUserMediaSettingWithBaseMedia(base.get());
    }
    return write ? setDataValuesToDataManager(write.get()) : kNoErr;
}

// ---- printer status and client values ------------------------------------------

OSStatus CKAVULCUserMediaCoordinator::setPaperSettingData(CFArrayRef paperSettingDatas) {
    // Stored before the steps below, because the range update and the caption lines both read the
    // active list.
    mPaperSettingDatasP = cf::retain(paperSettingDatas);
    mPaperSettingDatasUntilGetPrinterStatusP = nullptr;
    mIsWaitUntilAutoGetPrinterStatusP = false;
    OSStatus status = updateUserMediaDataRange();
    // The old captions leave the plug-in before the new list's captions are added; in the other
    // order the removal would take the new records out too, as both are kept in one dictionary.
    if (status == kNoErr) status = removeAddedAttributeInfos();
    if (status == kNoErr) status = addLocalizedAttribute();
    if (status != kNoErr) return status;
    auto paperSetting = paperSettingDataAtCurrentPaperPath();
    // The data manager is present here, since updateUserMediaDataRange fails without one. The
    // choice is read only now because that update may have changed it.
    auto current = mDataManagerP->dataValueForKeyword(key(option_keywords::kQARN_UserMedi));
    auto setting = getOptimizedMediaSettingWithPaperSettingData(paperSetting.get(), current.get());
    return setting ? setDataValuesToDataManager(setting.get()) : kNoErr;
}

// setDataValues: - while the print dialog waits for the printer's status, a
// user media the client chose stands as the only paper setting.
OSStatus CKAVULCUserMediaCoordinator::setDataValues(cf::Ref<CFDictionaryRef>& values) {
    if (!mDataManagerP) return kParamErr;
    // Adjustments go into a copy, so the caller's dictionary is replaced only once a complete
    // adjusted set exists.
    cf::Ref<CFMutableDictionaryRef> copy =
        values ? cf::adopt(CFDictionaryCreateMutableCopy(nullptr, 0, values.get())) : cf::mutableDictionary();
    if (!copy) return kParamErr;
    auto value = [&](const char* keyword) { return cf::get<CFStringRef>(copy.get(), keyword); };
    if (mIsWaitUntilAutoGetPrinterStatusP) {
        // The provisional setting of an earlier call is dropped before any check, so an ordinary
        // choice or a failed call leaves none behind.
        mPaperSettingDatasUntilGetPrinterStatusP = nullptr;
        CFStringRef selected = value(option_keywords::kQARN_UserMedi);
        if (!selected) return kParamErr;
        bool isUserMedia = false;
        auto base = baseMediaFromMedia(selected, isUserMedia);
        if (isUserMedia) {
            CFStringRef source = value(option_keywords::kQARN_PSrc);
            CFStringRef feed = value(option_keywords::kQARN_FdSo);
            CFStringRef number = value(option_keywords::kQARN_UsrMedID);
            // A provisional paper setting needs a full path and a number; without them later
            // lookups could not match it to the path.
            if (!source || !feed || !number || !base) return kParamErr;
            auto info = cf::mutableDictionary();
            // The paper sources entry is a list, so the client's single source is wrapped in an
            // array.
            auto sources = cf::mutableArray();
            CFArrayAppendValue(sources.get(), source);
            CFDictionarySetValue(info.get(), key(printer_status_key::kPaperSources), sources.get());
            put(info.get(), option_keywords::kQARN_FdSo, feed);
            // The base goes in, not the choice: "10005" is stored as "5", and
            // userMediaWithPaperSettingData adds the 10000 back. Storing the choice would add the
            // offset twice.
            put(info.get(), option_keywords::kQARN_Medi, base.get());
            put(info.get(), printer_status_key::kUserMediaNumber, number);
            auto provisional = CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(info.get());
            if (!provisional) return kParamErr;
            auto list = cf::mutableArray();
            CFArrayAppendValue(list.get(), provisional->asCF());
            mPaperSettingDatasUntilGetPrinterStatusP = std::move(list);
            // The captions follow the new provisional list in the same remove-then-add order as in
            // setPaperSettingData. The caller's values stay unadjusted in this branch.
            OSStatus status = removeAddedAttributeInfos();
            if (status == kNoErr) status = addLocalizedAttribute();
            if (status != kNoErr) return status;
        }
    } else {
        CKAVULCPaperSettingData* paperSetting =
            paperSettingDataWithPaperPath(value(option_keywords::kQARN_PSrc), value(option_keywords::kQARN_FdSo));
        auto setting = getOptimizedMediaSettingWithPaperSettingData(paperSetting, value(option_keywords::kQARN_UserMedi));
        if (setting) {
            // Adjusted entries override the client's and its other values stay. If the client asks
            // for "10005" on a path without that user media, the copy ends with media "5" and
            // choice and number "0".
            for (auto [k, v] : cf::entries(setting.get())) CFDictionarySetValue(copy.get(), k, v);
            values = std::move(copy);
        }
    }
    // Runs in both branches. The adjusted values aren't written to the data manager here, so the
    // update works from the choice it holds at this moment.
    return updateUserMediaDataRange();
}
