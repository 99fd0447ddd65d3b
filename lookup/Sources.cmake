# The lookup dialogs.
list(APPEND KORVO_MODULE_SOURCES
  ${PROJECT_SOURCE_DIR}/lookup/C_PesquisaGlobal.cpp
  ${PROJECT_SOURCE_DIR}/lookup/C_PesquisaGlobal2.cpp
  ${PROJECT_SOURCE_DIR}/lookup/C_PesquisaGlobal5.cpp
  ${PROJECT_SOURCE_DIR}/lookup/C_PesquisaGlobal5Report.cpp
  ${PROJECT_SOURCE_DIR}/lookup/LookupFrame.cpp
  ${PROJECT_SOURCE_DIR}/lookup/OrdenarPorColuna.cpp
  ${PROJECT_SOURCE_DIR}/lookup/WordSearch.cpp
  ${PROJECT_SOURCE_DIR}/lookup/WordSearchDialog.cpp
)
