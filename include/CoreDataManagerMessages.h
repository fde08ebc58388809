/*
 * CoreDataManagerMessages.h - the message numbers and the structures a
 * client hands to SendMessageToCoreDataManager, as a 64-bit (LP64) client
 * lays them out. Every structure starts with CKAVULCMessageHeader; the
 * message's own fields follow it in the order given.
 *
 * Object fields marked "out" receive a new reference the client owns; the
 * release message (the same number with kCKAVULCReleaseDataFlag set, sent
 * with the same structure) releases each of them once, so a client clears
 * its output fields before each operation. Fields marked "in" are read and
 * never released by the library. The output flag is 1 after an operation
 * that stored its outputs, 0 otherwise.
 *
 * Rectangles are PMRect (top, left, bottom, right) in device units at the
 * horizontal and vertical resolutions (dots per inch) passed beside them.
 */
#ifndef CDM_COREDATAMANAGERMESSAGES_H
#define CDM_COREDATAMANAGERMESSAGES_H

#include <CoreFoundation/CoreFoundation.h>
#include <PrintCore/PrintCore.h>

#include <stdint.h>

#if !defined(__LP64__)
#error "CoreDataManagerMessages.h declares the 64-bit client layout only"
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* libcups' PPD record (ppd_file_t), the host's own; no libcups header needed. */
struct ppd_file_s;

/* Bit 31 of a message number asks for the release of what the same number
 * handed out before. */
#define kCKAVULCReleaseDataFlag ((uint32_t)0x80000000u)
#define kCKAVULCOperationMask ((uint32_t)0x7FFFFFFFu)

enum {
    /* Start and stop of a context. */
    kCKAVULCPDEInitializeMessage = 1000,
    kCKAVULCOpenerInitializeMessage = 1001,
    kCKAVULCConverterInitializeMessage = 1002,
    kCKAVULCConverterInitialize2Message = 1003,
    kCKAVULCTerminateMessage = 2000,

    /* Options and values. */
    kCKAVULCGetAvailableOptionsMessage = 3100,
    kCKAVULCGetAvailablePPDOptionsMessage = 3101,
    kCKAVULCGetPrintingDataMessage = 3200,
    kCKAVULCGetDataMessage = 3201,
    kCKAVULCGetPrinterStatusDataMessage = 3202,
    kCKAVULGetDoubleValueByMeasurementUnitMessage = 3203,
    kCKAVULCGetDefaultPrintingDataMessage = 3300,
    kCKAVULCGetDefaultDataMessage = 3301,
    kCKAVULCLoadGlobalDataMessage = 3302,
    kCKAVULCSaveGlobalDataMessage = 3303,
    kCKAVULCLoadDriverPrefDataMessage = 3304,
    kCKAVULCSetPrintingDataMessage = 3400,
    kCKAVULCSetDataMessage = 3401,
    kCKAVULCGetChangedOptionsMessage = 3402,
    kCKAVULSetDoubleValueByMeasurementUnitMessage = 3404,

    /* Ranges. */
    kCKAVULCGetDataRangeMessage = 3500,
    kCKAVULCGetAllDataRangeMessage = 3501,
    kCKAVULCGetMediaSpecRangeMessage = 3502,
    kCKAVULCGetDeviceAllDataRangeMessage = 3503,
    kCKAVULCGetPageSizeSpecRangeMessage = 3504,
    kCKAVULCGetDoubleValueRangeMessage = 3505,
    kCKAVULGetDoubleValueRangeByMeasurementUnitMessage = 3506,

    /* Captions. */
    kCKAVULCGetLocalizeInfoMessage = 3600,
    kCKAVULCGetLocalizeStringMessage = 3601,
    kCKAVULCGetHierarchizedMenuInfoMessage = 3602,
    kCKAVULCGetCurrentCupsLanguageAndMarketMessage = 3603,

