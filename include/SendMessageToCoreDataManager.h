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
