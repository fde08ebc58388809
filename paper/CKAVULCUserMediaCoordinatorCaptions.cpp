// CKAVULCUserMediaCoordinatorCaptions.cpp - the captions of user media,
// written as attribute lines and added to the machine plug-in at run time,
// and the custom media menu's user-defined submenu.
//
// The pieces of a line come from the printer's status or from the client, so
// a piece that could change the line's syntax (white space, a quote, a rule
// separator, a colon, a slash, a comma, an escape bracket) is not written;
// the name is escaped instead, so that it reads back unchanged.
#include "paper/CKAVULCUserMediaCoordinator.hpp"

#include "paper/CKAVULCPaperSettingData.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/CKAVULCPrinterStatusValue.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttribute.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using table_value::text;

namespace {

constexpr std::u16string_view kSyntaxCharacters = u"\"*|:/,<>";

bool isWhiteSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 ||
           c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// A piece that can stand in a line as it is: not empty, no white space and
// none of the line's syntax characters.
bool isSafePiece(CFStringRef piece) {
    if (!piece) return false;
    std::u16string_view units = cf::view(piece);
    if (units.empty()) return false;
    for (char16_t c : units) {
        if (isWhiteSpace(c) || kSyntaxCharacters.find(c) != std::u16string_view::npos) return false;
    }
    return true;
}

// The text of a quoted value: the quote and the escape brackets as the
// grammar's hexadecimal escapes.
std::u16string quotedValueText(std::u16string_view text) {
    std::u16string out;
    for (char16_t c : text) {
        switch (c) {
            case u'"': out += u"<22>"; break;
            case u'<': out += u"<3C>"; break;
            case u'>': out += u"<3E>"; break;
            default: out += c;
        }
    }
    return out;
}

std::u16string units(const char* ascii) { return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii)); }

std::u16string units(CFStringRef s) { return std::u16string(cf::view(s)); }

// "@@QARNUI_UserMediaNumber," and the number: the localize key of a caption.
std::u16string localizeKey(CFStringRef number) {
    return u"@@" + units(user_media::kQARNUIUserMediaNumber) + u"," + units(number);
}

// A rule line of a dynamic localize line.
std::u16string ruleLine(const char* pathKeyword, CFStringRef path, CFStringRef userMedia, CFStringRef number) {
    return u"\n*" + units(pathKeyword) + u" " + units(path) + u" *" + units(option_keywords::kQARN_UserMedi) + u" " +
           units(userMedia) + u"|" + localizeKey(number);
}

}  // namespace

// localizedAttributeLines - a localized string line per user media, then a
// dynamic localize line per media, in the order the groups were made.
cf::Ref<CFArrayRef> CKAVULCUserMediaCoordinator::localizedAttributeLines() const {
    auto lines = cf::mutableArray();
    std::vector<std::pair<std::u16string, std::u16string>> groups;
    for (CFTypeRef item : cf::items(activePaperSettingDatas())) {
        auto* setting = cf::as<CKAVULCPaperSettingData*>(item);
        if (!setting || !setting->isUserMedia()) continue;
        auto userMedia = userMediaWithPaperSettingData(setting);
        CFStringRef media = setting->media();
        auto number = printer_status_value::codeText(setting->userMediaNumber());
        if (!userMedia || !isSafePiece(media) || !isSafePiece(number.get())) continue;
        auto name = userMediaName(number.get());
        if (!name) continue;
        // Appended piece by piece: one long operator+ chain makes g++ -O3
        // warn falsely about overlapping copies.
        std::u16string localized = u"*";
        localized += units(attribute_names::kQARNLocalizedString);
        localized += u" /";
        localized += localizeKey(number.get());
        localized += u": \"";
        localized += quotedValueText(cf::view(name.get()));
        localized += u"\"";
        CFArrayAppendValue(lines.get(), cf::string(std::u16string_view(localized)).get());

        const std::u16string groupKey = units(option_keywords::kQARN_MdGropID) + u"," + units(media);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == groupKey; });
        if (group == groups.end()) group = groups.insert(groups.end(), {groupKey, std::u16string()});
        CFStringRef feed = setting->feedSource();
        if (isSafePiece(feed)) group->second += ruleLine(option_keywords::kQARN_FdSo, feed, userMedia.get(), number.get());
        for (CFTypeRef source : cf::items(setting->paperSources())) {
            auto sourceText = cf::as<CFStringRef>(source);
            if (!isSafePiece(sourceText)) continue;
            group->second += ruleLine(option_keywords::kQARN_PSrc, sourceText, userMedia.get(), number.get());
        }
    }
    for (const auto& [groupKey, rules] : groups) {
        const std::u16string line =
            u"*" + units(attribute_names::kQARNDynamicLocalize) + u" " + groupKey + u"/: \"" + rules + u"\"";
        CFArrayAppendValue(lines.get(), cf::string(std::u16string_view(line)).get());
    }
    return lines;
}

