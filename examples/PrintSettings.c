/* PrintSettings.c - a print dialog host in miniature: opens a queue's PPD,
 * starts a print dialog context on it, lists every option with its caption,
 * current value and selectable choices, applies the settings given with -o
 * one by one, showing what each changed and why, and prints the paper.
 *
 *   cdm_print_settings --queue NAME [--ppd FILE] [--times] [-o KEY=CHOICE]...
 *
 * --times prints the time each phase took (fetch and open of the PPD, start,
 * option table, settings, paper, stop) to the standard error.
 * Keys are named as clients name them ("QARN_PageSize" for the page size).
 * A free-input option (its device range lists "@@") shows its bounds as a
 * range, "25..400".
 * Exits 0 on success, 1 when the library or libcups reports a failure, 2 on
 * a usage error (an unknown option keyword, or a choice the option never
 * has, included; nothing is applied then). */
#define _POSIX_C_SOURCE 200809L

#include <CoreDataManagerMessages.h>
#include <SendMessageToCoreDataManager.h>

#include <CoreFoundation/CoreFoundation.h>
#include <cups/cups.h>
#include <cups/ppd.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kExitFailure = 1, kExitUsage = 2 };
enum { kAllOptionsListKind = 13 };
enum { kParamErr = -50 };
static const char kFreeInputMarker[] = "@@";
enum { kKeywordWidth = 22, kCaptionWidth = 24, kValueWidth = 30, kChoicesWidth = 44 };
static const double kPointsPerInch = 72.0;

typedef struct Setting {
    const char *key;
    const char *choice;
} Setting;

typedef struct Options {
    const char *queue;
    const char *ppdPath;
    Setting *settings;
    int settingCount;
    int times;
} Options;

/* ---- phase times ---- */

static double gPhaseStart = 0;

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

/* Ends the phase that ran since the last call, naming it when asked to. */
static void phase(const Options *options, const char *name) {
    double t = now();
    if (options->times && name) fprintf(stderr, "time %-8s %8.2f ms\n", name, t - gPhaseStart);
    gPhaseStart = t;
}

/* ---- text ---- */

/* UTF-8 of a string object; "?" for any other kind, "" for none. */
static void utf8(CFTypeRef object, char *buffer, size_t size) {
    buffer[0] = '\0';
    if (!object) return;
    if (CFGetTypeID(object) != CFStringGetTypeID() ||
        !CFStringGetCString((CFStringRef)object, buffer, (CFIndex)size, kCFStringEncodingUTF8))
        snprintf(buffer, size, "?");
}

/* Characters, not bytes, so that captions in other languages line up. */
static size_t displayWidth(const char *text) {
    size_t width = 0;
    for (; *text; ++text)
        if (((unsigned char)*text & 0xC0) != 0x80) ++width;
    return width;
}

/* Prints `text` in a column of `width` characters, cut with "..." when longer. */
static void column(const char *text, size_t width) {
    size_t shown = 0;
    const char *p = text;
    if (displayWidth(text) > width) {
        while (*p && shown < width - 3) {
            ++p;
            while (((unsigned char)*p & 0xC0) == 0x80) ++p;
            ++shown;
        }
        printf("%.*s...", (int)(p - text), text);
        shown += 3;
    } else {
        printf("%s", text);
        shown = displayWidth(text);
    }
    for (; shown < width + 1; ++shown) putchar(' ');
}

static CFStringRef makeString(const char *text) {
    return CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
}

/* ---- the library ---- */

static const void *gContext = NULL;

static int32_t sendMessage(uint32_t message, void *structure, uint32_t size) {
    CKAVULCMessageHeader *header = (CKAVULCMessageHeader *)structure;
    header->structureSize = size;
    header->contextHandle = gContext;
    return SendMessageToCoreDataManager(message, structure, NULL);
}

/* Frees what an operation handed out, through the same structure. */
static void releaseOutputs(uint32_t message, void *structure, uint32_t size) {
    (void)sendMessage(message | kCKAVULCReleaseDataFlag, structure, size);
}

