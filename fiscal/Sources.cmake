# The register of tax-benefit formulas: the list screen, the detail screen and the export that
# opens them.
list(APPEND KORVO_MODULE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ExFormulasBeneficioFiscal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormulaPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_FormulasBeneficioFiscal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_FormulasBeneficioFiscalDetalhes.cpp
)
