/*
 * PrintCore.h - public C interface of the printing-manager stand-in.
 *
 * Page formats, papers, printers, print sessions and print settings are
 * reference-counted objects of the Core Foundation stand-in (PMRetain and
 * PMRelease are CFRetain and CFRelease with a status). Rectangles are in
 * points, top, left, bottom, right, y growing downwards. A printer exists
 * when the printing system knows its queue: by default CUPS is asked
 * (cupsGetNamedDest; "printer-type" bit 0x2 is the remote flag), and
 * PMSetQueueLookup puts another source in its place.
 */
#ifndef CDM_PRINTCORE_H
#define CDM_PRINTCORE_H

#include <CoreFoundation/CoreFoundation.h>

CF_EXTERN_C_BEGIN

#define PM_EXPORT __attribute__((visibility("default")))

typedef int32_t OSStatus;

typedef const void *PMObject;
typedef struct OpaquePMPageFormat *PMPageFormat;
typedef struct OpaquePMPaper *PMPaper;
typedef struct OpaquePMPrinter *PMPrinter;
typedef struct OpaquePMPrintSession *PMPrintSession;
typedef struct OpaquePMPrintSettings *PMPrintSettings;

typedef struct {
    double top;
    double left;
    double bottom;
    double right;
} PMRect;
typedef PMRect PMPaperMargins;

typedef uint16_t PMOrientation;
enum { kPMPortrait = 1, kPMLandscape = 2, kPMReversePortrait = 3, kPMReverseLandscape = 4 };

typedef uint32_t PMDuplexMode;
enum { kPMDuplexNone = 1, kPMDuplexNoTumble = 2, kPMDuplexTumble = 3 };

enum { kPMPrintAllPages = 0x7FFFFFFF };

enum {
    kPMNoError = 0,
    kPMInvalidParameter = -50,
    kPMGeneralError = -30870,
    kPMNoDefaultPrinter = -30872,
    kPMInvalidPrintSettings = -30875,
    kPMInvalidPageFormat = -30876,
    kPMValueOutOfRange = -30877,
    kPMInvalidPrinter = -30880,
    kPMInvalidPaper = -30881,
    kPMInvalidPrintSession = -30882,
    kPMKeyNotFound = -9589
};

/* Print-settings keys of the typed accessors. */
PM_EXPORT extern const CFStringRef kPMCopiesKey;
PM_EXPORT extern const CFStringRef kPMCollateKey;
PM_EXPORT extern const CFStringRef kPMFirstPageKey;
PM_EXPORT extern const CFStringRef kPMLastPageKey;
PM_EXPORT extern const CFStringRef kPMDuplexingKey;

/* ---- objects ------------------------------------------------------- */

PM_EXPORT OSStatus PMRetain(PMObject object);
PM_EXPORT OSStatus PMRelease(PMObject object);

/* ---- papers -------------------------------------------------------- */

/* A paper the user defined (no PPD paper name). */
PM_EXPORT OSStatus PMPaperCreateCustom(PMPrinter printer, CFStringRef paperID, CFStringRef name, double width,
                                       double height, const PMPaperMargins *margins, PMPaper *paper);
/* Stand-in only: a paper of a PPD page size. */
PM_EXPORT OSStatus PMPaperCreateWithPPDPaperName(CFStringRef ppdPaperName, CFStringRef paperID, double width,
                                                 double height, const PMPaperMargins *margins, PMPaper *paper);
PM_EXPORT OSStatus PMPaperGetWidth(PMPaper paper, double *width);
PM_EXPORT OSStatus PMPaperGetHeight(PMPaper paper, double *height);
PM_EXPORT OSStatus PMPaperGetMargins(PMPaper paper, PMPaperMargins *margins);
PM_EXPORT OSStatus PMPaperGetID(PMPaper paper, CFStringRef *paperID);
/* kPMKeyNotFound and NULL for a paper without a PPD paper name. */
PM_EXPORT OSStatus PMPaperGetPPDPaperName(PMPaper paper, CFStringRef *paperName);
PM_EXPORT OSStatus PMPaperCreateLocalizedName(PMPaper paper, PMPrinter printer, CFStringRef *paperName);

/* ---- page formats -------------------------------------------------- */

/* A4 portrait at 100 %. */
PM_EXPORT OSStatus PMCreatePageFormat(PMPageFormat *pageFormat);
PM_EXPORT OSStatus PMCreatePageFormatWithPMPaper(PMPageFormat *pageFormat, PMPaper paper);
PM_EXPORT OSStatus PMGetPageFormatPaper(PMPageFormat pageFormat, PMPaper *paper);
/* Unadjusted: the paper's own rectangles; adjusted: with orientation and scale. */
PM_EXPORT OSStatus PMGetUnadjustedPageRect(PMPageFormat pageFormat, PMRect *pageRect);
PM_EXPORT OSStatus PMGetUnadjustedPaperRect(PMPageFormat pageFormat, PMRect *paperRect);
PM_EXPORT OSStatus PMGetAdjustedPageRect(PMPageFormat pageFormat, PMRect *pageRect);
PM_EXPORT OSStatus PMGetAdjustedPaperRect(PMPageFormat pageFormat, PMRect *paperRect);
PM_EXPORT OSStatus PMGetOrientation(PMPageFormat pageFormat, PMOrientation *orientation);
PM_EXPORT OSStatus PMSetOrientation(PMPageFormat pageFormat, PMOrientation orientation, Boolean lock);
/* Percent. */
PM_EXPORT OSStatus PMGetScale(PMPageFormat pageFormat, double *scale);
PM_EXPORT OSStatus PMSetScale(PMPageFormat pageFormat, double scale);