static int reportStatus(uint32_t message, const char *what, int32_t status) {
    fprintf(stderr, "cdm_print_settings: message %u (%s) answered %d\n", (unsigned)message, what, (int)status);
    return kExitFailure;
}

static void stopContext(void) {
    CKAVULCMessageHeader stop;
    int32_t status;
    if (!gContext) return;
    memset(&stop, 0, sizeof stop);
    status = sendMessage(kCKAVULCTerminateMessage, &stop, sizeof stop);
    if (status != 0) reportStatus(kCKAVULCTerminateMessage, "stop", status);
    gContext = NULL;
}

/* The choices that one of the range messages (3500, 3501, 3503) gives for
 * `keyword`, retained for the caller; NULL when it gives none. */
static int32_t copyRange(uint32_t message, CFStringRef keyword, CFArrayRef *range) {
    CKAVULCGetDataRangeMessage get;
    int32_t status;
    *range = NULL;
    memset(&get, 0, sizeof get);
    get.keyword = keyword;
    status = sendMessage(message, &get, sizeof get);
    if (status != 0) return status;
    if (get.range) *range = (CFArrayRef)CFRetain(get.range);
    releaseOutputs(message, &get, sizeof get);
    return 0;
}

static int holdsText(CFArrayRef array, const char *text) {
    CFStringRef string = makeString(text);
    int holds = array && string && CFArrayContainsValue(array, CFRangeMake(0, CFArrayGetCount(array)), string);
    if (string) CFRelease(string);
    return holds;
}

/* Whether `keyword` takes free input: its device range lists the marker. A
 * keyword without a range (-50) takes none. */
static int32_t isFreeInput(CFStringRef keyword, int *freeInput) {
    CFArrayRef device;
    int32_t status = copyRange(kCKAVULCGetDeviceAllDataRangeMessage, keyword, &device);
    *freeInput = 0;
    if (status == kParamErr) return 0;
    if (status != 0) return status;
    *freeInput = holdsText(device, kFreeInputMarker);
    if (device) CFRelease(device);
    return 0;
}

/* The choices of `range` separated by spaces; for a free-input option its
 * two bounds as "low..high". */
static void describeChoices(CFArrayRef range, int freeInput, char *buffer, size_t size) {
    CFIndex c, count = range ? CFArrayGetCount(range) : 0;
    size_t used = 0;
    buffer[0] = '\0';
    if (freeInput && count == 2) {
        char low[128], high[128];
        utf8(CFArrayGetValueAtIndex(range, 0), low, sizeof low);
        utf8(CFArrayGetValueAtIndex(range, 1), high, sizeof high);
        snprintf(buffer, size, "%s..%s", low, high);
        return;
    }
    for (c = 0; c < count && used + 1 < size; ++c) {
        char choice[128];
        int wrote;
        utf8(CFArrayGetValueAtIndex(range, c), choice, sizeof choice);
        wrote = snprintf(buffer + used, size - used, "%s%s", c ? " " : "", choice);
        if (wrote < 0) break;
        used += (size_t)wrote;
    }
}

/* The current value of `keyword` as text; "-" when it holds none (-50). */
static int32_t currentValue(CFStringRef keyword, char *buffer, size_t size) {
    CKAVULCGetDataMessage get;
    int32_t status;
    memset(&get, 0, sizeof get);
    get.keyword = keyword;
    status = sendMessage(kCKAVULCGetDataMessage, &get, sizeof get);
    if (status == kParamErr) {
        snprintf(buffer, size, "-");
        return 0;
    }
    if (status != 0) return status;
    utf8(get.value, buffer, size);
    releaseOutputs(kCKAVULCGetDataMessage, &get, sizeof get);
    return 0;
}

