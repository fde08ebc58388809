// CKAVULCOptionKeywords.hpp - the maker's option keywords and the store's
// pseudo keywords that several layers read and write, each written once.
// Attribute names (rule kinds, printer facts) live in CKAVULCAttributeNames.hpp.
#pragma once

namespace option_keywords {

// Standard PPD options.
inline constexpr char kPageSize[] = "PageSize";
// The keywords here carry no leading asterisk, because the rule tokenizers strip it:
// separateKeywordAndChoiceFromString turns "*PageRegion A4" into "PageRegion" and "A4". A constant
// spelled with the asterisk would not equal the keyword it yields.
inline constexpr char kPageRegion[] = "PageRegion";
// These are char arrays, so == between one of them and a char pointer compares addresses; the text
// has to be compared by content.
inline constexpr char kInputSlot[] = "InputSlot";
inline constexpr char kMediaType[] = "MediaType";
inline constexpr char kDuplex[] = "Duplex";
inline constexpr char kColorModel[] = "ColorModel";
inline constexpr char kResolution[] = "Resolution";
// These six characters also begin "CustomPageSize", so a prefix test accepts that keyword too. A
// whole-string test tells them apart, but it also rejects a CUPS size choice such as
// "Custom.400x600".
inline constexpr char kCustom[] = "Custom";
// The PPD keyword of a custom page size and its one choice: a constraint
// line names them where it means the custom size choice of PageSize.
inline constexpr char kCustomPageSize[] = "CustomPageSize";
// The condition "*CustomPageSize True" splits into the keyword above and this choice. The capital
// matters in an exact comparison: "true" is another string.
inline constexpr char kCustomPageSizeTrue[] = "True";

// The maker's options.
inline constexpr char kQARNProfileSpec[] = "QARNProfileSpec";
// The underscore after QARN does not mark the maker's options as a group, since "QARNProfileSpec"
// has none. Tell options from the store's pseudo keywords by the whole string, not by this prefix.
inline constexpr char kQARN_ACut[] = "QARN_ACut";
inline constexpr char kQARN_APri[] = "QARN_APri";
inline constexpr char kQARN_ARot[] = "QARN_ARot";
inline constexpr char kQARN_AspR[] = "QARN_AspR";
inline constexpr char kQARN_Bdls[] = "QARN_Bdls";
inline constexpr char kQARN_Bidi_Com[] = "QARN_Bidi_Com";
inline constexpr char kQARN_BxMt[] = "QARN_BxMt";
inline constexpr char kQARN_CFMtPrSz[] = "QARN_CFMtPrSz";
inline constexpr char kQARN_CirX[] = "QARN_CirX";
inline constexpr char kQARN_CirY[] = "QARN_CirY";
inline constexpr char kQARN_CumMedMu[] = "QARN_CumMedMu";
inline constexpr char kQARN_DSPr[] = "QARN_DSPr";
// Ends like "QARN_ACut" but is a keyword of its own, so a search for "ACut" inside a keyword finds
// both.
inline constexpr char kQARN_DfltACut[] = "QARN_DfltACut";
inline constexpr char kQARN_DfltMedi[] = "QARN_DfltMedi";
inline constexpr char kQARN_DfltNtfc[] = "QARN_DfltNtfc";
inline constexpr char kQARN_DfltPaus[] = "QARN_DfltPaus";
// This keyword and the next two share their first eight characters, "QARN_DiT", and differ only in
// the ninth, so a comparison cut short there confuses them.
inline constexpr char kQARN_DiT1[] = "QARN_DiT1";
inline constexpr char kQARN_DiT2[] = "QARN_DiT2";
inline constexpr char kQARN_DiTy[] = "QARN_DiTy";
inline constexpr char kQARN_DoneOpnr[] = "QARN_DoneOpnr";
inline constexpr char kQARN_DrPr[] = "QARN_DrPr";
inline constexpr char kQARN_ESizePer[] = "QARN_ESizePer";
inline constexpr char kQARN_ESizeTyp[] = "QARN_ESizeTyp";
inline constexpr char kQARN_ExpaPage[] = "QARN_ExpaPage";
inline constexpr char kQARN_ExpaPurp[] = "QARN_ExpaPurp";
inline constexpr char kQARN_FDwn[] = "QARN_FDwn";
inline constexpr char kQARN_FdSo[] = "QARN_FdSo";
inline constexpr char kQARN_HiPS[] = "QARN_HiPS";
inline constexpr char kQARN_ISNm[] = "QARN_ISNm";
// The string keeps its closing underscore. As a prefix it is 9 characters long while the array
// takes 10 bytes, so a prefix test needs sizeof minus one; counting the terminator would match
// only the bare option.
inline constexpr char kQARN_InkPrefix[] = "QARN_Ink_";  // the ink option; also a prefix
inline constexpr char kQARN_IsCsPSiz[] = "QARN_IsCsPSiz";
inline constexpr char kQARN_IsMedAut[] = "QARN_IsMedAut";
inline constexpr char kQARN_JustSize[] = "QARN_JustSize";
inline constexpr char kQARN_LbAc[] = "QARN_LbAc";
inline constexpr char kQARN_LbCI[] = "QARN_LbCI";
inline constexpr char kQARN_LbNt[] = "QARN_LbNt";
inline constexpr char kQARN_LbPs[] = "QARN_LbPs";
inline constexpr char kQARN_MdGropID[] = "QARN_MdGropID";
inline constexpr char kQARN_MeInSeNm[] = "QARN_MeInSeNm";
inline constexpr char kQARN_Medi[] = "QARN_Medi";
inline constexpr char kQARN_MtS[] = "QARN_MtS";
inline constexpr char kQARN_MtWd[] = "QARN_MtWd";
inline constexpr char kQARN_OMAL[] = "QARN_OMAL";
inline constexpr char kQARN_OPapInfo[] = "QARN_OPapInfo";
inline constexpr char kQARN_OSColMat[] = "QARN_OSColMat";
inline constexpr char kQARN_OSMsmUnt[] = "QARN_OSMsmUnt";
inline constexpr char kQARN_OSOr[] = "QARN_OSOr";
// The three "Orgn" keywords pair with "QARN_Bdls", "QARN_FdSo" and "QARN_PSrc". They are separate
// strings, so a value kept under one is not found under the other.
inline constexpr char kQARN_OrgnBdls[] = "QARN_OrgnBdls";
inline constexpr char kQARN_OrgnFdSo[] = "QARN_OrgnFdSo";
inline constexpr char kQARN_OrgnPSrc[] = "QARN_OrgnPSrc";
inline constexpr char kQARN_OuS3[] = "QARN_OuS3";
inline constexpr char kQARN_OutSizSt[] = "QARN_OutSizSt";
inline constexpr char kQARN_PSrc[] = "QARN_PSrc";
inline constexpr char kQARN_PageRegion[] = "QARN_PageRegion";
// Not the same key as the standard "PageSize", although it contains that word; the same holds for
// "QARN_PageRegion" and "PageRegion".
inline constexpr char kQARN_PageSize[] = "QARN_PageSize";
inline constexpr char kQARN_Pane_DoubleSidePrint[] = "QARN_Pane_DoubleSidePrint";
inline constexpr char kQARN_PrStAppl[] = "QARN_PrStAppl";
inline constexpr char kQARN_PrnInSet[] = "QARN_PrnInSet";
inline constexpr char kQARN_PrntRoSw[] = "QARN_PrntRoSw";
inline constexpr char kQARN_PubM[] = "QARN_PubM";
inline constexpr char kQARN_RAng[] = "QARN_RAng";
inline constexpr char kQARN_RFitSide[] = "QARN_RFitSide";
inline constexpr char kQARN_RoWd[] = "QARN_RoWd";
inline constexpr char kQARN_RolNoSwt[] = "QARN_RolNoSwt";
inline constexpr char kQARN_Size[] = "QARN_Size";
// Differs from the next keyword only in its last character, "4" against "t".
inline constexpr char kQARN_SuS4[] = "QARN_SuS4";
inline constexpr char kQARN_SuSt[] = "QARN_SuSt";
inline constexpr char kQARN_UseHDDOp[] = "QARN_UseHDDOp";
inline constexpr char kQARN_UserMedi[] = "QARN_UserMedi";
inline constexpr char kQARN_UsrMedID[] = "QARN_UsrMedID";
// The part after the underscore is lower case, unlike in the other maker's options, and an exact
// comparison needs it so.
inline constexpr char kQARN_exmg[] = "QARN_exmg";

// Keywords of the value store that name no option of the PPD or the plug-in.
inline constexpr char kQARNClientInfo[] = "QARNClientInfo";
// Being absent from the PPD and the plug-in, these keywords are not met by a walk over the options
// there; code that needs them has to ask the store by name.
inline constexpr char kQARNRollPaperSource[] = "QARNRollPaperSource";
inline constexpr char kQARNSystemLanguage[] = "QARNSystemLanguage";
inline constexpr char kQARNSharedClient[] = "QARNSharedClient";
inline constexpr char kQARNCurrentPaperInfo[] = "QARNCurrentPaperInfo";
inline constexpr char kQARNDoubleSideUnitState[] = "QARNDoubleSideUnitState";
inline constexpr char kQARNInkSetNumCur[] = "QARNInkSetNumCur";
inline constexpr char kQARNPaperSizeType[] = "QARNPaperSizeType";
// The spelling is the key itself, so a change here must also reach any place that writes the same
// text as its own literal.
inline constexpr char kQARNUtilityInfo[] = "QARNUtilityInfo";

}  // namespace option_keywords