OSStatus CKAVULCUserMediaCoordinator::addLocalizedAttribute() {
    auto lines = localizedAttributeLines();
    if (cf::count(lines.get()) == 0) return kNoErr;
    CKAVULCMachinePluginType* plugin = mDataManagerP ? mDataManagerP->machinePluginType() : nullptr;
    if (!plugin) return kParamErr;
    // Records of another plug-in are removed from it first: they must not
    // be handed to this one.
    if (mAddedAttributesPluginP && mAddedAttributesPluginP.get() != plugin) {
        const OSStatus status = removeAddedAttributeInfos();
        if (status != kNoErr) return status;
    }
    cf::Ref<CFMutableDictionaryRef> added;
    const OSStatus status = plugin->addMachinePluginAttributes(lines.get(), &added);
    if (status != kNoErr) return status;
    mAddedAttributesPluginP = cf::retain(plugin);
    for (auto [name, records] : cf::entries(added.get())) {
        auto list = cf::get<CFMutableArrayRef>(mAddedAttributeInfosP.get(), name);
        if (!list) {
            auto made = cf::mutableArray();
            CFDictionarySetValue(mAddedAttributeInfosP.get(), name, made.get());
            list = made.get();
        }
        CFArrayAppendArray(list, cf::as<CFArrayRef>(records), CFRangeMake(0, cf::count(cf::as<CFArrayRef>(records))));
    }
    return kNoErr;
}

OSStatus CKAVULCUserMediaCoordinator::removeAddedAttributeInfosFromPlugin() noexcept {
    if (cf::count(mAddedAttributeInfosP.get()) == 0) return kNoErr;
    if (!mAddedAttributesPluginP) return kParamErr;
    if (mAddedAttributesPluginP->removeMachinePluginAttributeInfos(mAddedAttributeInfosP.get()) != kNoErr) {
        return kParamErr;
    }
    CFDictionaryRemoveAllValues(mAddedAttributeInfosP.get());
    return kNoErr;
}

OSStatus CKAVULCUserMediaCoordinator::removeAddedAttributeInfos() { return removeAddedAttributeInfosFromPlugin(); }

