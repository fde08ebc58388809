// CKAVULCAttributeNames.hpp - the names of the maker's extension attributes
// that the attribute sources and their rule managers load, written once.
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

// Plug-in values and attributes the paper model reads.
inline constexpr char kQARNCustomPaperPaperSourceInfo[] = "QARNCustomPaperPaperSourceInfo";
inline constexpr char kQARNCustomPaperSizeRange[] = "QARNCustomPaperSizeRange";
inline constexpr char kQARNPICADSDefaultPaperSource[] = "QARNPICADSDefaultPaperSource";

// The attribute a "*% Rev " comment of the plug-in file becomes.
inline constexpr char kQARNPPDFileMakerRevision[] = "QARNPPDFileMakerRevision";

// Option titles of a language live under "<language>.Translation".
inline constexpr char16_t kTranslationSuffix[] = u".Translation";

}  // namespace attribute_names