    /* Paper. */
    kCKAVULCGetPaperSizeInfoMessage = 3800,
    kCKAVULCSetPaperSizeInfoMessage = 3801,
    kCKAVULCIsCustomPaperMessage = 3802,
    kCKAVULCGetScalingFactorMessage = 3803,
    kCKAVULCGetCustomPaperInfoMessage = 3804,
    kCKAVULCGetPhysicalPaperSizeInfoMessage = 3805,
    kCKAVULCGetOSPaperNameInfoMessage = 3806,
    kCKAVULCSetPaperSizeWithUpdateRecommendPaperSourceMessage = 3807,
    kCKAVULCGetOutputPaperSizeInfoMessage = 3808,
    kCKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message = 3809,
    kCKAVULCGetCustomPaperInfoV2Message = 3810,
    kCKAVULCGetPaperIntoReverseMessage = 3811,
    kCKAVULCGetMinimumCutIntervalMessage = 3812,

    /* The paper source a job prints from. */
    kCKAVULCGetPrintingPaperSourceDataMessage = 3900,

    /* The PPD code of a choice. */
    kCKAVULCGetDataValueCodeMessage = 5000,

    /* Presets, media groups and the disc publisher's preferences. */
    kCKAVULCGetPresetKeywordOptionsMessage = 4000,
    kCKAVULCGetPresetDatasMessage = 4001,
    kCKAVULCGetGroupedMediaDataMessage = 8000,
    kCKAVULGetRKFPreferencesMessage = 3204,

    /* The model's original paper source table. */
    kCKAVULCGetOriginalPaperSourceDataMessage = 7000,
    kCKAVULCGetOriginalPaperSourceMessage = 7001,

    /* The printer's status. */
    kCKAVULCSetPrinterStatusDataMessage = 6000,
    kCKAVULCGetPrinterStatusDataInfoMessage = 6001,
};

/* Machine attributes and condition information. */
enum {
    kCKAVULCGetMachineAttributeMessage = 3000,
    kCKAVULCGetConditionDatasMessage = 3403,
    kCKAVULCGetConditionInfoOptionMessage = 3700,
    kCKAVULCGetDefiniteOptionDataInfoMessage = 3701
};

/* The header of every structure. structureSize is the size of the whole
 * structure; the start message writes contextHandle, and every later
 * message of the context passes it back. */
typedef struct CKAVULCMessageHeader {
    uint32_t structureSize;
    uint32_t reserved;
    const void *contextHandle;
    uint8_t outputFlag;
} CKAVULCMessageHeader;

/* ---- Start (1000 to 1003) and stop (2000, the header alone) ----
 * A start (its header's contextHandle NULL) makes the context and writes its
 * handle into the header before it reads the message, and leaves it there
 * when it then fails: a 1000 that fails still holds a context. The client
 * ends every handle a start wrote with 2000, whatever the start answered, or
 * the context leaks. */

/* The fields every start message begins with; reservedBlock is unused. */
#define CKAVULC_INITIALIZE_COMMON_FIELDS \
    CKAVULCMessageHeader header;         \
    uint8_t reservedBlock[32];           \
    CFStringRef printerID

typedef struct CKAVULCInitializeMessage {
    CKAVULC_INITIALIZE_COMMON_FIELDS;
} CKAVULCInitializeMessage;

/* 1000: a print dialog extension. ppdFile is the host's open and marked
 * PPD record; it stays the host's (never closed by the library) and must
 * stay open while the context lives. NULL reads the queue's PPD. */
typedef struct CKAVULCPDEInitializeMessage {
    CKAVULC_INITIALIZE_COMMON_FIELDS;
    struct ppd_file_s *ppdFile;
} CKAVULCPDEInitializeMessage;

/* 1001: a job opener, with the job's page format and print settings. */
typedef struct CKAVULCOpenerInitializeMessage {
    CKAVULC_INITIALIZE_COMMON_FIELDS;
    PMPageFormat pageFormat;
    PMPrintSettings printSettings;
} CKAVULCOpenerInitializeMessage;