/* The caption of one choice of `keyword` (empty when it has none). */
static int32_t choiceCaption(CFStringRef keyword, const char *choice, char *buffer, size_t size) {
    CKAVULCGetLocalizeStringMessage get;
    CFStringRef key;
    int32_t status;
    buffer[0] = '\0';
    memset(&get, 0, sizeof get);
    get.keyword = keyword;
    status = sendMessage(kCKAVULCGetLocalizeStringMessage, &get, sizeof get);
    if (status != 0) return status;
    key = makeString(choice);
    if (get.captions && key) utf8(CFDictionaryGetValue(get.captions, key), buffer, size);
    if (key) CFRelease(key);
    releaseOutputs(kCKAVULCGetLocalizeStringMessage, &get, sizeof get);
    return 0;
}

/* "value (caption)", "-" for an option without a value, "(empty)" for an
 * empty one (a free-input option before any input). */
static int32_t describeValue(CFStringRef keyword, const char *value, char *buffer, size_t size) {
    char caption[256];
    int32_t status;
    if (strcmp(value, "-") == 0 || value[0] == '\0') {
        snprintf(buffer, size, "%s", value[0] ? "-" : "(empty)");
        return 0;
    }
    status = choiceCaption(keyword, value, caption, sizeof caption);
    if (status != 0) return status;
    if (caption[0])
        snprintf(buffer, size, "%s (%s)", value, caption);
    else
        snprintf(buffer, size, "%s", value);
    return 0;
}

static int listOptions(CFArrayRef options) {
    CFIndex i, n = CFArrayGetCount(options);
    printf("Options (%ld):\n", (long)n);
    column("keyword", kKeywordWidth);
    column("caption", kCaptionWidth);
    column("current value", kValueWidth);
    printf("selectable choices\n");
    for (i = 0; i < n; ++i) {
        CFStringRef keyword = (CFStringRef)CFArrayGetValueAtIndex(options, i);
        CKAVULCGetLocalizeInfoMessage info;
        CFArrayRef range;
        char name[128], caption[256], value[256], shown[512], choices[1024];
        int freeInput;
        int32_t status;

        utf8(keyword, name, sizeof name);
        memset(&info, 0, sizeof info);
        info.keyword = keyword;
        status = sendMessage(kCKAVULCGetLocalizeInfoMessage, &info, sizeof info);
        if (status != 0) return reportStatus(kCKAVULCGetLocalizeInfoMessage, name, status);
        utf8(info.caption, caption, sizeof caption);
        releaseOutputs(kCKAVULCGetLocalizeInfoMessage, &info, sizeof info);

        status = currentValue(keyword, value, sizeof value);
        if (status != 0) return reportStatus(kCKAVULCGetDataMessage, name, status);
        status = describeValue(keyword, value, shown, sizeof shown);
        if (status != 0) return reportStatus(kCKAVULCGetLocalizeStringMessage, name, status);

        status = isFreeInput(keyword, &freeInput);
        if (status != 0) return reportStatus(kCKAVULCGetDeviceAllDataRangeMessage, name, status);
        status = copyRange(kCKAVULCGetDataRangeMessage, keyword, &range);
        if (status == kParamErr) {
            snprintf(choices, sizeof choices, "-");
        } else if (status != 0) {
            return reportStatus(kCKAVULCGetDataRangeMessage, name, status);
        } else {
            describeChoices(range, freeInput, choices, sizeof choices);
            if (range) CFRelease(range);
        }
        column(name, kKeywordWidth);
        column(caption, kCaptionWidth);
        column(shown, kValueWidth);
        column(choices, kChoicesWidth);
        putchar('\n');
    }
    return 0;
}

/* The text of `keyword` in a 3200 dictionary, "-" when absent, "(empty)"
 * when empty. */
static void valueIn(CFDictionaryRef values, CFStringRef keyword, char *buffer, size_t size) {
    const void *value = values ? CFDictionaryGetValue(values, keyword) : NULL;
    utf8(value, buffer, size);
    if (!value || !buffer[0]) snprintf(buffer, size, "%s", value ? "(empty)" : "-");
}

