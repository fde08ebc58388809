// CKAVULCMachinePluginAttrFile.hpp - the reader of the machine plug-in file
// (PDEData.dat, PPD syntax: attribute lines and comments, nothing else) and
// of the attribute lines handed in at run time. It keeps one table:
// attribute name to the list of attribute objects of that name, in the order
// they were read; run-time lines are appended at the end of their name's list.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

class CKAVULCAttributeAnalyzeManager;

class CKAVULCMachinePluginAttrFile : public cf::Object {
public:
    static CFTypeID typeID();

    // ---- InitializeCleanupMethod
    // A parser that has read the file; none when reading fails.
    static cf::Ref<CKAVULCMachinePluginAttrFile*> initWithPath(CFStringRef path, CKAVULCAttributeAnalyzeManager* cache);
    static cf::Ref<CKAVULCMachinePluginAttrFile*> MachinePluginAttrFileWithPath(CFStringRef path,
                                                                                CKAVULCAttributeAnalyzeManager* cache);

    CKAVULCMachinePluginAttrFile();
    ~CKAVULCMachinePluginAttrFile() override;

    // Reads and parses the whole file; on success its table replaces the
    // old one, on failure the old one stays. A file that cannot be read
    // answers the platform's file-read code (260, 257, 256), one that is not
    // UTF-8 261, a structural error -50.
    OSStatus setupAttributeInfosFromFile(CFStringRef path, CKAVULCAttributeAnalyzeManager* cache);
    // The same on text already decoded.
    OSStatus setupAttributeInfosFromText(CFStringRef text, CKAVULCAttributeAnalyzeManager* cache);

    // ---- AccessorMethod
    // The live list of the name, or none.
    CFMutableArrayRef machinePluginAtributesForAttributeName(CFStringRef attributeName) const;
    CFMutableDictionaryRef machinePluginAttributes() const { return mMachinePluginAttributesP.get(); }

    // ---- run-time lines: parses every line; only when all parse are the new
    // objects appended to the table and handed back by name, in line order.
    OSStatus addAttributeInfosFromAttributeStreamDatas(CFArrayRef attributeLines,
                                                       cf::Ref<CFMutableDictionaryRef>* addedInfos,
                                                       CKAVULCAttributeAnalyzeManager* cache);

    // ---- UtilityMethod: the formatting of texts and values.
    // Leading spaces dropped, enclosing double quotes dropped, escapes replaced.
    static OSStatus attributeFormatString(CFStringRef string, CFRange range, cf::Ref<CFStringRef>* formatString,
                                          CKAVULCAttributeAnalyzeManager* cache);
    static OSStatus prefixSpaceCodeRemovedString(CFStringRef string, CFRange range, CFRange* removedRange);
    static OSStatus hexDataReplacedString(CFStringRef string, CFIndex startLocation, cf::Ref<CFStringRef>* replacedString,
                                          CKAVULCAttributeAnalyzeManager* cache);

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableDictionaryRef> mMachinePluginAttributesP;
};
