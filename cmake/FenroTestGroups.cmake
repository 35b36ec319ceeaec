# fenro_add_test_groups(TARGET [WHOLE] [ENVIRONMENT var=value...] [ONE_BY_ONE regex] [SUITES regex]
#                       [SKIP_SUITES regex] [EXCLUDE gtest-patterns] [SUFFIX text] [LABELS label...]
#                       [TIMEOUT seconds])
# Registers TARGET's GoogleTest tests with CTest a suite at a time: each CTest test, named
# "<TARGET>.<Suite><SUFFIX>", runs one suite of the program in one process (`--gtest_filter=Suite.*`).
# With the sanitizers on, starting a test program costs far more than most of its tests, so a
# process per suite rather than per test takes most of the time out of a run. The suites whose
# names match ONE_BY_ONE (those that each start a private X server and wait on it) still run a
# process per test, named "<Suite>.<Test><SUFFIX>" as gtest_discover_tests names them, so they run
# side by side. WHOLE runs all the other suites in one process, "<TARGET><SUFFIX>": for programs
# whose tests wait on nothing, where starting the program costs more than its suites (a process per
# suite spent most of its time starting). SUITES, when given, keeps only the suites whose names
# match it, and SKIP_SUITES leaves out those whose names match it: two calls, one's SUITES the
# other's SKIP_SUITES, split a WHOLE program into two processes that run side by side, every suite
# in one of them. EXCLUDE leaves the tests it names out of each suite's run (GoogleTest's patterns,
# ":" between them). The suites are listed when the tests run, as gtest_discover_tests(PRE_TEST) does,
# so a new suite needs no new configure step. A failing suite's output names each test that failed.
# A suite's CTest cost is its number of tests, so the longest suites start first.
#
# Each test asks ctest for one processor of a resource named "cpus" and runs through
# FENRO_TEST_LAUNCHER, which keeps it on that processor; scripts/test hands ctest the resource
# (ctest run without it runs the tests as they are).
set(FENRO_TEST_LAUNCHER "${CMAKE_CURRENT_LIST_DIR}/on-its-processor")
function(fenro_add_test_groups target)
  cmake_parse_arguments(ARG "WHOLE" "ONE_BY_ONE;SUITES;SKIP_SUITES;EXCLUDE;SUFFIX;TIMEOUT" "ENVIRONMENT;LABELS" ${ARGN})
  string(MAKE_C_IDENTIFIER "${ARG_SUFFIX}" tag)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups${tag}")
  set(environment "${ARG_ENVIRONMENT}")
  # Lists reach the listing script with "|" between their items.
  string(REPLACE ";" "|" environment "${environment}")
  set(labels "${ARG_LABELS}")
  string(REPLACE ";" "|" labels "${labels}")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"set(exe [==[$<TARGET_FILE:${target}>]==])
set(list_file [==[${base}_tests.cmake]==])
if(NOT EXISTS \"\${exe}\")
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
  return()
endif()
if(NOT EXISTS \"\${list_file}\" OR \"\${exe}\" IS_NEWER_THAN \"\${list_file}\"
   OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${list_file}\")
  execute_process(COMMAND [==[${CMAKE_COMMAND}]==] -D \"EXE=\${exe}\" -D \"OUT=\${list_file}\"
                          -D [==[NAME=${target}]==] -D [==[ONE_BY_ONE=${ARG_ONE_BY_ONE}]==]
                          -D [==[SUITES=${ARG_SUITES}]==] -D [==[SKIP_SUITES=${ARG_SKIP_SUITES}]==] -D [==[EXCLUDE=${ARG_EXCLUDE}]==] -D [==[SUFFIX=${ARG_SUFFIX}]==]
                          -D [==[LABELS=${labels}]==] -D [==[TIMEOUT=${ARG_TIMEOUT}]==] -D [==[WHOLE=${ARG_WHOLE}]==]
                          -D [==[ENVIRONMENT=${environment}]==] -D [==[LAUNCHER=${FENRO_TEST_LAUNCHER}]==]
                          -P [==[${PROJECT_SOURCE_DIR}/cmake/FenroTestGroupsList.cmake]==]
                  RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR \"${target}: its tests could not be listed\")
  endif()
endif()
include(\"\${list_file}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