static int applySetting(const Setting *setting) {
    CKAVULCGetPrintingDataMessage before, after;
    CKAVULCSetDataMessage set;
    CKAVULCGetChangedOptionsMessage changed;
    CFStringRef key = makeString(setting->key);
    CFStringRef choice = makeString(setting->choice);
    char now[256];
    int keyChanged = 0, result = 0;
    int32_t status;

    printf("\nSetting %s=%s:\n", setting->key, setting->choice);
    memset(&before, 0, sizeof before);
    memset(&after, 0, sizeof after);
    memset(&changed, 0, sizeof changed);
    status = sendMessage(kCKAVULCGetPrintingDataMessage, &before, sizeof before);
    if (status != 0) {
        result = reportStatus(kCKAVULCGetPrintingDataMessage, "values before", status);
        goto done;
    }
    memset(&set, 0, sizeof set);
    set.keyword = key;
    set.value = choice;
    status = sendMessage(kCKAVULCSetDataMessage, &set, sizeof set);
    if (status != 0) {
        result = reportStatus(kCKAVULCSetDataMessage, setting->key, status);
        goto done;
    }
    status = sendMessage(kCKAVULCGetChangedOptionsMessage, &changed, sizeof changed);
    if (status != 0) {
        result = reportStatus(kCKAVULCGetChangedOptionsMessage, "changed options", status);
        goto done;
    }
    status = sendMessage(kCKAVULCGetPrintingDataMessage, &after, sizeof after);
    if (status != 0) {
        result = reportStatus(kCKAVULCGetPrintingDataMessage, "values after", status);
        goto done;
    }
    {
        CFIndex i, n = changed.changedOptions ? CFArrayGetCount(changed.changedOptions) : 0;
        if (n == 0) printf("  nothing changed\n");
        for (i = 0; i < n; ++i) {
            CFStringRef keyword = (CFStringRef)CFArrayGetValueAtIndex(changed.changedOptions, i);
            char name[128], from[256], to[256];
            int isKey = CFEqual(keyword, key);
            keyChanged |= isKey;
            utf8(keyword, name, sizeof name);
            valueIn(before.printingData, keyword, from, sizeof from);
            valueIn(after.printingData, keyword, to, sizeof to);
            printf("  ");
            column(name, kKeywordWidth);
            column(from, kKeywordWidth);
            printf("-> ");
            column(to, kKeywordWidth);
            printf("%s\n", isKey ? "set" : "rules");
        }
    }
    valueIn(after.printingData, key, now, sizeof now);
    if (!keyChanged && strcmp(now, setting->choice) != 0)
        printf("  %s=%s ignored: not selectable now (%s stays %s)\n", setting->key, setting->choice, setting->key,
               now);
done:
    releaseOutputs(kCKAVULCGetPrintingDataMessage, &before, sizeof before);
    releaseOutputs(kCKAVULCGetChangedOptionsMessage, &changed, sizeof changed);
    releaseOutputs(kCKAVULCGetPrintingDataMessage, &after, sizeof after);
    CFRelease(key);
    CFRelease(choice);
    return result;
}

static int printPaper(void) {
    CKAVULCGetPaperSizeInfoMessage paper;
    CFStringRef pageSize = makeString("QARN_PageSize");
    char value[256], shown[512];
    int32_t status = currentValue(pageSize, value, sizeof value);
    if (status == 0) status = describeValue(pageSize, value, shown, sizeof shown);
    CFRelease(pageSize);
    if (status != 0) return reportStatus(kCKAVULCGetDataMessage, "QARN_PageSize", status);

    memset(&paper, 0, sizeof paper);
    paper.horizontalResolution = kPointsPerInch;
    paper.verticalResolution = kPointsPerInch;
    status = sendMessage(kCKAVULCGetPaperSizeInfoMessage, &paper, sizeof paper);
    if (status != 0) return reportStatus(kCKAVULCGetPaperSizeInfoMessage, "current paper", status);
    printf("\nPaper: PageSize %s\n", shown);
    printf("  page rectangle  (points): top %.2f left %.2f bottom %.2f right %.2f\n", paper.pageRect.top,
           paper.pageRect.left, paper.pageRect.bottom, paper.pageRect.right);
    printf("  paper rectangle (points): top %.2f left %.2f bottom %.2f right %.2f\n", paper.paperRect.top,
           paper.paperRect.left, paper.paperRect.bottom, paper.paperRect.right);
    return 0;
}

