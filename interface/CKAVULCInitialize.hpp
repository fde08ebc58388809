// CKAVULCInitialize.hpp - the start handlers. Each tells the context its
// printer identifier and client kind; the converter's also record the
// requested language and ink set, leaving the data manager to be built from
// the queue's PPD on first use; the print dialog's builds it from the
// host's PPD record when it hands one over.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

// The common start of every start message.
class CKAVULCInitialize : public CKAVULCDataManagerMessageHandler {
public:
    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    // Pre-step, then the printer identifier (copied) to the system object.
    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};

// 1000: the print dialog extension hands over the host's open PPD record.
class CKAVULCPDEInitialize : public CKAVULCInitialize {
public:
    using CKAVULCInitialize::CKAVULCInitialize;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;

    // A fresh data manager set up on the host's record, which stays the
    // host's: never closed, used for as long as the context keeps that data
    // manager. A failure keeps the context's earlier data manager.
    OSStatus initializeDataManagerSystemWithPPDFileType(ppd_file_s* record);
};

// 1001: the opener hands over the job's page format and print settings.
class CKAVULCOpenerInitialize : public CKAVULCInitialize {
public:
    using CKAVULCInitialize::CKAVULCInitialize;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};

// 1002: the converter hands over a language.
class CKAVULCConverterInitialize : public CKAVULCInitialize {
public:
    using CKAVULCInitialize::CKAVULCInitialize;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};

// 1003: as 1002, with an ink set.
class CKAVULCConverterInitialize2 : public CKAVULCConverterInitialize {
public:
    using CKAVULCConverterInitialize::CKAVULCConverterInitialize;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
