// RuleKinds.cpp - fuzzes the parsers of the conditional rule kinds (linked
// values with and without previous condition, condition and constrained
// values, UI constraints, current-value fixes, presets and keyword orders)
// and their managers' loads, look-ups and run-time additions.
//
// Input: one byte choosing the kind, then attribute records separated by
// 0x1E; each record is "spec" 0x00 "value" (no 0x00: the whole record is the
// value). Invalid UTF-8 is left out.
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCAttributeDataType.hpp"
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr char kRecordSeparator = '\x1e';
// A zero byte can serve as a separator because the input is held as a view with a length, which a
// zero does not end.
constexpr char kSpecSeparator = '\0';

// A source holding the fuzzed attributes under every name it is asked for.
class FuzzSource : public CKAVULCAttributeDataType {
public:
    using CKAVULCAttributeDataType::attributeCountForKeyword;

    explicit FuzzSource(CKAVULCAttributeAnalyzeManager* cache) { setAttributeAnalyzeManager(cache); }

    void add(cf::Ref<CKAVULCPPDAttribute*> attribute) { attributes_.push_back(std::move(attribute)); }
    // Built on the first call and kept, so all attributes must be added before then; later
    // additions would not show in it. The source owns the list and callers only borrow it.
    CFArrayRef list() {
        if (!list_) {
            list_ = cf::mutableArray();
            for (auto& a : attributes_) CFArrayAppendValue(list_.get(), a.cf());
        }
        return list_.get();
    }

    // Matches the index range of attributeDataForKeyword: valid indexes run from 0 to this count
    // less one, in the order of addition, whatever the keyword.
    OSStatus attributeCountForKeyword(CFStringRef, std::uint32_t* count) override {
        if (count) *count = static_cast<std::uint32_t>(attributes_.size());
        return kNoErr;
    }
    OSStatus attributeDataForKeyword(CFStringRef, std::uint32_t index,
                                     cf::Ref<CKAVULCPPDAttribute*>* attribute) override {
        if (index >= attributes_.size()) return kParamErr;
        if (attribute) *attribute = attributes_[index];
        return kNoErr;
    }

private:
    std::vector<cf::Ref<CKAVULCPPDAttribute*>> attributes_;
    cf::Ref<CFMutableArrayRef> list_;
};

// Reads every string the kinds hand out, so that a bad one shows up.
void touch(CFTypeRef object) {
    // Strings are converted to UTF-8 to force a full read; arrays and dictionaries are walked
    // recursively, down to the strings inside them. Objects of other types are ignored.
    if (auto s = cf::as<CFStringRef>(object)) {
        (void)cf::utf8(s);
    } else if (auto a = cf::as<CFArrayRef>(object)) {
        for (CFTypeRef item : cf::items(a)) touch(item);
    } else if (auto d = cf::as<CFDictionaryRef>(object)) {
        for (const auto& e : cf::entries(d)) {
            touch(e.key);
            touch(e.value);
        }
    }
}

// Pairs keys and choices by position, stopping at the shorter list: three keys with two choices
// give two entries. The dictionary is not cleared first, so earlier entries stay and a repeated
// key takes the later choice.
CFDictionaryRef settingOf(CFArrayRef keys, CFArrayRef choices, CFMutableDictionaryRef into) {
    const CFIndex n = std::min(cf::count(keys), cf::count(choices));
    for (CFIndex i = 0; i < n; ++i)
        CFDictionarySetValue(into, CFArrayGetValueAtIndex(keys, i), CFArrayGetValueAtIndex(choices, i));
    return into;
}

