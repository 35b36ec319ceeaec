# fenro_module(NAME DEPS dep... [TEST_DEPS dep...] [EXCLUDE regex])
# Builds NAME from NAME/src/*.cpp (but the sources EXCLUDE matches, which a library of their own
# beside it holds) with NAME/include as its public headers,
# and NAME/tests/*.cpp into one GoogleTest program registered with CTest (FenroTestGroups).
function(fenro_module name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(${name} ${FENRO_LIBRARY_TYPE} ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                       PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    fenro_precompile(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  if(FENRO_TESTS)
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(tests)
      add_executable(${name}Tests ${tests})
      target_include_directories(${name}Tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      target_link_libraries(${name}Tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
      fenro_precompile(${name}Tests TESTS)
      # One process for the program; the suites that start a private X server run a process per test.
      fenro_add_test_groups(${name}Tests WHOLE ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ONE_BY_ONE "OnX11")
    endif()
  endif()
endfunction()
