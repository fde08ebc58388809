// CKAVULCCommandDataParameter.cpp - one command data section.
#include "resources/CKAVULCCommandDataParameter.hpp"

CF_DEFINE_TYPE_ID(CKAVULCCommandDataParameter)
