# The screen framework: the base screens every maintenance screen derives from.
list(APPEND KORVO_MODULE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/C_DetailGrid5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_EntryGrid5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_FiltroGlobal2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_Form5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/C_Global_Form5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CriteriaTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnterKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilterStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListingAlignment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Permissions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatementQuoting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenLanguage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SortSection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolBarStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_Listagem5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/U_Relatorio_Default5.cpp
)