// Drives one kind in two stages: each attribute is parsed by itself, then a manager loads the
// whole source and is probed after the load, the addition and the removal. Probe is a generic
// callable, since it receives a different manager type for each kind.
template <class Manager, class Kind, class Probe>
void run(FuzzSource& source, CKAVULCAttributeAnalyzeManager* cache, Probe&& probe) {
    for (CFTypeRef item : cf::items(source.list())) {
        if (auto object = CKAVULCPPDAttribute::initWithPPDAttribute<Kind>(cf::as<CKAVULCPPDAttribute*>(item), cache))
            touch(object->attributeKeyword());
    }
    // The manager is given the source's address, so the source has to outlive it; this reference
    // to the manager goes at the end of the function.
    auto manager = Manager::initWithPPDFileType(&source);
    if (!manager) return;
    probe(*manager.get());
    // Run-time lines: the same attributes again, then taken out.
    manager->addAttributes(source.list(), CKAVULCPPDAttribute::classOf<Kind>(), cache);
    probe(*manager.get());
    // Removal uses the same objects that were added, and the last probe then looks up in whatever
    // remains.
    manager->removeAttributes(source.list());
    probe(*manager.get());
}

void fuzzKind(std::uint8_t kind, FuzzSource& source, CKAVULCAttributeAnalyzeManager* cache) {
    // Shared by reference with the probes that need a setting. It is never emptied, so it grows
    // over the rules and over the three probes of a run, and look-ups also see options from
    // earlier rules.
    auto setting = cf::mutableDictionary();
    // Every byte selects a kind: 7 gives case 0 again, and 13 gives 13 % 7 = 6, which lands in
    // default.
    switch (kind % 7) {
        case 0:
            run<CKAVULCPPDLinkValueAttributeManager, CKAVULCPPDLinkValueAttribute>(source, cache, [&](auto& m) {
                for (CFTypeRef item : cf::items(m.ppdAttributes())) {
                    // The cast relies on the manager listing only rules of its own class; the same
                    // holds for the probes below.
                    auto* rule = cf::as<CKAVULCPPDLinkValueAttribute*>(item);
                    touch(m.ppdLinkValuesToKeyword(rule->linkFromKeyword(), rule->linkFromChoice()).cf());
                    touch(m.ppdLinkValuesToKeyword(rule->linkFromKeyword(), CFSTR("")).cf());
                    for (std::int32_t i = 0; i < rule->linkToItemCount(); ++i) {
                        touch(rule->linkToKeywordAtIndex(i));
                        (void)rule->isLinkToPresetAtIndex(i);
                    }
                }
            });
            break;
        case 1:
            run<CKAVULCPPDLinkValueWithPreviousConditionAttributeManager,
                CKAVULCPPDLinkValueWithPreviousConditionAttribute>(source, cache, [&](auto& m) {
                touch(m.ppdAttributeKeywords());
                for (CFTypeRef item : cf::items(m.ppdAttributes())) {
                    auto* rule = cf::as<CKAVULCPPDLinkValueWithPreviousConditionAttribute*>(item);
                    (void)m.isContainsKeyword(rule->keyword());
                    for (CFTypeRef line : cf::items(rule->valueConditionInfos())) {
                        auto* record = cf::as<CKAVULCLinkValueConditionInfo*>(line);
                        // Enters this line's conditions into the setting ahead of the look-up that
                        // follows the loop. If one line has A=1 and the next A=2, the look-up runs
                        // with A=2.
                        settingOf(record->conditionOptions(), record->conditionChoices(), setting.get());
                        touch(record->linkValueDictionary().cf());
                    }
                    touch(m.linkValueConditionInfoForKeyword(rule->keyword(), rule->choice(), setting.get()).cf());
                }
            });
            break;
        case 2:
            run<CKAVULCPPDConditionValueAttributeManager, CKAVULCPPDConditionValueAttribute>(
                source, cache, [&](auto& m) {
                    // This list comes back as an owned reference, so sorted must live as long as
                    // the loop that reads it; the other probes walk lists borrowed from the
                    // manager.
                    auto sorted = m.sortedPPDConditionValueAttributes(nullptr);
                    for (CFTypeRef item : cf::items(sorted.get())) {
                        auto* rule = cf::as<CKAVULCPPDConditionValueAttribute*>(item);
                        (void)m.conditionValueAttributeForKeyword(rule->keyword());
                        for (CFTypeRef line : cf::items(rule->valueConditionInfos()))
                            touch(cf::as<CKAVULCValueConditionInfo*>(line)->choice());
                    }
                });
            break;
        case 3:
            run<CKAVULCPPDConstrainedValueAttributeManager, CKAVULCPPDConstrainedValueAttribute>(
                source, cache, [&](auto& m) {
                    for (CFTypeRef item : cf::items(m.ppdAttributes())) {
                        auto* rule = cf::as<CKAVULCPPDConstrainedValueAttribute*>(item);
                        touch(m.ppdConstrainedValuesToKeyword(rule->constrainedValueKeyword()));
                        touch(rule->constrainedLinkValues());
                    }
                });
            break;
        case 4:
            run<CKAVULCPPDMultiUIConstraintAttributeManager, CKAVULCPPDMultiUIConstraintAttribute>(
                source, cache, [&](auto& m) {
                    touch(m.forceConstraintInfos());
                    for (CFTypeRef item : cf::items(m.ppdAttributes())) {
                        auto* rule = cf::as<CKAVULCPPDMultiUIConstraintAttribute*>(item);
                        touch(m.ppdUIConstraintsToKeyword(rule->constraintKeyword()));
                        (void)rule->isSkip();
                    }
                });
            break;
        case 5:
            run<CKAVULCPPDUICurrentValueFixAttributeManager, CKAVULCPPDUICurrentValueFixAttribute>(
                source, cache, [&](auto& m) {
                    for (CFTypeRef item : cf::items(m.ppdUICurrentValueFixAttributes()))
                        touch(cf::as<CKAVULCPPDUICurrentValueFixAttribute*>(item)->uiFixValueKeywordArray());
                });
            break;
        default:
            // The same attributes serve as presets and as keyword orders.
            run<CKAVULCPPDPresetAttributeManager, CKAVULCPPDPresetAttribute>(source, cache, [&](auto& m) {
                for (CFTypeRef item : cf::items(m.ppdPresetAttributes())) {
                    auto* preset = cf::as<CKAVULCPPDPresetAttribute*>(item);
                    touch(preset->presetDictionary().cf());
                    // Makes the preset's own values part of the setting, so that the first preset
                    // look-up below has them to compare with; the second passes no setting at all.
                    settingOf(preset->presetKeywords(), preset->presetChoices(), setting.get());
                    // A preset need not have a keyword order, so null is a normal result here.
                    if (auto* order = m.presetKeywordOrderAttributeToPresetKeyword(preset->specifierString()))
                        touch(order->keywords().cf());
                    (void)m.ppdPresetAttributeToPresetKeyword(preset->specifierString(), setting.get());
                    (void)m.ppdPresetAttributeToPresetKeyword(preset->specifierString(), nullptr);
                }
            });
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Byte 0 is read below, and size - 1 would wrap around for an empty input.
    if (size == 0) return 0;
    auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    auto source = cf::make<FuzzSource>(cache.get());
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    auto name = cf::string("QARNRule");
    auto empty = cf::string("");
    // Takes one record per pass. The exit test comes after the record is used, so the last one
    // counts without a closing separator; an input that ends with a separator yields one more,
    // empty record.
    while (true) {
        const std::size_t end = input.find(kRecordSeparator);
        std::string_view record = input.substr(0, end);
        const std::size_t split = record.find(kSpecSeparator);
        // Only the first zero byte splits: "a", zero, "b", zero, "c" gives the spec "a" and a
        // value that still has the second zero in it.
        auto spec = cf::string(split == std::string_view::npos ? std::string_view() : record.substr(0, split));
        auto value = cf::string(split == std::string_view::npos ? record : record.substr(split + 1));
        if (spec && value) {
            if (auto attribute = CKAVULCPPDAttribute::initWithPPDAttributeName(name.get(), spec.get(), empty.get(),
                                                                               value.get(), cache.get()))
                source->add(std::move(attribute));
        }
        if (end == std::string_view::npos) break;
        // Here end is the index of a separator that was found, so end + 1 is at most the length of
        // input.
        input.remove_prefix(end + 1);
    }
    fuzzKind(data[0], *source.get(), cache.get());
    return 0;
}