/* 1002: a converter, with its language. */
typedef struct CKAVULCConverterInitializeMessage {
    CKAVULC_INITIALIZE_COMMON_FIELDS;
    CFStringRef language;
} CKAVULCConverterInitializeMessage;

/* 1003: a converter, with its language and ink set. */
typedef struct CKAVULCConverterInitialize2Message {
    CKAVULC_INITIALIZE_COMMON_FIELDS;
    CFStringRef language;
    CFStringRef inkSet;
} CKAVULCConverterInitialize2Message;

#undef CKAVULC_INITIALIZE_COMMON_FIELDS

/* ---- Options and values ----
 * Option keywords are in client form ("QARN_PageSize" for the PPD's
 * "PageSize", "QARN_PageRegion" for "PageRegion") unless a field says
 * otherwise. 3302 (load the global settings), 3303 (save them) and 3304
 * (reload the driver preference) are the header alone. */

/* 3100, 3101: the option keywords of one list kind, sorted by option order. */
typedef struct CKAVULCGetAvailableOptionsMessage {
    CKAVULCMessageHeader header;
    int64_t listKind;       /* in: 0 to 13 */
    CFArrayRef optionList;  /* out */
} CKAVULCGetAvailableOptionsMessage;

/* 3200: every current value, option keyword to choice. */
typedef struct CKAVULCGetPrintingDataMessage {
    CKAVULCMessageHeader header;
    CFDictionaryRef printingData; /* out */
} CKAVULCGetPrintingDataMessage;

/* 3201: the current value of one keyword. */
typedef struct CKAVULCGetDataMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword; /* in */
    CFTypeRef value;     /* out */
} CKAVULCGetDataMessage;

/* 3300: every default value, option keyword to choice. */
typedef struct CKAVULCGetDefaultPrintingDataMessage {
    CKAVULCMessageHeader header;
    CFDictionaryRef defaultPrintingData; /* out */
} CKAVULCGetDefaultPrintingDataMessage;

/* 3301: the default value of one keyword (the global setting first). */
typedef struct CKAVULCGetDefaultDataMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword; /* in */
    CFTypeRef value;     /* out */
} CKAVULCGetDefaultDataMessage;

/* 3400: sets many values; NULL sets none. Keys and values are strings. */
typedef struct CKAVULCSetPrintingDataMessage {
    CKAVULCMessageHeader header;
    CFDictionaryRef printingData; /* in */
} CKAVULCSetPrintingDataMessage;

/* 3401: sets one value. */
typedef struct CKAVULCSetDataMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword; /* in */
    CFStringRef value;   /* in */
} CKAVULCSetDataMessage;

/* 3402: the keywords whose values the last change changed. */
typedef struct CKAVULCGetChangedOptionsMessage {
    CKAVULCMessageHeader header;
    CFArrayRef changedOptions; /* out */
} CKAVULCGetChangedOptionsMessage;

/* 5000: the PPD code of a choice. The keyword is the PPD's own
 * ("PageSize", not "QARN_PageSize"). */
typedef struct CKAVULCGetDataValueCodeMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword; /* in */
    CFStringRef value;   /* in */
    CFStringRef code;    /* out */
} CKAVULCGetDataValueCodeMessage;

/* 3812: the current paper's minimum cut interval; 0 without settings. */
typedef struct CKAVULCGetMinimumCutIntervalMessage {
    CKAVULCMessageHeader header;
    int64_t minimumCutInterval; /* out */
} CKAVULCGetMinimumCutIntervalMessage;

/* ---- Numeric values ----
 * A numeric choice is a length in centimetres or a plain number. A client
 * other than a job opener whose locale does not use the metric system
 * exchanges lengths in inches (2.54 cm each). */

/* 3203: the number the current value of a keyword begins with (0 for a
 * value that begins with none), in the client's unit. */
typedef struct CKAVULGetDoubleValueByMeasurementUnitMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword; /* in */
    double value;        /* out */
} CKAVULGetDoubleValueByMeasurementUnitMessage;