/* ---- printers ------------------------------------------------------ */

/* NULL when the printing system knows no queue of that name. */
PM_EXPORT PMPrinter PMPrinterCreateFromPrinterID(CFStringRef printerID);
PM_EXPORT CFStringRef PMPrinterGetID(PMPrinter printer);
PM_EXPORT CFStringRef PMPrinterGetName(PMPrinter printer);
PM_EXPORT OSStatus PMPrinterGetMakeAndModelName(PMPrinter printer, CFStringRef *makeAndModel);
PM_EXPORT OSStatus PMPrinterCopyHostName(PMPrinter printer, CFStringRef *hostName);
PM_EXPORT OSStatus PMPrinterIsRemote(PMPrinter printer, Boolean *isRemote);
/* The user's custom papers for a printer's paper menu (items as the
   platform's menu list has them); a new array. */
PM_EXPORT OSStatus PMPrinterCreatePaperInfoListForMenu(PMPrinter printer, PMPageFormat pageFormat,
                                                       CFArrayRef *paperList);
/* Stand-in only: the custom papers that PMPrinterCreatePaperInfoListForMenu
   lists (NULL for none); retained. */
PM_EXPORT void PMSetCustomPapersForMenu(CFArrayRef papers);

/* Facts of one queue as the printing system gives them. */
typedef struct {
    char queueName[256];
    char name[256];
    char makeAndModel[256];
    char hostName[256];
    Boolean isRemote;
} PMQueueFacts;
/* Fills the facts of the named queue (NULL: the default queue) and answers
   whether it exists. */
typedef Boolean (*PMQueueLookup)(const char *queueName, PMQueueFacts *facts, void *context);
/* Stand-in only: NULL puts CUPS back. */
PM_EXPORT void PMSetQueueLookup(PMQueueLookup lookup, void *context);

/* ---- print sessions ------------------------------------------------ */

PM_EXPORT OSStatus PMCreateSession(PMPrintSession *session);
/* The session's printer, else the default queue's (kPMNoDefaultPrinter). */
PM_EXPORT OSStatus PMSessionGetCurrentPrinter(PMPrintSession session, PMPrinter *printer);
PM_EXPORT OSStatus PMSessionSetCurrentPMPrinter(PMPrintSession session, PMPrinter printer);
PM_EXPORT OSStatus PMSessionDefaultPageFormat(PMPrintSession session, PMPageFormat pageFormat);
PM_EXPORT OSStatus PMSessionDefaultPrintSettings(PMPrintSession session, PMPrintSettings settings);

/* ---- print settings ------------------------------------------------ */

PM_EXPORT OSStatus PMCreatePrintSettings(PMPrintSettings *settings);
/* kPMKeyNotFound for a key without a value; the value is not owned. */
PM_EXPORT OSStatus PMPrintSettingsGetValue(PMPrintSettings settings, CFStringRef key, CFTypeRef *value);
/* NULL removes the value. */
PM_EXPORT OSStatus PMPrintSettingsSetValue(PMPrintSettings settings, CFStringRef key, CFTypeRef value, Boolean locked);
PM_EXPORT OSStatus PMGetCollate(PMPrintSettings settings, Boolean *collate);
PM_EXPORT OSStatus PMSetCollate(PMPrintSettings settings, Boolean collate);
PM_EXPORT OSStatus PMGetCopies(PMPrintSettings settings, UInt32 *copies);
PM_EXPORT OSStatus PMSetCopies(PMPrintSettings settings, UInt32 copies, Boolean lock);
PM_EXPORT OSStatus PMGetDuplex(PMPrintSettings settings, PMDuplexMode *duplexSetting);
PM_EXPORT OSStatus PMSetDuplex(PMPrintSettings settings, PMDuplexMode duplexSetting);
PM_EXPORT OSStatus PMGetFirstPage(PMPrintSettings settings, UInt32 *first);
PM_EXPORT OSStatus PMSetFirstPage(PMPrintSettings settings, UInt32 first, Boolean lock);
PM_EXPORT OSStatus PMGetLastPage(PMPrintSettings settings, UInt32 *last);
PM_EXPORT OSStatus PMSetLastPage(PMPrintSettings settings, UInt32 last, Boolean lock);
PM_EXPORT OSStatus PMGetPageRange(PMPrintSettings settings, UInt32 *minPage, UInt32 *maxPage);
PM_EXPORT OSStatus PMSetPageRange(PMPrintSettings settings, UInt32 minPage, UInt32 maxPage);

CF_EXTERN_C_END

#endif /* CDM_PRINTCORE_H */
