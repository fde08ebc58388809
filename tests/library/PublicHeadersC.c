/* PublicHeadersC.c - a plain C11 client of the public headers: they
 * compile alone, without warnings, and give a client what it needs to lay
 * out a message and call the entry point. */
#include "include/CoreDataManagerMessages.h"
#include "include/SendMessageToCoreDataManager.h"

#include <stdio.h>
#include <string.h>

int main(void) {
    CKAVULCGetDataMessage get;
    CKAVULCPDEInitializeMessage start;
    SendMessageToCoreDataManagerFunction send = SendMessageToCoreDataManager;
    memset(&get, 0, sizeof get);
    memset(&start, 0, sizeof start);
    get.header.structureSize = (uint32_t)sizeof get;
    start.header.structureSize = (uint32_t)sizeof start;
    start.ppdFile = NULL;
    if (send == NULL || (kCKAVULCGetDataMessage | kCKAVULCReleaseDataFlag) != 0x80000C81u) {
        fprintf(stderr, "unexpected message number\n");
        return 1;
    }
    return get.header.structureSize == 40 && start.header.structureSize == 72 ? 0 : 1;
}
