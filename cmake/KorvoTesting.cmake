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

# The throwaway PostgreSQL cluster of a test run (scripts/pg-cluster.sh), with the KORVO server
# on its template database: CTest starts it before the first test that needs it and stops it
# after the last one, also when tests fail.
set(KORVO_PG_STATE ${CMAKE_BINARY_DIR}/pg-cluster)
function(korvo_add_pg_cluster)
  add_test(NAME pg_cluster_start
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/pg-cluster.sh start ${KORVO_PG_STATE} $<TARGET_FILE:korvo-host>)
  set_tests_properties(pg_cluster_start PROPERTIES FIXTURES_SETUP korvo_pg TIMEOUT 600)
  add_test(NAME pg_cluster_stop COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/pg-cluster.sh stop ${KORVO_PG_STATE})
  set_tests_properties(pg_cluster_stop PROPERTIES FIXTURES_CLEANUP korvo_pg)
endfunction()

# korvo_add_engine_test(NAME name SOURCES ... [LIBS ...])
# A GoogleTest binary whose suites run on both engines (tests/support/KorvoServers.h): its tests
# wait for the PostgreSQL cluster.
function(korvo_add_engine_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} korvo_test_support GTest::gtest GTest::gmock GTest::gtest_main korvo_warnings)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "KORVO_PG_STATE=${KORVO_PG_STATE}" FIXTURES_REQUIRED korvo_pg)
endfunction()

# korvo_add_script_test(NAME name SCRIPT file.kvs [ARGS korvo-host options...])
# A UI script run by korvo-host twice, on a new database folder of the embedded server
# (script_NAME_sqlite) and on a new database of the PostgreSQL cluster (script_NAME_postgres).
function(korvo_add_script_test)
  cmake_parse_arguments(S "" "NAME;SCRIPT" "ARGS" ${ARGN})
  get_filename_component(script ${S_SCRIPT} ABSOLUTE)
  set(run bash ${PROJECT_SOURCE_DIR}/scripts/run-on-engine.sh)
  add_test(NAME script_${S_NAME}_sqlite
    COMMAND ${run} sqlite ${CMAKE_CURRENT_BINARY_DIR}/script-${S_NAME}-db $<TARGET_FILE:korvo-host> ${S_ARGS} --script ${script})
  add_test(NAME script_${S_NAME}_postgres
    COMMAND ${run} postgres ${KORVO_PG_STATE} $<TARGET_FILE:korvo-host> ${S_ARGS} --script ${script})
  set_tests_properties(script_${S_NAME}_postgres PROPERTIES FIXTURES_REQUIRED korvo_pg)
endfunction()
