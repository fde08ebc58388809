// CKAVULCCommandSpecParameter.cpp - one command specification section.
#include "resources/CKAVULCCommandSpecParameter.hpp"

CFTypeID CKAVULCCommandSpecParameter::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCCommandSpecParameter");
    return id;
}
