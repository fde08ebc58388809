// CKAVULCMessageStructures.hpp - the clients' native structs of the
// operation messages, checked member by member against the offsets and
// sizes the layout rule gives for each message of the table. Handlers read
// and write their fields through these structs.
#pragma once

#include "include/CoreDataManagerMessages.h"
#include "interface/CKAVULCMessageTable.hpp"

#include <cstddef>

// Member MEMBER of TYPE is field INDEX of message NUMBER.
#define CKAVULC_CHECK_MESSAGE_FIELD(TYPE, NUMBER, INDEX, MEMBER) \
    CKAVULC_CHECK_FIELD(TYPE, MEMBER, CKAVULCMessageFieldOffset(NUMBER, INDEX, kCKAVULCRunningABI))
// The first assertion stops a number missing from the table with a text that names it. The size
// comparison adds what offsets cannot show, a member appended behind the last checked one. As
// sizes are rounded up to 8, an appended member that fits into the tail padding still passes.
#define CKAVULC_CHECK_MESSAGE_SIZE(TYPE, NUMBER)                                             \
    static_assert(CKAVULCFindMessageEntry(NUMBER) < kCKAVULCMessageCount, #NUMBER " has no entry"); \
    static_assert(sizeof(TYPE) == CKAVULCMessageStructureSize(NUMBER, kCKAVULCRunningABI),  \
                  #TYPE " is not the size clients send")

// The header-only messages.
CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCMessageHeader, kCKAVULCTerminateMessage);
// The header struct is already checked to be as long as the computed header, 24 bytes on x86_64,
// so this holds as long as the message's table entry adds no field. Giving one of these messages a
// field means giving it a struct of its own.
CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCMessageHeader, kCKAVULCLoadGlobalDataMessage);
CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCMessageHeader, kCKAVULCSaveGlobalDataMessage);
CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCMessageHeader, kCKAVULCLoadDriverPrefDataMessage);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetAvailableOptionsMessage, kCKAVULCGetAvailableOptionsMessage);
// Same struct as the message above, under a second number. The size is checked for both, the
// offsets below through the first number, so the two table entries have to list their fields in
// the same order.
CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetAvailableOptionsMessage, kCKAVULCGetAvailablePPDOptionsMessage);
// Indexes count from behind the header. There is no reserved block here as in the start messages,
// so index 0 is the first real field and lies at 24 on x86_64 whatever its kind, 24 being a
// multiple of each alignment in use.
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetAvailableOptionsMessage, kCKAVULCGetAvailableOptionsMessage, 0, listKind);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetAvailableOptionsMessage, kCKAVULCGetAvailableOptionsMessage, 1, optionList);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetPrintingDataMessage, kCKAVULCGetPrintingDataMessage);
// A lone field of 1, 4 or 8 bytes gives the same structure size, 32 on x86_64 (24 plus the field,
// rounded up to 8). The size does not show a changed field kind, so the table's kind has to be
// kept equal to the member's type.
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPrintingDataMessage, kCKAVULCGetPrintingDataMessage, 0, printingData);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetDataMessage, kCKAVULCGetDataMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetDataMessage, kCKAVULCGetDataMessage, 0, keyword);
// Exchanging two members of equal width leaves the size unchanged, so the order of `keyword` and
// `value` rests on these two offset checks.
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetDataMessage, kCKAVULCGetDataMessage, 1, value);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetPrinterStatusDataMessage, kCKAVULCGetPrinterStatusDataMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPrinterStatusDataMessage, kCKAVULCGetPrinterStatusDataMessage, 0,
                            paperInfomationDatas);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPrinterStatusDataMessage, kCKAVULCGetPrinterStatusDataMessage, 1, driverDatas);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCSetPrinterStatusDataMessage, kCKAVULCSetPrinterStatusDataMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCSetPrinterStatusDataMessage, kCKAVULCSetPrinterStatusDataMessage, 0, kind);
