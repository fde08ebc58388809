/* InstallClient.c - a client built against the installed tree alone: it
 * starts and stops a converter context, makes a Core Foundation string, and
 * finds the library's bundle and the printing-manager framework by their
 * identifiers beside the installed libraries. Exits 0 when every check
 * holds, 1 otherwise, naming each failed check. */
#include <CoreDataManagerMessages.h>
#include <SendMessageToCoreDataManager.h>

#include <CoreFoundation/CoreFoundation.h>

#include <stdio.h>
#include <string.h>

static int failures = 0;

#define CHECK(cond)                                                              \
    do {                                                                         \
        if (!(cond)) {                                                           \
            fprintf(stderr, "install client: check failed: %s\n", #cond);        \
            ++failures;                                                          \
        }                                                                        \
    } while (0)

int main(void) {
    CFStringRef printer = CFStringCreateWithCString(kCFAllocatorDefault, "InstallCheck", kCFStringEncodingUTF8);
    CKAVULCConverterInitializeMessage start;
    CKAVULCMessageHeader stop;
    CFBundleRef own;
    CFBundleRef framework;
    char buffer[32];
    int32_t status;

    CHECK(printer != NULL);
    CHECK(CFStringGetCString(printer, buffer, sizeof buffer, kCFStringEncodingUTF8));
    CHECK(strcmp(buffer, "InstallCheck") == 0);

    memset(&start, 0, sizeof start);
    start.header.structureSize = sizeof start;
    start.printerID = printer;
    status = SendMessageToCoreDataManager(kCKAVULCConverterInitializeMessage, &start, NULL);
    CHECK(status == 0);
    CHECK(start.header.contextHandle != NULL);

    own = CFBundleGetBundleWithIdentifier(CFSTR("com.zanvo.tolvane.QARNDataManager"));
    CHECK(own != NULL);
    framework = CFBundleGetBundleWithIdentifier(CFSTR("com.apple.print.framework.PrintCore"));
    CHECK(framework != NULL);
    if (framework)
        CHECK(CFBundleGetFunctionPointerForName(framework, CFSTR("PMPrinterCreatePaperInfoListForMenu")) != NULL);

    memset(&stop, 0, sizeof stop);
    stop.structureSize = sizeof stop;
    stop.contextHandle = start.header.contextHandle;
    status = SendMessageToCoreDataManager(kCKAVULCTerminateMessage, &stop, NULL);
    CHECK(status == 0);
    CHECK(stop.contextHandle == NULL);

    CFRelease(printer);
    if (failures == 0) printf("install client: all checks passed\n");
    return failures == 0 ? 0 : 1;
}
