// CKAVULCMachinePluginType.hpp - the attribute data source over the printer
// model's machine plug-in file (PDEData.dat in the model folder, or in its
// ink-set sub-folder). It answers the two primitives from the parsed table,
// lets its base build the option manager and the rule managers from it, and
// takes attribute lines at run time into the table and thirteen managers.
#pragma once

#include "ppd/CKAVULCAttributeDataType.hpp"

class CKAVULCMachinePluginAttrFile;

class CKAVULCMachinePluginType : public CKAVULCAttributeDataType {
public:
    static CFTypeID typeID();

    // ---- InitializeCleanupMethod
    CKAVULCMachinePluginType();
    ~CKAVULCMachinePluginType() override;
    // init followed by the set-up of the same arguments; none when it fails.
    static cf::Ref<CKAVULCMachinePluginType*> initWithMachinePluginName(CFStringRef bundleName,
                                                                        CFStringRef driverBasePath,
                                                                        CFStringRef language, CFStringRef inkSet,
                                                                        CKAVULCAttributeAnalyzeManager* cache);
    static cf::Ref<CKAVULCMachinePluginType*> initWithMachinePluginFilePath(CFStringRef path, CFStringRef language,
                                                                            CKAVULCAttributeAnalyzeManager* cache);

    // ---- MachinePluginMethod: set-up
    // Locates, parses and builds everything; -50 when no file is found.
    OSStatus setMachinePluginName(CFStringRef bundleName, CFStringRef driverBasePath, CFStringRef language,
                                  CFStringRef inkSet, CKAVULCAttributeAnalyzeManager* cache);
    OSStatus setMachinePluginFilePath(CFStringRef path, CFStringRef language, CKAVULCAttributeAnalyzeManager* cache);
    OSStatus setMachinePluginFileAttributeFile(CKAVULCMachinePluginAttrFile* attrFile, CFStringRef language);
    // The file in the model folder (driver base folder, "/Machine/", bundle
    // name), else in its sub-folder named by the ink set (the flag then YES);
    // none when neither holds one or a name would leave its folder.
    static cf::Ref<CFStringRef> machinePluginPathWithName(CFStringRef bundleName, CFStringRef driverBasePath,
                                                          CFStringRef inkSet, bool* isManaulInkSet);
    // The located file's creation and modification dates.
    static OSStatus machinePluginDateInfo(CFStringRef bundleName, CFStringRef driverBasePath, CFStringRef inkSet,
                                          cf::Ref<CFDateRef>* creationDate, cf::Ref<CFDateRef>* modificationDate);

    // ---- primitives over the parsed table
    using CKAVULCAttributeDataType::attributeCountForKeyword;
    OSStatus attributeDataForKeyword(CFStringRef keyword, std::uint32_t index,
                                     cf::Ref<CKAVULCPPDAttribute*>* attribute) override;
    OSStatus attributeCountForKeyword(CFStringRef keyword, std::uint32_t* count) override;

    // ---- run-time lines
    // Parses the lines into the table and hands their objects to the
    // thirteen managers; the out-parameter (may be null) receives what was
    // added, by name, for a later removal.
    OSStatus addMachinePluginAttributes(CFArrayRef attributeLines,
                                        cf::Ref<CFMutableDictionaryRef>* addedAttributeInfos);
    // Takes the lines of an earlier addition out of the managers and the table.
    OSStatus removeMachinePluginAttributeInfos(CFDictionaryRef addedAttributeInfos);
    // One manager's step of an addition; a manager never built takes nothing.
    OSStatus addAttributes(CFArrayRef attributes, CKAVULCPPDAttributeManager* attributeManager,
                           CKAVULCPPDAttribute::Class attributeClass);

    // ---- AccessorMethod
    bool isManualInkSet() const { return mIsManualInkSet; }
    CKAVULCMachinePluginAttrFile* machinePluginAttrFile() const { return mMachinePluginAttrFileP.get(); }

protected:
    cf::Ref<CKAVULCPPDOptionManager*> makePPDOptionManager() override;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CKAVULCMachinePluginAttrFile*> mMachinePluginAttrFileP;
    bool mIsManualInkSet = false;
};