/* 3404: sets a keyword to a number in the client's unit, stored with six
 * decimals; a value that is not finite is refused. */
typedef struct CKAVULSetDoubleValueByMeasurementUnitMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword; /* in */
    double value;        /* in */
} CKAVULSetDoubleValueByMeasurementUnitMessage;

/* 3505: the bounds of the size percentage; the keyword must be
 * "QARN_ESizePer". */
typedef struct CKAVULCGetDoubleValueRangeMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword; /* in */
    double minimum;      /* out */
    double maximum;      /* out */
} CKAVULCGetDoubleValueRangeMessage;

/* 3506: the bounds of a free-input option, as the texts of the machine
 * plug-in's "<keyword>_MinMax" value; an inches client gets the minimum
 * rounded up and the maximum rounded down to whole inches. The keyword is
 * used as written (no client form). */
typedef struct CKAVULGetDoubleValueRangeByMeasurementUnitMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword; /* in */
    CFArrayRef bounds;   /* out */
} CKAVULGetDoubleValueRangeByMeasurementUnitMessage;

/* ---- Ranges ---- */

/* 3500 (selectable now), 3501 (all that may be offered), 3503 (all the
 * device has): the choices of one keyword. */
typedef struct CKAVULCGetDataRangeMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword; /* in */
    CFArrayRef range;    /* out */
} CKAVULCGetDataRangeMessage;
typedef CKAVULCGetDataRangeMessage CKAVULCGetAllDataRangeMessage;
typedef CKAVULCGetDataRangeMessage CKAVULCGetDeviceAllDataRangeMessage;

/* 3502: the range of a keyword for one media choice (a choice of
 * "QARN_Medi"). */
typedef struct CKAVULCGetMediaSpecRangeMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword;         /* in */
    CFStringRef mediaChoice;     /* in */
    CFArrayRef mediaSpecRange;   /* out */
} CKAVULCGetMediaSpecRangeMessage;

/* 3504: the range of a keyword for one page size (as the PPD names it). */
typedef struct CKAVULCGetPageSizeSpecRangeMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword;          /* in */
    CFStringRef pageSizeChoice;   /* in */
    CFArrayRef pageSizeSpecRange; /* out */
} CKAVULCGetPageSizeSpecRangeMessage;

/* ---- Captions ---- */

/* 3600: the caption and tool hint of an option (choice NULL) or of one of
 * its choices, judged under settings (NULL: the current values). */
typedef struct CKAVULCGetLocalizeInfoMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword;      /* in */
    CFStringRef choice;       /* in */
    CFDictionaryRef settings; /* in */
    CFStringRef caption;      /* out */
    CFStringRef toolHint;     /* out */
} CKAVULCGetLocalizeInfoMessage;

/* 3601: choice to caption for every choice of an option. */
typedef struct CKAVULCGetLocalizeStringMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword;      /* in */
    CFDictionaryRef captions; /* out */
} CKAVULCGetLocalizeStringMessage;

/* ---- Paper sources ---- */

/* 3900: the paper source a job prints from: that of the settings (internal
 * keywords to choices; NULL: the current values), or its first selectable
 * borderless substitute when "QARN_Bdls" is "1". NULL without a paper
 * source. */
typedef struct CKAVULCGetPrintingPaperSourceDataMessage {
    CKAVULCMessageHeader header;
    CFDictionaryRef settings; /* in */
    CFStringRef paperSource;  /* out */
} CKAVULCGetPrintingPaperSourceDataMessage;

/* 7000: the first entry of the original paper source table that holds each
 * key of the criteria with an equal number. */
typedef struct CKAVULCGetOriginalPaperSourceDataMessage {
    CKAVULCMessageHeader header;
    CFDictionaryRef criteria; /* in */
    CFDictionaryRef entry;    /* out */
} CKAVULCGetOriginalPaperSourceDataMessage;

/* 7001: every entry of the original paper source table. */
typedef struct CKAVULCGetOriginalPaperSourceMessage {
    CKAVULCMessageHeader header;
    CFArrayRef entries; /* out */
} CKAVULCGetOriginalPaperSourceMessage;

