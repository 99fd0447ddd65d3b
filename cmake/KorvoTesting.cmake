# korvo_add_test(NAME name SOURCES ... [LIBS ...])
# A GoogleTest binary whose cases are discovered when CTest runs (not at build time).
function(korvo_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main korvo_warnings)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KORVO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
