// CKAVULCMachinePluginOption.cpp - a plug-in option from its attribute lines.
#include "ppd/CKAVULCMachinePluginOption.hpp"

#include "ppd/CKAVULCAttributeDataType.hpp"
#include "ppd/CKAVULCMachinePluginChoice.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"

#include <string>

namespace {

// The plug-in's own option lines (PPD keywords).
constexpr char16_t kDefaultPrefix[] = u"Default";
constexpr char kOrderDependencyName[] = "OrderDependency";
using attribute_names::kTranslationSuffix;
constexpr char16_t kLanguageSeparator = u'.';

// Works on UTF-16 units, as the views do, and returns a new string that the caller's reference
// owns.
cf::Ref<CFStringRef> joined(std::u16string_view first, std::u16string_view second) {
    std::u16string name(first);
    name += second;
    return cf::string(std::u16string_view(name));
}

// The length test must come first: the sizes are unsigned, so a suffix longer than the string
// would wrap the start position. With "30 AnySetup *Duplex" (19 units) and "Duplex" (6), the
// comparison starts at unit 13 and matches. An empty suffix matches every string.
bool hasSuffix(CFStringRef string, CFStringRef suffix) {
    const std::u16string_view s = cf::view(string);
    const std::u16string_view t = cf::view(suffix);
    return s.size() >= t.size() && s.substr(s.size() - t.size()) == t;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCMachinePluginOption)

CKAVULCMachinePluginOption::CKAVULCMachinePluginOption() : CKAVULCPPDOption(typeID()) { initializeClass(); }

CKAVULCMachinePluginOption::~CKAVULCMachinePluginOption() = default;

void CKAVULCMachinePluginOption::initializeClass() noexcept { mOrder = 0; }

// initWithOptionNameAttribute - keyword from the spec without its "*", title
// from the text, then order, translated title, default and choices.
cf::Ref<CKAVULCMachinePluginOption*> CKAVULCMachinePluginOption::initWithOptionNameAttribute(
    CKAVULCPPDAttribute* optionNameAttribute, CKAVULCAttributeDataType* attributeDataType) {
    if (!optionNameAttribute) return nullptr;
    const std::u16string_view spec = cf::view(optionNameAttribute->specifierString());
    // This check also guards the substr(1) below, which needs at least one unit. The first unit is
    // dropped without being compared with "*", so "*Duplex" gives "Duplex".
    if (spec.empty()) return nullptr;
    auto self = cf::Ref<CKAVULCMachinePluginOption*>::adopt(new CKAVULCMachinePluginOption());
    self->mKeywordP = cf::string(spec.substr(1));
    self->mHumanReadableTitleP = cf::retain(optionNameAttribute->humanReadableText());
    if (!self->mKeywordP) return nullptr;
    // The steps look up their lines by the keyword, so it has to be stored before they run. The
    // first one that reports an error ends the sequence, and the partly filled option is released
    // when the function returns none.
    const OSStatus status = statusBoundary([&] {
        raiseIfError(self->setupOrder(attributeDataType));
        raiseIfError(self->updateHumanReadableText(attributeDataType));
        raiseIfError(self->setupDefaultChoice(attributeDataType));
        raiseIfError(self->setupMachinePluginChoices(attributeDataType));
    });
    if (status != kNoErr) return nullptr;
    return self;
}

// setupOrder - the leading number of the first "OrderDependency" value that
// ends with the keyword (a plain suffix test).
OSStatus CKAVULCMachinePluginOption::setupOrder(CKAVULCAttributeDataType* attributeDataType) {
    if (!attributeDataType) return kParamErr;
    auto name = cf::string(kOrderDependencyName);
    auto orders = attributeDataType->attributesForKeyword(name.get());
    for (CFTypeRef item : cf::items(orders.get())) {
        auto* attribute = cf::as<CKAVULCPPDAttribute*>(item);
        // Lines of other options are passed over, and the break below makes the first match count.
        // When none matches, the order stays 0 and the step still succeeds.
        if (!attribute || !hasSuffix(attribute->valueString(), mKeywordP.get())) continue;
        // CFStringGetDoubleValue reads the number at the start and ignores what follows, so "30
        // AnySetup *Duplex" gives 30.0. A value that does not start with a number gives 0.0, the
        // same as having no line at all.
        mOrder = CFStringGetDoubleValue(attribute->valueString());
        break;
    }
    return kNoErr;
}

// updateHumanReadableText - the title of "<language>.Translation" whose spec
// is exactly the keyword; without a language the "OpenUI" text stays.
OSStatus CKAVULCMachinePluginOption::updateHumanReadableText(CKAVULCAttributeDataType* attributeDataType) {
    // Unlike the other steps, this one accepts a missing source, because a translated title is
    // optional.
    if (!attributeDataType || !attributeDataType->language()) return kNoErr;
    auto name = joined(cf::view(attributeDataType->language()), kTranslationSuffix);
    auto translations = attributeDataType->attributesForKeyword(name.get());
    for (CFTypeRef item : cf::items(translations.get())) {
        auto* attribute = cf::as<CKAVULCPPDAttribute*>(item);
        if (attribute && cf::equal(attribute->specifierString(), mKeywordP.get())) {
            mHumanReadableTitleP = cf::retain(attribute->humanReadableText());
            break;
        }
    }
    return kNoErr;
}

// setupDefaultChoice - the value of "Default<keyword>"; an option without
// one is not made.
OSStatus CKAVULCMachinePluginOption::setupDefaultChoice(CKAVULCAttributeDataType* attributeDataType) {
    if (!attributeDataType) return kParamErr;
    // For the keyword "Duplex" the name looked up is "DefaultDuplex".
    auto name = joined(kDefaultPrefix, cf::view(mKeywordP.get()));
    auto value = attributeDataType->valueStringForKeyword(name.get());
    if (!value) return kParamErr;
    mDefaultChoiceP = std::move(value);
    return kNoErr;
}

// setupMachinePluginChoices - one choice per line named "<language>.<keyword>"
// (with a language) or "<keyword>", in file order; no fallback between them.
OSStatus CKAVULCMachinePluginOption::setupMachinePluginChoices(CKAVULCAttributeDataType* attributeDataType) {
    if (!attributeDataType) return kParamErr;
    cf::Ref<CFStringRef> name = cf::retain(mKeywordP.get());
    if (CFStringRef language = attributeDataType->language()) {
        // With language "fr" and keyword "Duplex" the lines looked up are those named "fr.Duplex";
        // without a language they are those named "Duplex".
        std::u16string prefixed(cf::view(language));
        prefixed += kLanguageSeparator;
        name = joined(prefixed, cf::view(mKeywordP.get()));
    }
    // The choices are gathered in a local list, so an early return leaves the option's present
    // list and index untouched.
    ChoiceList list;
    // Finding no lines is not an error here: the option is then made with zero choices.
    auto lines = attributeDataType->attributesForKeyword(name.get());
    for (CFTypeRef item : cf::items(lines.get())) {
        auto choice = CKAVULCMachinePluginChoice::initWithAttribute(cf::as<CKAVULCPPDAttribute*>(item));
        if (!choice) return kParamErr;
        list.push_back(cf::Ref<CKAVULCPPDChoice*>(choice));
    }
    mPPDChoicesP = std::move(list);
    // The index is emptied before it is refilled from the new list, so that no entry of a replaced
    // choice survives a repeated call.
    mPPDChoiceInfoP.clear();
    for (const auto& choice : mPPDChoicesP) indexChoice(choice.get());
    return kNoErr;
}

CFStringRef CKAVULCMachinePluginOption::keyword() { return mKeywordP.get(); }

CFStringRef CKAVULCMachinePluginOption::defaultChoice() { return mDefaultChoiceP.get(); }

CFStringRef CKAVULCMachinePluginOption::humanReadableTitle() { return mHumanReadableTitleP.get(); }

double CKAVULCMachinePluginOption::order() const { return mOrder; }

std::int32_t CKAVULCMachinePluginOption::choicesCount() const { return static_cast<std::int32_t>(mPPDChoicesP.size()); }