/* ---- Paper ----
 * A page size name is a PPD page size ("QARN_..." driver paper names,
 * other PPD names, or "Custom"), used as written. */

/* The fields 3800, 3801, 3802, 3807 and 3809 begin with: a page size name
 * (in), the resolutions (in) and the page and paper rectangles (out for
 * 3800, in for the others). */
#define CKAVULC_PAPER_SIZE_FIELDS    \
    CKAVULCMessageHeader header;     \
    CFStringRef pageSizeName;        \
    double horizontalResolution;     \
    double verticalResolution;       \
    PMRect pageRect;                 \
    PMRect paperRect

/* 3800 (the rectangles of a page size; NULL: the current paper), 3801
 * (sets the paper), 3807 (sets it and the recommended paper source). */
typedef struct CKAVULCGetPaperSizeInfoMessage {
    CKAVULC_PAPER_SIZE_FIELDS;
} CKAVULCGetPaperSizeInfoMessage;
typedef CKAVULCGetPaperSizeInfoMessage CKAVULCSetPaperSizeInfoMessage;
typedef CKAVULCGetPaperSizeInfoMessage CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceMessage;

/* 3802: whether the rectangles would make a custom paper; changes nothing. */
typedef struct CKAVULCIsCustomPaperMessage {
    CKAVULC_PAPER_SIZE_FIELDS;
    uint8_t isCustomPaper; /* out: 1 or 0 */
} CKAVULCIsCustomPaperMessage;

/* 3809: as 3807, with the paper's name as the user sees it (NULL: none). */
typedef struct CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message {
    CKAVULC_PAPER_SIZE_FIELDS;
    CFStringRef paperName; /* in */
} CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message;

#undef CKAVULC_PAPER_SIZE_FIELDS

/* 3805: the physical sheet of a size id (a choice of "QARN_Size"),
 * starting at the origin. */
typedef struct CKAVULCGetPhysicalPaperSizeInfoMessage {
    CKAVULCMessageHeader header;
    CFStringRef paperSizeID;     /* in */
    double horizontalResolution; /* in */
    double verticalResolution;   /* in */
    PMRect physicalPaperRect;    /* out */
} CKAVULCGetPhysicalPaperSizeInfoMessage;

/* 3803: by how much the page image must grow to cover the paper and the
 * overhang of borderless printing, or the output paper of an expanded
 * page. NULL inputs mean the current paper and expansion amount. */
typedef struct CKAVULCGetScalingFactorMessage {
    CKAVULCMessageHeader header;
    CFStringRef pageSizeName; /* in */
    CFStringRef expansion;    /* in: a choice of "QARN_exmg" */
    double scalingFactor;     /* out: 1.0 for no enlargement */
} CKAVULCGetScalingFactorMessage;

/* The fields 3804 and 3810 begin with. The rectangles are the smallest and
 * the largest custom sheet, (0, 0, height, width); availableWidths holds
 * dictionaries of "MinWidth" and "MaxWidth" (64-bit integers, device units
 * at horizontalResolution), or NULL where a paper source has none. */
#define CKAVULC_CUSTOM_PAPER_FIELDS   \
    CKAVULCMessageHeader header;      \
    CFStringRef paperSource;          \
    double horizontalResolution;      \
    double verticalResolution;        \
    uint8_t isEnabledCustomPaper;     \
    PMRect minimumRect;               \
    PMRect maximumRect;               \
    CFArrayRef availableWidths

/* 3804: whether a paper source (NULL: the current one) takes custom paper,
 * and within which bounds. paperSource is in, the rest after the
 * resolutions out; the output flag is 1 only when availableWidths was
 * written. */
typedef struct CKAVULCGetCustomPaperInfoMessage {
    CKAVULC_CUSTOM_PAPER_FIELDS;
} CKAVULCGetCustomPaperInfoMessage;

