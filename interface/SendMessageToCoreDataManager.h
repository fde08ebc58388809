/*
 * SendMessageToCoreDataManager.h - the library's one entry point, for its
 * clients. A call carries a message number (bit 31 set: release what the same
 * number handed out before) and the caller's message structure, which starts
 * with the header: size word, reserved word, context handle, output flag.
 * The result is 0 or a negative status; -50 is an invalid parameter.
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
