// CKAVULCPPDAttribute.hpp - one attribute line (name, spec, text, value),
// the base of every extension attribute kind, and the tokenizers of the
// rule value syntax that all kinds share.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULCAttributeAnalyzeManager;
struct ppd_attr_s;

class CKAVULCPPDAttribute : public cf::Object {
public:
    // A kind class: makes an object of the kind from another attribute's four
    // strings (the copying initialiser of that kind); none when the kind's
    // parse rejects the value.
    using Class = cf::Ref<CKAVULCPPDAttribute*> (*)(const CKAVULCPPDAttribute* attribute,
                                                     CKAVULCAttributeAnalyzeManager* cache);

    static CFTypeID typeID();

    // ---- InitializeCleanupMethod
    // The designated initialiser of every kind T (T derives from this class).
    template <class T = CKAVULCPPDAttribute>
    static cf::Ref<T*> initWithPPDAttributeName(CFStringRef name, CFStringRef spec, CFStringRef text,
                                                CFStringRef value, CKAVULCAttributeAnalyzeManager* cache) {
        auto object = cf::make<T>();
        if (object->designatedInitialize(name, spec, text, value, cache) != kNoErr) return nullptr;
        return object;
    }
    template <class T = CKAVULCPPDAttribute>
    static cf::Ref<T*> initWithPPDAttributeType(const ppd_attr_s* record, CKAVULCAttributeAnalyzeManager* cache) {
        auto object = cf::make<T>();
        if (object->recordInitialize(record, cache) != kNoErr) return nullptr;
        return object;
    }
    template <class T = CKAVULCPPDAttribute>
    static cf::Ref<T*> initWithPPDAttribute(const CKAVULCPPDAttribute* attribute,
                                            CKAVULCAttributeAnalyzeManager* cache) {
        if (!attribute) return nullptr;
        return initWithPPDAttributeName<T>(attribute->attributeName(), attribute->specifierString(),
                                           attribute->humanReadableText(), attribute->valueString(), cache);
    }
    // The kind class of T, for the managers.
    template <class T>
    static Class classOf() {
        return [](const CKAVULCPPDAttribute* attribute, CKAVULCAttributeAnalyzeManager* cache) {
            return cf::Ref<CKAVULCPPDAttribute*>(initWithPPDAttribute<T>(attribute, cache));
        };
    }

    CKAVULCPPDAttribute();
    ~CKAVULCPPDAttribute() override;

    // ---- AccessorMethod (the strings themselves, never none after creation)
    CFStringRef attributeName() const { return mAttributeNameP.get(); }
    CFStringRef specifierString() const { return mSpecifierStringP.get(); }
    CFStringRef humanReadableText() const { return mHumanReadableTextP.get(); }
    CFStringRef valueString() const { return mValueStringP.get(); }
    CKAVULCAttributeAnalyzeManager* attributeAnalyzeManager() const { return mAttributeAnalyzeManagerP; }

    // ---- kind hooks
    virtual OSStatus setupAttributeData();
    virtual bool isSkip() const;
    virtual CFStringRef attributeKeyword() const;

    // ---- UtilityMethod: the rule value tokenizers.
    // Ranges are absolute in the string; positions are relative to the range
    // start (-1 before it). Out-parameters given as null are not written.
    bool nextSeparateString(CFStringRef string, CFRange range, std::int32_t position, CFStringRef separateCharacter,
                            std::int32_t* foundPosition, CFRange* foundStringRange) const;
    bool nextSeparateStringWithSeparateString(CFStringRef string, CFRange range, std::int32_t position,
                                              CFStringRef separateString, std::int32_t* foundPosition,
                                              CFRange* foundStringRange) const;
    OSStatus keywordsFromString(CFStringRef string, CFRange range, cf::Ref<CFMutableArrayRef>* keywords) const;
    OSStatus valuesFromString(CFStringRef string, CFRange range, cf::Ref<CFMutableArrayRef>* values) const;
    OSStatus separateKeywordAndChoiceFromString(CFStringRef string, CFRange range, cf::Ref<CFStringRef>* keyword,
                                                cf::Ref<CFStringRef>* choice) const;
    OSStatus separatekeywordsAndChoicesFromString(CFStringRef string, CFRange range,
                                                  cf::Ref<CFMutableArrayRef>* keywords,
                                                  cf::Ref<CFMutableArrayRef>* choices) const;
    OSStatus conditionDictionaryFromString(CFStringRef string, CFRange range,
                                           cf::Ref<CFMutableDictionaryRef>* conditionDictionary) const;

protected:
    explicit CKAVULCPPDAttribute(CFTypeID kindTypeID);

    // Kinds that normalise their value replace it while they parse.
    void replaceValueString(cf::Ref<CFStringRef> value) { mValueStringP = std::move(value); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    OSStatus designatedInitialize(CFStringRef name, CFStringRef spec, CFStringRef text, CFStringRef value,
                                  CKAVULCAttributeAnalyzeManager* cache);
    OSStatus recordInitialize(const ppd_attr_s* record, CKAVULCAttributeAnalyzeManager* cache);
    OSStatus wordList(CFStringRef string, CFRange range, bool removeAsterisk, cf::Ref<CFMutableArrayRef>* words) const;
    template <class Pair>
    OSStatus walkConditions(CFStringRef string, CFRange range, Pair&& pair) const;

    cf::Ref<CFStringRef> mAttributeNameP;
    cf::Ref<CFStringRef> mSpecifierStringP;
    cf::Ref<CFStringRef> mHumanReadableTextP;
    cf::Ref<CFStringRef> mValueStringP;
    CKAVULCAttributeAnalyzeManager* mAttributeAnalyzeManagerP = nullptr;  // not owned: the context's cache
};