/* 3810: as 3804 for a paper source and a feed source (a choice of
 * "QARN_FdSo"; NULL: the current one). */
typedef struct CKAVULCGetCustomPaperInfoV2Message {
    CKAVULC_CUSTOM_PAPER_FIELDS;
    CFStringRef feedSource; /* in */
} CKAVULCGetCustomPaperInfoV2Message;

#undef CKAVULC_CUSTOM_PAPER_FIELDS

/* 3808: the paper the printer receives, in points, and the zoom of the page
 * image on it; all out. outputPaperName is the chosen output paper's name
 * as the user sees it, NULL except when the page is expanded onto it. */
typedef struct CKAVULCGetOutputPaperSizeInfoMessage {
    CKAVULCMessageHeader header;
    uint8_t isNormalMode;        /* 1 when the page is not expanded */
    double zoom;                 /* percent */
    PMRect paperRect;
    PMRect pageRect;
    CFStringRef outputPaperName;
} CKAVULCGetOutputPaperSizeInfoMessage;

/* 3806: one of the maps between OS paper names, driver paper names and
 * size ids: kind 0 OS name to driver name, 1 driver name to OS name, 2 OS
 * name to size id. */
typedef struct CKAVULCGetOSPaperNameInfoMessage {
    CKAVULCMessageHeader header;
    int64_t mapKind;     /* in: 0 to 2 */
    CFDictionaryRef map; /* out */
} CKAVULCGetOSPaperNameInfoMessage;

/* 3811: the "PaperIntoReverse" value of a size id. */
typedef struct CKAVULCGetPaperIntoReverseMessage {
    CKAVULCMessageHeader header;
    CFStringRef paperSizeID;   /* in */
    uint64_t paperIntoReverse; /* out */
} CKAVULCGetPaperIntoReverseMessage;

/* ---- Menus and the PPD's language ---- */

/* 3602: the menu tree of an option, from its item of choice "0"; an
 * option without a menu line gives that item alone. */
typedef struct CKAVULCGetHierarchizedMenuInfoMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword;     /* in */
    CFDictionaryRef menu;    /* out */
} CKAVULCGetHierarchizedMenuInfoMessage;

/* 3603: the PPD's language ("en" without one) and market (NULL without). */
typedef struct CKAVULCGetCurrentCupsLanguageAndMarketMessage {
    CKAVULCMessageHeader header;
    CFStringRef language; /* out */
    CFStringRef market;   /* out */
} CKAVULCGetCurrentCupsLanguageAndMarketMessage;

/* ---- Presets, media groups and the disc publisher's preferences ---- */

/* 4000: the option keywords (internal form) of a preset's keyword order. */
typedef struct CKAVULCGetPresetKeywordOptionsMessage {
    CKAVULCMessageHeader header;
    CFStringRef presetKeyword; /* in */
    CFArrayRef keywords;       /* out */
} CKAVULCGetPresetKeywordOptionsMessage;

/* 4001: the values of the preset's variant that the condition (keyword
 * to choice for the keywords of its order; NULL: none) selects. */
typedef struct CKAVULCGetPresetDatasMessage {
    CKAVULCMessageHeader header;
    CFStringRef presetKeyword; /* in */
    CFDictionaryRef condition; /* in */
    CFDictionaryRef preset;    /* out */
} CKAVULCGetPresetDatasMessage;

/* 8000: the other media of a media's group; NULL when there are none.
 * The output flag is never set. */
typedef struct CKAVULCGetGroupedMediaDataMessage {
    CKAVULCMessageHeader header;
    CFStringRef media;         /* in */
    CFArrayRef groupedMedia;   /* out */
} CKAVULCGetGroupedMediaDataMessage;

/* 3204: a disc publisher's utility preferences ("ulPubMode", "ulDPType",
 * "ulStacker1Setting" to "ulStacker3Setting", signed 32-bit numbers). */
typedef struct CKAVULGetRKFPreferencesMessage {
    CKAVULCMessageHeader header;
    CFDictionaryRef preferences; /* out */
} CKAVULGetRKFPreferencesMessage;

