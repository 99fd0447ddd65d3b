# The error reporting units: the message window with the application's exception handler, and
# the accounting-inconsistency report it opens.
list(APPEND KORVO_MODULE_SOURCES
  ${PROJECT_SOURCE_DIR}/errors/MessagePictures.cpp
  ${PROJECT_SOURCE_DIR}/errors/MessageText.cpp
  ${PROJECT_SOURCE_DIR}/errors/RelatorioInconsistencias.cpp
  ${PROJECT_SOURCE_DIR}/errors/U_Erro.cpp
  ${PROJECT_SOURCE_DIR}/errors/U_ProcessarContabilizacaoInconsistencia.cpp
)
