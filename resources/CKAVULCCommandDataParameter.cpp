// CKAVULCCommandDataParameter.cpp - one command data section.
#include "resources/CKAVULCCommandDataParameter.hpp"

CFTypeID CKAVULCCommandDataParameter::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCCommandDataParameter");
    return id;
}
