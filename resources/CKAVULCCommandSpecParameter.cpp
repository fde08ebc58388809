// CKAVULCCommandSpecParameter.cpp - one command specification section.
#include "resources/CKAVULCCommandSpecParameter.hpp"

CF_DEFINE_TYPE_ID(CKAVULCCommandSpecParameter)
