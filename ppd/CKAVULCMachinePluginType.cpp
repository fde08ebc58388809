// CKAVULCMachinePluginType.cpp - the machine plug-in source: locating and
// parsing PDEData.dat, the primitives over its table, and run-time lines.
#include "ppd/CKAVULCMachinePluginType.hpp"

#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCMachinePluginAttrFile.hpp"
#include "ppd/CKAVULCMachinePluginOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCFileDates.hpp"
#include "resources/CKAVULCPrinterInfoModelFolder.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDAvailableWidthAttribute.hpp"
#include "rules/CKAVULCPPDConditionValueAttribute.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttribute.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttribute.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttribute.hpp"
#include "rules/CKAVULCPPDHelpTagAttribute.hpp"
#include "rules/CKAVULCPPDHierarchizedMenuInfoAttribute.hpp"
#include "rules/CKAVULCPPDLinkValueAttribute.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttribute.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttribute.hpp"
#include "rules/CKAVULCPPDPresetAttribute.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttribute.hpp"

#include <CoreFoundation/CFBundle.h>
#include <Support/PathComponent.hpp>

namespace {

using Kind = CKAVULCAttributeManagerKind;

// The plug-in file in the model folder: resource "PDEData" of type "dat".
constexpr char kMachinePluginResourceName[] = "PDEData";
constexpr char kMachinePluginResourceType[] = "dat";

// The thirteen managers that take run-time lines, in the order they are
// served; the lines go by their plain attribute name (localized strings
// too, whatever language prefix the manager loaded its file lines under).
struct RunTimeManager {
    Kind kind;
    const char* attributeName;
    // A function rather than a class value, so the table can be a compile-time constant and the
    // class is asked for only when lines are added.
    CKAVULCPPDAttribute::Class (*attributeClass)();
};

// Gives each attribute class a plain function of one common signature, whose address can stand in
// the table below.
template <class T>
CKAVULCPPDAttribute::Class kindClass() {
    return CKAVULCPPDAttribute::classOf<T>();
}

// In each row the name selects the lines, the kind selects the manager that receives them, and the
// class is passed along with them. Addition and removal both walk this table, so a row's name and
// kind must stay paired. The class alone does not identify a row: the two available-width rows
// share one. Added lines whose name is not listed here go into the parsed table only.
constexpr RunTimeManager kRunTimeManagers[] = {
    {Kind::Preset, attribute_names::kQARNPreset, &kindClass<CKAVULCPPDPresetAttribute>},
    {Kind::HelpTag, attribute_names::kQARNHelpTag, &kindClass<CKAVULCPPDHelpTagAttribute>},
    {Kind::MultiUIConstraint, attribute_names::kQARNUIConstraint, &kindClass<CKAVULCPPDMultiUIConstraintAttribute>},
    {Kind::LinkValue, attribute_names::kQARNLinkValue, &kindClass<CKAVULCPPDLinkValueAttribute>},
    {Kind::ConstrainedValue, attribute_names::kQARNConstrainedValue, &kindClass<CKAVULCPPDConstrainedValueAttribute>},
    {Kind::UICurrentValueFix, attribute_names::kQARNUICurrentValueFix,
     &kindClass<CKAVULCPPDUICurrentValueFixAttribute>},
    {Kind::LocalizedString, attribute_names::kQARNLocalizedString, &kindClass<CKAVULCPPDLocalizedStringAttribute>},
    {Kind::ConditionValue, attribute_names::kQARNConditionValue, &kindClass<CKAVULCPPDConditionValueAttribute>},
    {Kind::DynamicLocalize, attribute_names::kQARNDynamicLocalize, &kindClass<CKAVULCPPDDynamicLocalizeAttribute>},
    {Kind::AvailableWidth, attribute_names::kQARNAvailableWidth, &kindClass<CKAVULCPPDAvailableWidthAttribute>},
    {Kind::LFPCutPaperAvailableWidth, attribute_names::kQARNLFPCutAvailableWidth,
     &kindClass<CKAVULCPPDAvailableWidthAttribute>},
    {Kind::HierarchizedMenuInfo, attribute_names::kQARNHierarchizedMenuInfo,
     &kindClass<CKAVULCPPDHierarchizedMenuInfoAttribute>},
    {Kind::ExtendItemInfo, attribute_names::kQARNExtendItemInfo, &kindClass<CKAVULCPPDExtendItemInfoAttribute>},
};

// The path of PDEData.dat in the bundle at the folder (in its sub-folder
// when one is given), by the platform's resource look-up: the folder itself,
// then its "Resources/" and "Contents/Resources/", then their localised
// folders. A file directly in the model folder (or directly in the ink-set
// sub-folder) is therefore always found first. None when absent.
cf::Ref<CFStringRef> resourcePath(CFStringRef bundleFolder, CFStringRef subFolder) {
    // The last argument marks the path as a directory, which is what a bundle URL has to be. The
    // results of the Create and Copy calls here are adopted, so each early return releases what
    // was made so far.
    auto url = cf::adopt(CFURLCreateWithFileSystemPath(nullptr, bundleFolder, kCFURLPOSIXPathStyle, true));
    if (!url) return nullptr;
    auto bundle = cf::adopt(CFBundleCreate(nullptr, url.get()));
    if (!bundle) return nullptr;
    auto name = cf::string(kMachinePluginResourceName);
    auto type = cf::string(kMachinePluginResourceType);
    // A null sub-folder searches the bundle's own resource places; a name restricts the search to
    // that sub-folder of them.
    auto found = cf::adopt(CFBundleCopyResourceURL(bundle.get(), name.get(), type.get(), subFolder));
    if (!found) return nullptr;
    return cf::adopt(CFURLCopyFileSystemPath(found.get(), kCFURLPOSIXPathStyle));
}

// Compares pointers, not contents: two lines with the same text are different objects, and a
// removal must hit the one that was added. The answer is the first position, or kCFNotFound.
CFIndex indexOfObject(CFArrayRef list, const void* object) {
    const CFIndex n = cf::count(list);
    for (CFIndex i = 0; i < n; ++i) {
        if (CFArrayGetValueAtIndex(list, i) == object) return i;
    }
    return kCFNotFound;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCMachinePluginType)

CKAVULCMachinePluginType::CKAVULCMachinePluginType() : CKAVULCAttributeDataType(typeID()) { initializeClass(); }

CKAVULCMachinePluginType::~CKAVULCMachinePluginType() { cleanUpClass(); }

void CKAVULCMachinePluginType::initializeClass() noexcept {
    mMachinePluginAttrFileP = nullptr;
    mIsManualInkSet = false;
}

void CKAVULCMachinePluginType::cleanUpClass() noexcept { mMachinePluginAttrFileP = nullptr; }

cf::Ref<CKAVULCMachinePluginType*> CKAVULCMachinePluginType::initWithMachinePluginName(
    CFStringRef bundleName, CFStringRef driverBasePath, CFStringRef language, CFStringRef inkSet,
    CKAVULCAttributeAnalyzeManager* cache) {
    // When the set-up fails the new object is released and its status is lost; a caller that needs
    // the code makes the object itself and calls the set-up method.
    auto self = cf::make<CKAVULCMachinePluginType>();
    if (self->setMachinePluginName(bundleName, driverBasePath, language, inkSet, cache) != kNoErr) return nullptr;
    return self;
}

cf::Ref<CKAVULCMachinePluginType*> CKAVULCMachinePluginType::initWithMachinePluginFilePath(
    CFStringRef path, CFStringRef language, CKAVULCAttributeAnalyzeManager* cache) {
    auto self = cf::make<CKAVULCMachinePluginType>();
    if (self->setMachinePluginFilePath(path, language, cache) != kNoErr) return nullptr;
    return self;
}

// ---- set-up ----------------------------------------------------------------

// machinePluginPathWithName - the model folder first, then its ink-set
// sub-folder. The folder is rooted and both names are checked so that data
// from the PPD cannot lead the look-up out of the driver's tree.
cf::Ref<CFStringRef> CKAVULCMachinePluginType::machinePluginPathWithName(CFStringRef bundleName,
                                                                         CFStringRef driverBasePath, CFStringRef inkSet,
                                                                         bool* isManaulInkSet) {
    // Cleared before anything can return, so the flag is true only when the file was found in the
    // ink-set sub-folder.
    if (isManaulInkSet) *isManaulInkSet = false;
    cf::Ref<CFStringRef> path;
    // The returns inside leave only the lambda, and the status of the boundary is not used. A
    // refused folder name, a failed look-up and an absent file therefore all reach the caller as a
    // null path.
    statusBoundary([&] {
        cf::Ref<CFStringRef> modelFolder;
        if (!bundleName || !driverBasePath) return;
        if (model_folder::folderPath(driverBasePath, model_folder::kMachineFolder, bundleName, modelFolder) != kNoErr) {
            return;
        }
        path = resourcePath(modelFolder.get(), nullptr);
        // A file found in the model folder ends the search before the ink set is looked at.
        // Otherwise the ink-set name has to pass the check before it is used as a sub-folder.
        if (path || !path_component::isSafe(cf::view(inkSet))) return;
        path = resourcePath(modelFolder.get(), inkSet);
        if (path && isManaulInkSet) *isManaulInkSet = true;
    });
    return path;
}

OSStatus CKAVULCMachinePluginType::setMachinePluginName(CFStringRef bundleName, CFStringRef driverBasePath,
                                                        CFStringRef language, CFStringRef inkSet,
                                                        CKAVULCAttributeAnalyzeManager* cache) {
    // The flag goes straight into the member, also when no file is found, in which case it becomes
    // false. Calling setMachinePluginFilePath directly leaves the member as it was.
    auto path = machinePluginPathWithName(bundleName, driverBasePath, inkSet, &mIsManualInkSet);
    if (!path) return kParamErr;
    return setMachinePluginFilePath(path.get(), language, cache);
}

OSStatus CKAVULCMachinePluginType::setMachinePluginFilePath(CFStringRef path, CFStringRef language,
                                                            CKAVULCAttributeAnalyzeManager* cache) {
    // The file is parsed into a new object, and the member is replaced only after success. A file
    // that cannot be read or parsed thus leaves the current table and language in use.
    auto attrFile = cf::make<CKAVULCMachinePluginAttrFile>();
    if (!attrFile) return kParamErr;
    // Stored in the base as well as passed to the parser, because lines added at run time are
    // later parsed with the stored one.
    setAttributeAnalyzeManager(cache);
    const OSStatus status = attrFile->setupAttributeInfosFromFile(path, cache);
    if (status != kNoErr) return status;
    return setMachinePluginFileAttributeFile(attrFile.get(), language);
}

OSStatus CKAVULCMachinePluginType::setMachinePluginFileAttributeFile(CKAVULCMachinePluginAttrFile* attrFile,
                                                                     CFStringRef language) {
    // The language and the table must both be in place before the last call, since the managers
    // are built from this source. The table object is retained, so the caller may drop its own
    // reference afterwards.
    setLanguage(language);
    mMachinePluginAttrFileP = cf::retain(attrFile);
    return setupAttributeManagers();
}

OSStatus CKAVULCMachinePluginType::machinePluginDateInfo(CFStringRef bundleName, CFStringRef driverBasePath,
                                                         CFStringRef inkSet, cf::Ref<CFDateRef>* creationDate,
                                                         cf::Ref<CFDateRef>* modificationDate) {
    // Uses the same search as the set-up, so the dates belong to the file that would be loaded.
    // The null argument says that the ink-set flag is not wanted; no object state is involved.
    auto path = machinePluginPathWithName(bundleName, driverBasePath, inkSet, nullptr);
    if (!path) return kParamErr;
    return CKAVULCFileDates(cf::utf8(path.get()), creationDate, modificationDate);
}

cf::Ref<CKAVULCPPDOptionManager*> CKAVULCMachinePluginType::makePPDOptionManager() {
    // The option manager receives a function that makes options, so the concrete option class is
    // named only here. The function can answer none, for example when the source has no default
    // for the option's keyword.
    return CKAVULCPPDOptionManager::initWithMachinePluginType(
        this, [](CKAVULCPPDAttribute* openUI, CKAVULCAttributeDataType* source) {
            return cf::Ref<CKAVULCPPDOption*>(CKAVULCMachinePluginOption::initWithOptionNameAttribute(openUI, source));
        });
}

// ---- primitives --------------------------------------------------------------

OSStatus CKAVULCMachinePluginType::attributeCountForKeyword(CFStringRef keyword, std::uint32_t* count) {
    CFArrayRef list =
        mMachinePluginAttrFileP ? mMachinePluginAttrFileP->machinePluginAtributesForAttributeName(keyword) : nullptr;
    // With no table or no list for the name, the count is left untouched and the call still
    // succeeds. Callers therefore have to set their variable to 0 beforehand.
    if (list && count) *count = static_cast<std::uint32_t>(cf::count(list));
    return kNoErr;
}

OSStatus CKAVULCMachinePluginType::attributeDataForKeyword(CFStringRef keyword, std::uint32_t index,
                                                           cf::Ref<CKAVULCPPDAttribute*>* attribute) {
    CFArrayRef list =
        mMachinePluginAttrFileP ? mMachinePluginAttrFileP->machinePluginAtributesForAttributeName(keyword) : nullptr;
    // An unknown name is not an error: the call succeeds and the out-parameter keeps its old
    // content, so callers should start with an empty reference.
    if (!list || !attribute) return kNoErr;
    // Only an index past the end of an existing list is an error. For a list of two, 0 and 1
    // return an attribute with a reference of its own, and 2 gives kParamErr.
    if (static_cast<CFIndex>(index) >= cf::count(list)) return kParamErr;
    *attribute = cf::retain(cf::at<CKAVULCPPDAttribute*>(list, static_cast<CFIndex>(index)));
    return kNoErr;
}

// ---- run-time lines ------------------------------------------------------------

OSStatus CKAVULCMachinePluginType::addAttributes(CFArrayRef attributes, CKAVULCPPDAttributeManager* attributeManager,
                                                 CKAVULCPPDAttribute::Class attributeClass) {
    // A manager that was not built is no error, so the addition goes on to the next one; the lines
    // are already in the table by then.
    if (!attributeManager) return kNoErr;
    return attributeManager->addAttributes(attributes, attributeClass, attributeAnalyzeManager());
}

// addMachinePluginAttributes - the table first (all lines or none), then the
// managers in order; a manager's failure stops there.
OSStatus CKAVULCMachinePluginType::addMachinePluginAttributes(CFArrayRef attributeLines,
                                                              cf::Ref<CFMutableDictionaryRef>* addedAttributeInfos) {
    if (!attributeLines) return kNoErr;
    if (!mMachinePluginAttrFileP) return kParamErr;
    cf::Ref<CFMutableDictionaryRef> added;
    // The dictionary filled here holds the same objects that were appended to the table, not
    // copies. Removal by pointer depends on that.
    OSStatus status = mMachinePluginAttrFileP->addAttributeInfosFromAttributeStreamDatas(attributeLines, &added,
                                                                                         attributeAnalyzeManager());
    if (status != kNoErr) return status;
    for (const RunTimeManager& entry : kRunTimeManagers) {
        auto name = cf::string(entry.attributeName);
        // The kind and the name come from the same row, so a manager is offered only the lines
        // filed under its own name.
        status = addAttributes(cf::get<CFArrayRef>(added.get(), name.get()), attributeManager(entry.kind),
                               entry.attributeClass());
        if (status != kNoErr) return status;
    }
    // Reached only after the whole loop has succeeded; on an earlier return the caller's reference
    // is unchanged. The caller keeps this dictionary to undo the addition, as it is the argument
    // that the removal takes.
    if (addedAttributeInfos) *addedAttributeInfos = std::move(added);
    return kNoErr;
}

// removeMachinePluginAttributeInfos - the managers in the same order, then
// the very objects of the addition out of the table (emptied lists stay).
OSStatus CKAVULCMachinePluginType::removeMachinePluginAttributeInfos(CFDictionaryRef addedAttributeInfos) {
    if (!addedAttributeInfos) return kNoErr;
    for (const RunTimeManager& entry : kRunTimeManagers) {
        CKAVULCPPDAttributeManager* manager = attributeManager(entry.kind);
        // Mirrors the addition, where a manager that was not built took nothing.
        if (!manager) continue;
        auto name = cf::string(entry.attributeName);
        // A failure here returns before the table is touched, so the table then still holds the
        // added lines.
        const OSStatus status = manager->removeAttributes(cf::get<CFArrayRef>(addedAttributeInfos, name.get()));
        if (status != kNoErr) return status;
    }
    if (!mMachinePluginAttrFileP) return kNoErr;
    // Goes through the names of the addition itself, not the manager table, so lines that no
    // manager takes are removed as well.
    for (auto [key, value] : cf::entries(addedAttributeInfos)) {
        CFMutableArrayRef list =
            mMachinePluginAttrFileP->machinePluginAtributesForAttributeName(cf::as<CFStringRef>(key));
        for (CFTypeRef object : cf::items(cf::as<CFArrayRef>(value))) {
            // The position is searched anew for each object because every removal shifts the ones
            // behind it. From a list a, b, c with b and c added, b is found at 1 and removed; c
            // has then moved to 1 and is found there, leaving a. An object no longer in the list
            // is passed over.
            const CFIndex i = indexOfObject(list, object);
            if (i != kCFNotFound) CFArrayRemoveValueAtIndex(list, i);
        }
    }
    return kNoErr;
}
