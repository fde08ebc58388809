// CKAVULCPaperSettingsDecisioner.cpp - the paper settings decision.
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"

CF_DEFINE_TYPE_ID(CKAVULCPaperSettingsDecisioner)

CKAVULCPaperSettingsDecisioner::CKAVULCPaperSettingsDecisioner() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPaperSettingsDecisioner::~CKAVULCPaperSettingsDecisioner() { cleanUpClass(); }

void CKAVULCPaperSettingsDecisioner::initializeClass() noexcept {}

void CKAVULCPaperSettingsDecisioner::cleanUpClass() noexcept {}

bool CKAVULCPaperSettingsDecisioner::isLessThanASFWidth(const CKAVULCPaperSettingsDecisionerDataManager* dataManager) {
    CKAVULCPaperSizeDataManager* paper = dataManager ? dataManager->paperSizeDataManager() : nullptr;
    CKAVULCPaperSizeStandardization* output = paper ? paper->outputPaperSize() : nullptr;
    // Written so that a NaN width does not fit.
    return output && output->width() <= kMaximumASFWidth;
}
