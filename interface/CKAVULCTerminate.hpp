// CKAVULCTerminate.hpp - handler of the stop message 2000: the header alone
// is checked; ending the context is the entry point's work.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCTerminate : public CKAVULCDataManagerMessageHandler {
public:
    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;
};