/* Whether `setting` names a choice its option may ever have: one of its all
 * list (3501), which `choices` receives. A free-input option and a keyword
 * without a range take any. */
static int32_t isKnownChoice(CFStringRef key, const Setting *setting, int *known, char *choices, size_t size) {
    CFArrayRef all;
    int freeInput;
    int32_t status = isFreeInput(key, &freeInput);
    *known = 1;
    if (status != 0 || freeInput) return status;
    status = copyRange(kCKAVULCGetAllDataRangeMessage, key, &all);
    if (status == kParamErr) return 0;
    if (status != 0) return status;
    *known = holdsText(all, setting->choice);
    describeChoices(all, 0, choices, size);
    if (all) CFRelease(all);
    return 0;
}

/* Every setting given must name an option of the list and one of its
 * choices, before anything is set: 0, the usage status, or a failure's. */
static int checkSettings(const Options *options, CFArrayRef list) {
    int i, result = 0;
    for (i = 0; i < options->settingCount && result != kExitFailure; ++i) {
        const Setting *setting = &options->settings[i];
        CFStringRef key = makeString(setting->key);
        char choices[1024] = "";
        int known = 0;
        int32_t status;
        if (!key || !CFArrayContainsValue(list, CFRangeMake(0, CFArrayGetCount(list)), key)) {
            fprintf(stderr, "cdm_print_settings: %s: no such option\n", setting->key);
            result = kExitUsage;
        } else if ((status = isKnownChoice(key, setting, &known, choices, sizeof choices)) != 0) {
            result = reportStatus(kCKAVULCGetAllDataRangeMessage, setting->key, status);
        } else if (!known) {
            fprintf(stderr, "cdm_print_settings: %s=%s: %s has no such choice (its choices: %s)\n", setting->key,
                    setting->choice, setting->key, choices);
            result = kExitUsage;
        }
        if (key) CFRelease(key);
    }
    return result;
}

/* ---- the run ---- */

static int usage(const char *why) {
    if (why) fprintf(stderr, "cdm_print_settings: %s\n", why);
    fprintf(stderr, "usage: cdm_print_settings --queue NAME [--ppd FILE] [--times] [-o KEY=CHOICE]...\n");
    return kExitUsage;
}

static int parse(int argc, char **argv, Options *options) {
    int i;
    for (i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if ((strcmp(arg, "--queue") == 0 || strcmp(arg, "--ppd") == 0 || strcmp(arg, "-o") == 0) && i + 1 >= argc) {
            fprintf(stderr, "cdm_print_settings: %s needs a value\n", arg);
            return kExitUsage;
        }
        if (strcmp(arg, "--queue") == 0) {
            options->queue = argv[++i];
        } else if (strcmp(arg, "--ppd") == 0) {
            options->ppdPath = argv[++i];
        } else if (strcmp(arg, "--times") == 0) {
            options->times = 1;
        } else if (strcmp(arg, "-o") == 0) {
            char *setting = argv[++i];
            char *equals = strchr(setting, '=');
            if (!equals || equals == setting || equals[1] == '\0') {
                fprintf(stderr, "cdm_print_settings: -o %s is not KEY=CHOICE\n", setting);
                return kExitUsage;
            }
            *equals = '\0';
            options->settings[options->settingCount].key = setting;
            options->settings[options->settingCount].choice = equals + 1;
            ++options->settingCount;
        } else {
            fprintf(stderr, "cdm_print_settings: unknown argument %s\n", arg);
            return kExitUsage;
        }
    }
    if (!options->queue || !options->queue[0]) {
        fprintf(stderr, "cdm_print_settings: --queue is required\n");
        return kExitUsage;
    }
    return 0;
}