// A field behind a narrower one is moved up to its own alignment: on x86_64 a reference after a
// 4-byte word at 24 lies at 32, not 28. Checking index 1 confirms that the compiler padded the
// struct by the same rule.
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCSetPrinterStatusDataMessage, kCKAVULCSetPrinterStatusDataMessage, 1,
                            printerStatus);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetPrinterStatusDataInfoMessage, kCKAVULCGetPrinterStatusDataInfoMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPrinterStatusDataInfoMessage, kCKAVULCGetPrinterStatusDataInfoMessage, 0,
                            question);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPrinterStatusDataInfoMessage, kCKAVULCGetPrinterStatusDataInfoMessage, 1,
                            infoParam);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPrinterStatusDataInfoMessage, kCKAVULCGetPrinterStatusDataInfoMessage, 2,
                            infoData);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetDefaultPrintingDataMessage, kCKAVULCGetDefaultPrintingDataMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetDefaultPrintingDataMessage, kCKAVULCGetDefaultPrintingDataMessage, 0,
                            defaultPrintingData);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetDefaultDataMessage, kCKAVULCGetDefaultDataMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetDefaultDataMessage, kCKAVULCGetDefaultDataMessage, 0, keyword);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetDefaultDataMessage, kCKAVULCGetDefaultDataMessage, 1, value);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCSetPrintingDataMessage, kCKAVULCSetPrintingDataMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCSetPrintingDataMessage, kCKAVULCSetPrintingDataMessage, 0, printingData);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCSetDataMessage, kCKAVULCSetDataMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCSetDataMessage, kCKAVULCSetDataMessage, 0, keyword);
// `keyword` and `value` have the indexes they have in the two get messages, but in a separate
// struct; a field added to one of the three does not reach the others.
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCSetDataMessage, kCKAVULCSetDataMessage, 1, value);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetChangedOptionsMessage, kCKAVULCGetChangedOptionsMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetChangedOptionsMessage, kCKAVULCGetChangedOptionsMessage, 0, changedOptions);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetDataValueCodeMessage, kCKAVULCGetDataValueCodeMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetDataValueCodeMessage, kCKAVULCGetDataValueCodeMessage, 0, keyword);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetDataValueCodeMessage, kCKAVULCGetDataValueCodeMessage, 1, value);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetDataValueCodeMessage, kCKAVULCGetDataValueCodeMessage, 2, code);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetMinimumCutIntervalMessage, kCKAVULCGetMinimumCutIntervalMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetMinimumCutIntervalMessage, kCKAVULCGetMinimumCutIntervalMessage, 0,
                            minimumCutInterval);

// 3500, 3501 and 3503 share one struct.
CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetDataRangeMessage, kCKAVULCGetDataRangeMessage);
// Each number has its own table entry, so the shared struct is measured against all three; a
// change of one entry's size stops the build here until the struct and the other entries follow.
CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetAllDataRangeMessage, kCKAVULCGetAllDataRangeMessage);
CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetDeviceAllDataRangeMessage, kCKAVULCGetDeviceAllDataRangeMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetDataRangeMessage, kCKAVULCGetDataRangeMessage, 0, keyword);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetDataRangeMessage, kCKAVULCGetDataRangeMessage, 1, range);
// `keyword` is checked once, because index 0 lies right behind the header in any list. The place
// of `range` depends on what the entry puts at index 0, so it is checked through all three
// numbers.
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetAllDataRangeMessage, kCKAVULCGetAllDataRangeMessage, 1, range);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetDeviceAllDataRangeMessage, kCKAVULCGetDeviceAllDataRangeMessage, 1, range);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetMediaSpecRangeMessage, kCKAVULCGetMediaSpecRangeMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetMediaSpecRangeMessage, kCKAVULCGetMediaSpecRangeMessage, 0, keyword);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetMediaSpecRangeMessage, kCKAVULCGetMediaSpecRangeMessage, 1, mediaChoice);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetMediaSpecRangeMessage, kCKAVULCGetMediaSpecRangeMessage, 2, mediaSpecRange);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetPageSizeSpecRangeMessage, kCKAVULCGetPageSizeSpecRangeMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPageSizeSpecRangeMessage, kCKAVULCGetPageSizeSpecRangeMessage, 0, keyword);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPageSizeSpecRangeMessage, kCKAVULCGetPageSizeSpecRangeMessage, 1,
                            pageSizeChoice);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPageSizeSpecRangeMessage, kCKAVULCGetPageSizeSpecRangeMessage, 2,
                            pageSizeSpecRange);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetLocalizeInfoMessage, kCKAVULCGetLocalizeInfoMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetLocalizeInfoMessage, kCKAVULCGetLocalizeInfoMessage, 0, keyword);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetLocalizeInfoMessage, kCKAVULCGetLocalizeInfoMessage, 1, choice);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetLocalizeInfoMessage, kCKAVULCGetLocalizeInfoMessage, 2, settings);