/* ---- Machine attributes and condition information ---- */

/* 3000: one named fact about the printer model or the device, with where
 * it came from: 0 the machine plug-in or the model's tables, 1 the PPD,
 * 2 the supported-printer list, 3 the driver preference, 4 the maker's I/O
 * framework. The key is used as written (letter case included); the value
 * may be any property-list kind, or NULL. */
typedef struct CKAVULCGetMachineAttributeMessage {
    CKAVULCMessageHeader header;
    CFStringRef key;  /* in */
    int64_t source;   /* out: 0 to 4 */
    CFTypeRef value;  /* out */
} CKAVULCGetMachineAttributeMessage;

/* 3700: the options the rules of an option look at: kind 2 for its
 * caption, kind 3 for its definite value; sorted by option order. */
typedef struct CKAVULCGetConditionInfoOptionMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword;         /* in; NULL matches no rule */
    int64_t kind;                /* in: 2 or 3 */
    CFArrayRef conditionOptions; /* out */
} CKAVULCGetConditionInfoOptionMessage;

/* 3701: the definite choice of an option under settings (NULL: the
 * current values): "DefiniteChoice", and for "QARNProfileSpec" also
 * "ColorSyncProfileKind" (0, 1 or 2) and, when a profile matches,
 * "ColorSyncProfilePath". */
typedef struct CKAVULCGetDefiniteOptionDataInfoMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword;              /* in */
    CFDictionaryRef settings;         /* in */
    CFDictionaryRef definiteDataInfo; /* out */
} CKAVULCGetDefiniteOptionDataInfoMessage;

/* 3403: every set of option values under which a rule of the option
 * yields the choice, those nearest the current values first. The keywords
 * inside are the PPD's own ("PageSize"). */
typedef struct CKAVULCGetConditionDatasMessage {
    CKAVULCMessageHeader header;
    CFStringRef keyword;      /* in */
    CFStringRef choice;       /* in */
    CFArrayRef conditionDatas; /* out: dictionaries, keyword to choice */
} CKAVULCGetConditionDatasMessage;

/* ---- The printer's status (3202, 6000, 6001) ---- */

/* 3202: the driver settings of paper information entries as the printer
 * reports them (one dictionary per paper path or roll; codes as strings),
 * converted through the model's tables without storing anything. NULL
 * converts no entry. */
typedef struct CKAVULCGetPrinterStatusDataMessage {
    CKAVULCMessageHeader header;
    CFArrayRef paperInfomationDatas; /* in */
    CFArrayRef driverDatas;          /* out */
} CKAVULCGetPrinterStatusDataMessage;

/* 6000: a printer status of one kind: 0 roll data, 1 paper settings
 * ("PaperSettingDatas"), 2 a full status reply
 * ("PrinterStatusPaperInfomationDatas", "PrinterStatusInfoDatas"), 3 and 4
 * the roll data and the paper settings of the stored reply (the status is
 * not read). The output flag is never set; nothing is handed out. */
typedef struct CKAVULCSetPrinterStatusDataMessage {
    CKAVULCMessageHeader header;
    int64_t kind;                  /* in */
    CFDictionaryRef printerStatus; /* in, may be NULL */
} CKAVULCSetPrinterStatusDataMessage;

/* 6001: one of eight questions (0 to 7) to the stored status reply, with
 * its parameter dictionary (may be NULL); the answer is
 * {"ReturnValuleKey": value}. Before any reply the answer field keeps what
 * the client put there, so a client clears it first. */
typedef struct CKAVULCGetPrinterStatusDataInfoMessage {
    CKAVULCMessageHeader header;
    int64_t question;              /* in */
    CFDictionaryRef infoParam;     /* in */
    CFDictionaryRef infoData;      /* out */
} CKAVULCGetPrinterStatusDataInfoMessage;

#ifdef __cplusplus
}
#endif

#endif /* CDM_COREDATAMANAGERMESSAGES_H */
