/*
 * SendMessageToCoreDataManager.h - the library's one entry point, for its
 * clients. A call carries a message number (bit 31 set: release what the same
 * number handed out before) and the caller's message structure, which starts
 * with the header: size word, reserved word, context handle, output flag.
 *
 * The result is a status:
 *   0        success;
 *   negative a failure of the library or the platform, -50 most often (an
 *            invalid parameter);
 *   256-261  the platform's file-read codes, passed on where reading one of
 *            the driver's files failed: 256 any other read failure, 257 no
 *            permission, 260 no such file, 261 not valid in the expected
 *            text encoding.
 *
 * Threads: messages on separate contexts may run at once on separate
 * threads, but one context takes one message at a time (the stop, 2000,
 * included). The opener contexts (1001) share a process-wide cache, so the
 * library runs every opener message under one lock: they wait for each
 * other. Opening a PPD's language twin (the print dialog start 1000 with the
 * host's record, and the message that builds the data manager of a
 * converter started with a language, 1002 or 1003, while CDM_APPKIT_VERSION
 * is 1187 or more, the default) changes the process's locale while it runs:
 * it sets LANG, unsets LC_ALL and LC_MESSAGES, sets SOFTWARE only when it is
 * unset and calls setlocale(LC_MESSAGES, "C"), restoring them all before it
 * returns. That races with any other thread that reads or changes the
 * environment or the locale, the library's messages on other contexts
 * included: send such a message while no other thread does.
 */
#ifndef CDM_SENDMESSAGETOCOREDATAMANAGER_H
#define CDM_SENDMESSAGETOCOREDATAMANAGER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t (*SendMessageToCoreDataManagerFunction)(uint32_t message, void *data, void *param);

__attribute__((visibility("default"))) int32_t SendMessageToCoreDataManager(uint32_t message, void *data,
                                                                            void *param);

#ifdef __cplusplus
}
#endif

#endif /* CDM_SENDMESSAGETOCOREDATAMANAGER_H */
