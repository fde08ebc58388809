// CKAVULCAttributeNames.hpp - the names of the maker's extension attributes
// that the attribute sources, their rule managers and the layers above read,
// written once. Option keywords live in CKAVULCOptionKeywords.hpp.
#pragma once

namespace attribute_names {

inline constexpr char kQARNPreset[] = "QARNPreset";
inline constexpr char kQARNPresetKeywordOrder[] = "QARNPresetKeywordOrder";
inline constexpr char kQARNHelpTag[] = "QARNHelpTag";
inline constexpr char kQARNUIConstraint[] = "QARNUIConstraint";
inline constexpr char kQARNLinkValue[] = "QARNLinkValue";
inline constexpr char kQARNConstrainedValue[] = "QARNConstrainedValue";
inline constexpr char kQARNUICurrentValueFix[] = "QARNUICurrentValueFix";
inline constexpr char kQARNLocalizedString[] = "QARNLocalizedString";
inline constexpr char kQARNConditionValue[] = "QARNConditionValue";
inline constexpr char kQARNDynamicLocalize[] = "QARNDynamicLocalize";
inline constexpr char kQARNAvailableWidth[] = "QARNAvailableWidth";
inline constexpr char kQARNLFPCutAvailableWidth[] = "QARNLFPCutAvailableWidth";
inline constexpr char kQARNHierarchizedMenuInfo[] = "QARNHierarchizedMenuInfo";
inline constexpr char kQARNExtendItemInfo[] = "QARNExtendItemInfo";
inline constexpr char kQARNLinkValueWithPreviousCondition[] = "QARNLinkValueWithPreviousCondition";

// Driver facts of the PPD that the data manager's set-up reads.
inline constexpr char kAPDialogExtension[] = "APDialogExtension";
inline constexpr char kQARNCommandModuleName[] = "QARNCommandModuleName";
inline constexpr char kQARNSupportPrintersBundleName[] = "QARNSupportPrintersBundleName";

// Presets the data manager applies: the merged options' defaults and the
// paper configuration. The auto-priority preset gives captions only.
inline constexpr char kQARNAutoPreset[] = "QARNAutoPreset";
inline constexpr char kQARNDefault[] = "QARNDefault";
inline constexpr char kQARNPaperConfigPreset[] = "QARNPaperConfigPreset";

// The machine plug-in's user-interface type and the one the media rule
// tests for.
inline constexpr char kQARNUIType[] = "QARNUIType";
inline constexpr char kQARNUITypeNewUIJ[] = "NewUI_J";

// Printer facts the data manager's computed keywords read.
inline constexpr char kQARNBuiltInDoubleSideUnit[] = "QARNBuiltInDoubleSideUnit";
inline constexpr char kQARNCustomPaperLWCutterRange[] = "QARNCustomPaperLWCutterRange";
inline constexpr char kCupsFilter[] = "CupsFilter";

// The market the PPD is made for.
inline constexpr char kQARNMarket[] = "QARNMarket";

// A disc publisher's utility preferences, as its utility writes them into
// the queue's PPD.
inline constexpr char kulPubMode[] = "ulPubMode";
inline constexpr char kulDPType[] = "ulDPType";
inline constexpr char kulStacker1Setting[] = "ulStacker1Setting";
inline constexpr char kulStacker2Setting[] = "ulStacker2Setting";
inline constexpr char kulStacker3Setting[] = "ulStacker3Setting";

// Plug-in values and attributes the paper model reads.
inline constexpr char kQARNCustomPaperPaperSourceInfo[] = "QARNCustomPaperPaperSourceInfo";
inline constexpr char kQARNCustomPaperSizeRange[] = "QARNCustomPaperSizeRange";
inline constexpr char kQARNPICADSDefaultPaperSource[] = "QARNPICADSDefaultPaperSource";
// The plug-in's printer category, which marks a large-format printer, and
// the start of the PPD attributes that name the printer media of a paper
// path ("QARNPrinterMedia_" m1 "_" m2).
inline constexpr char kQARNPrinterCategory[] = "QARNPrinterCategory";
inline constexpr char kQARNPrinterMedia[] = "QARNPrinterMedia";
// Printer facts of the PPD: the preference identifier, the ink set, the
// address type, the driver tree and the model's bundle in it, the utility
// and the driver system.
inline constexpr char kQARNPrinterPrefID[] = "QARNPrinterPrefID";
inline constexpr char kQARNDefInkset[] = "QARNDefInkset";
inline constexpr char kQARNAddressType[] = "QARNAddressType";
inline constexpr char kQARNDriverBasePath[] = "QARNDriverBasePath";
inline constexpr char kQARNMachineBundleName[] = "QARNMachineBundleName";
inline constexpr char kAPPrinterUtilityPath[] = "APPrinterUtilityPath";
inline constexpr char kQARNDriverSystem[] = "QARNDriverSystem";

// Facts of the model and the device that machine-attribute clients read:
// the print dialog's panes and those the system removes, colour matching by
// applications, disc printing, the printer's image presets and line drawings.
inline constexpr char kQARNPaneInfo[] = "QARNPaneInfo";
inline constexpr char kQARNSystemRemovePaneInfo[] = "QARNSystemRemovePaneInfo";
inline constexpr char kAPCustomColorMatchingProfile[] = "APCustomColorMatchingProfile";
inline constexpr char kQARNCDDVDPrintableSources[] = "QARNCDDVDPrintableSources";
inline constexpr char kQARNPICPresetList[] = "QARNPICPresetList";
inline constexpr char kQARNPICNonSupportMedias[] = "QARNPICNonSupportMedias";
inline constexpr char kQARNLineDrawingMediaGrouping[] = "QARNLineDrawingMediaGrouping";

// The attribute a "*% Rev " comment of the plug-in file becomes.
inline constexpr char kQARNPPDFileMakerRevision[] = "QARNPPDFileMakerRevision";

// Option titles of a language live under "<language>.Translation".
inline constexpr char16_t kTranslationSuffix[] = u".Translation";

// The plug-in value "<keyword>_MinMax" holds the bounds of a free-input
// option, separated by a space.
inline constexpr char16_t kMinMaxSuffix[] = u"_MinMax";

}  // namespace attribute_names