/* The queue's PPD as a print dialog host opens it: from the scheduler, the
 * fetched copy removed once read, or the file given. */
static ppd_file_t *openPPD(const Options *options) {
    const char *path = options->ppdPath;
    ppd_file_t *ppd;
    if (!path) {
        path = cupsGetPPD(options->queue);
        if (!path) {
            fprintf(stderr, "cdm_print_settings: cannot fetch the PPD of queue %s: %s\n", options->queue,
                    cupsLastErrorString());
            return NULL;
        }
    }
    ppd = ppdOpenFile(path);
    if (!ppd) {
        int line = 0;
        ppd_status_t why = ppdLastError(&line);
        if (options->ppdPath)
            fprintf(stderr, "cdm_print_settings: cannot read the PPD %s: %s (line %d)\n", path, ppdErrorString(why),
                    line);
        else
            fprintf(stderr, "cdm_print_settings: cannot read the PPD of queue %s: %s (line %d)\n", options->queue,
                    ppdErrorString(why), line);
    }
    if (!options->ppdPath) unlink(path);
    if (ppd) ppdMarkDefaults(ppd);
    return ppd;
}

static int run(const Options *options, ppd_file_t *ppd) {
    CKAVULCPDEInitializeMessage start;
    CKAVULCGetAvailableOptionsMessage list;
    CFStringRef printer = makeString(options->queue);
    int result = 0, i;
    int32_t status;

    memset(&start, 0, sizeof start);
    start.printerID = printer;
    start.ppdFile = (struct ppd_file_s *)ppd;
    status = sendMessage(kCKAVULCPDEInitializeMessage, &start, sizeof start);
    CFRelease(printer);
    phase(options, "start");
    /* A start that fails may still have made its context: stop it too. */
    gContext = start.header.contextHandle;
    if (status != 0) {
        reportStatus(kCKAVULCPDEInitializeMessage, "print dialog start", status);
        fprintf(stderr,
                "cdm_print_settings: check that queue %s exists (lpstat -p %s) and that its driver tree is found:\n"
                "  the PPD's QARNDriverBasePath under CDM_ROOT (%s)\n",
                options->queue, options->queue, getenv("CDM_ROOT") ? getenv("CDM_ROOT") : "unset");
        stopContext();
        return kExitFailure;
    }

    memset(&list, 0, sizeof list);
    list.listKind = kAllOptionsListKind;
    status = sendMessage(kCKAVULCGetAvailableOptionsMessage, &list, sizeof list);
    if (status != 0) {
        result = reportStatus(kCKAVULCGetAvailableOptionsMessage, "all options", status);
    } else {
        result = checkSettings(options, list.optionList);
        if (result == 0) result = listOptions(list.optionList);
        phase(options, "list");
        for (i = 0; result == 0 && i < options->settingCount; ++i) result = applySetting(&options->settings[i]);
        phase(options, "settings");
        if (result == 0) result = printPaper();
        phase(options, "paper");
    }
    releaseOutputs(kCKAVULCGetAvailableOptionsMessage, &list, sizeof list);
    stopContext();
    phase(options, "stop");
    return result;
}

int main(int argc, char **argv) {
    Options options;
    ppd_file_t *ppd;
    int result;

    memset(&options, 0, sizeof options);
    options.settings = calloc((size_t)argc, sizeof(Setting));
    if (!options.settings) return kExitFailure;
    result = parse(argc, argv, &options);
    if (result != 0) {
        free(options.settings);
        return usage(NULL);
    }
    phase(&options, NULL);
    ppd = openPPD(&options);
    phase(&options, "ppd");
    if (!ppd) {
        free(options.settings);
        return kExitFailure;
    }
    result = run(&options, ppd);
    ppdClose(ppd);
    free(options.settings);
    return result;
}