// checkCustomMediaMenu: - only the custom media menu changes: the
// user-defined items get their captions, and the user media at the current
// path its submenu.
OSStatus CKAVULCUserMediaCoordinator::checkCustomMediaMenu(CFMutableDictionaryRef menuItem) {
    if (!cf::equal(cf::get<CFStringRef>(menuItem, menu_keys::kDataID), text(option_keywords::kQARN_CumMedMu)) ||
        !cf::equal(cf::get<CFStringRef>(menuItem, menu_keys::kDataValue), text(user_media::kCustomMediaMenuValue))) {
        return kNoErr;
    }
    if (!mDataManagerP) return kParamErr;
    if (mPaperSettingDatasUntilGetPrinterStatusP) {
        mPaperSettingDatasUntilGetPrinterStatusP = nullptr;
        mIsWaitUntilAutoGetPrinterStatusP = false;
        bool isUserMedia = false;
        auto current = mDataManagerP->dataValueForKeyword(text(option_keywords::kQARN_UserMedi));
        auto base = baseMediaFromMedia(current.get(), isUserMedia);
        const OSStatus status = setDataValuesToDataManager(getUnSelectedUserMediaSettingWithBaseMedia(base.get()).get());
        if (status != kNoErr) return status;
    }
    std::u16string_view title = cf::view(mUserDefinedLocalizeKeywordP.get());
    for (CFTypeRef sub : cf::items(cf::get<CFArrayRef>(menuItem, menu_keys::kSubItems))) {
        auto submenu = cf::as<CFDictionaryRef>(sub);
        if (!cf::equal(cf::get<CFStringRef>(submenu, menu_keys::kDataID), text(option_keywords::kQARN_CumMedMu))) continue;
        for (CFTypeRef leaf : cf::items(cf::get<CFArrayRef>(submenu, menu_keys::kSubItems))) {
            auto item = cf::as<CFMutableDictionaryRef>(leaf);
            CFStringRef itemTitle = cf::get<CFStringRef>(item, menu_keys::kTitle);
            // An empty title is no title: it would match every item.
            if (!item || !itemTitle || title.empty() || cf::view(itemTitle).find(title) == std::u16string_view::npos)
                continue;
            if (!cf::isMutable(item)) return kParamErr;
            cf::Ref<CFStringRef> caption;
            const OSStatus status = mDataManagerP->controlCaptionString(cf::get<CFStringRef>(item, menu_keys::kDataID),
                                                                        cf::get<CFStringRef>(item, menu_keys::kDataValue),
                                                                        caption);
            if (status != kNoErr) return status;
            if (caption) CFDictionarySetValue(item, text(menu_keys::kTitle), caption.get());
        }
    }
    auto paperSetting = paperSettingDataAtCurrentPaperPath();
    auto userMedia = userMediaWithPaperSettingData(paperSetting.get());
    auto number = paperSetting ? printer_status_value::codeText(paperSetting->userMediaNumber()) : nullptr;
    if (!userMedia || !paperSetting->media() || !number) return kNoErr;
    auto name = userMediaName(number.get());
    if (!name) return kNoErr;
    auto leaf = cf::mutableDictionary();
    CFDictionarySetValue(leaf.get(), text(menu_keys::kTitle), name.get());
    CFDictionarySetValue(leaf.get(), text(menu_keys::kDataID), text(option_keywords::kQARN_MdGropID));
    CFDictionarySetValue(leaf.get(), text(menu_keys::kDataValue), userMedia.get());
    auto leaves = cf::mutableArray();
    CFArrayAppendValue(leaves.get(), leaf.get());
    auto submenu = cf::mutableDictionary();
    CFDictionarySetValue(submenu.get(), text(menu_keys::kTitle),
                         mUserDefinedLocalizeKeywordP ? mUserDefinedLocalizeKeywordP.get() : text(""));
    CFDictionarySetValue(submenu.get(), text(menu_keys::kDataID), text(option_keywords::kQARN_CumMedMu));
    CFDictionarySetValue(submenu.get(), text(menu_keys::kDataValue), text(user_media::kUserDefinedMenuValue));
    CFDictionarySetValue(submenu.get(), text(menu_keys::kSubItems), leaves.get());
    auto items = cf::get<CFMutableArrayRef>(menuItem, menu_keys::kSubItems);
    if (items && cf::isMutable(items)) {
        CFArrayAppendValue(items, submenu.get());
    } else {
        auto made = items ? cf::adopt(CFArrayCreateMutableCopy(nullptr, 0, items)) : cf::mutableArray();
        CFArrayAppendValue(made.get(), submenu.get());
        CFDictionarySetValue(menuItem, text(menu_keys::kSubItems), made.get());
    }
    return kNoErr;
}
