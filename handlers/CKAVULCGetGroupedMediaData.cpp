// CKAVULCGetGroupedMediaData.cpp - handler of message 8000.
#include "handlers/CKAVULCGetGroupedMediaData.hpp"

#include "engine/CKAVULCDataManager.hpp"

// A media without group mates is an answer, not a failure: NULL with
// status 0. Clients tell the two apart by the field, so the output flag is
// never set.
OSStatus CKAVULCGetGroupedMediaData::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetGroupedMediaDataMessage>();
        CFStringRef media = inputString(fields.media);
        if (!media) raiseStatus(kParamErr);
        const CKAVULCDataManager& dataManager = requiredDataManager();
        cf::Ref<CFArrayRef> groupedMedia;
        raiseIfError(dataManager.groupedMediaWithMedia(media, nullptr, &groupedMedia));
        storeOutput(fields.groupedMedia, groupedMedia.get());
    });
}

OSStatus CKAVULCGetGroupedMediaData::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetGroupedMediaDataMessage>().groupedMedia);
}

std::uint32_t CKAVULCGetGroupedMediaData::dataStructureSize() const { return messageStructureSize(kMessage); }