// A field inserted early in this list of five renumbers those behind it; the index arguments here
// must then be raised along with the table entry.
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetLocalizeInfoMessage, kCKAVULCGetLocalizeInfoMessage, 3, caption);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetLocalizeInfoMessage, kCKAVULCGetLocalizeInfoMessage, 4, toolHint);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetLocalizeStringMessage, kCKAVULCGetLocalizeStringMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetLocalizeStringMessage, kCKAVULCGetLocalizeStringMessage, 0, keyword);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetLocalizeStringMessage, kCKAVULCGetLocalizeStringMessage, 1, captions);

// 3800, 3801 and 3807 share one struct; 3802 and 3809 begin like it.
#define CKAVULC_CHECK_PAPER_FIELDS(TYPE, NUMBER)                          \
    CKAVULC_CHECK_MESSAGE_SIZE(TYPE, NUMBER);                             \
    CKAVULC_CHECK_MESSAGE_FIELD(TYPE, NUMBER, 0, pageSizeName);           \
    CKAVULC_CHECK_MESSAGE_FIELD(TYPE, NUMBER, 1, horizontalResolution);   \
    CKAVULC_CHECK_MESSAGE_FIELD(TYPE, NUMBER, 2, verticalResolution);     \
    CKAVULC_CHECK_MESSAGE_FIELD(TYPE, NUMBER, 3, pageRect);               \
    CKAVULC_CHECK_MESSAGE_FIELD(TYPE, NUMBER, 4, paperRect)
// Expands to the size check and the offsets of the five common fields, so the paper messages
// cannot drift apart in their first part.
CKAVULC_CHECK_PAPER_FIELDS(CKAVULCGetPaperSizeInfoMessage, kCKAVULCGetPaperSizeInfoMessage);
CKAVULC_CHECK_PAPER_FIELDS(CKAVULCSetPaperSizeInfoMessage, kCKAVULCSetPaperSizeInfoMessage);
CKAVULC_CHECK_PAPER_FIELDS(CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceMessage,
                           kCKAVULCSetPaperSizeWithUpdateRecommendPaperSourceMessage);
CKAVULC_CHECK_PAPER_FIELDS(CKAVULCIsCustomPaperMessage, kCKAVULCIsCustomPaperMessage);
// The common fields take indexes 0 to 4, so the first field beyond them is 5.
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCIsCustomPaperMessage, kCKAVULCIsCustomPaperMessage, 5, isCustomPaper);
CKAVULC_CHECK_PAPER_FIELDS(CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message,
                           kCKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message);
// Index 5 again, but another member than in the custom paper message: code that handles both
// structs can share no more than the first five fields.
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message,
                            kCKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message, 5, paperName);
#undef CKAVULC_CHECK_PAPER_FIELDS

// The resolutions keep indexes 1 and 2 as in the paper messages, but index 3 is the physical
// rectangle and no second rectangle follows, so the paper macro does not fit here.
CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetPhysicalPaperSizeInfoMessage, kCKAVULCGetPhysicalPaperSizeInfoMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPhysicalPaperSizeInfoMessage, kCKAVULCGetPhysicalPaperSizeInfoMessage, 0,
                            paperSizeID);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPhysicalPaperSizeInfoMessage, kCKAVULCGetPhysicalPaperSizeInfoMessage, 1,
                            horizontalResolution);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPhysicalPaperSizeInfoMessage, kCKAVULCGetPhysicalPaperSizeInfoMessage, 2,
                            verticalResolution);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPhysicalPaperSizeInfoMessage, kCKAVULCGetPhysicalPaperSizeInfoMessage, 3,
                            physicalPaperRect);

CKAVULC_CHECK_MESSAGE_SIZE(CKAVULCGetPaperIntoReverseMessage, kCKAVULCGetPaperIntoReverseMessage);
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPaperIntoReverseMessage, kCKAVULCGetPaperIntoReverseMessage, 0, paperSizeID);
// The two check macros are undefined right after this last field, so files that include this
// header do not inherit them; CKAVULC_CHECK_FIELD stays defined.
CKAVULC_CHECK_MESSAGE_FIELD(CKAVULCGetPaperIntoReverseMessage, kCKAVULCGetPaperIntoReverseMessage, 1,
                            paperIntoReverse);

#undef CKAVULC_CHECK_MESSAGE_FIELD
#undef CKAVULC_CHECK_MESSAGE_SIZE
