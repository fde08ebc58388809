# The files that call libcups' ppd* functions and cupsGetPPD.
cdm_uses_ppd_api(
  ${CMAKE_SOURCE_DIR}/ppd/CKAVULCPPDFileType.cpp
  ${CMAKE_SOURCE_DIR}/ppd/CKAVULCPPDFileTypeLanguage.cpp)
