include(GoogleTest)
# qn_library(NAME SOURCES ... LIBS ...): one shared library of the system.
function(qn_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY QN_LIBRARIES ${name})
endfunction()

# qn_test(NAME SOURCES ... LIBS ...): a GoogleTest program registered with CTest.
function(qn_test name)
  if(NOT QN_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# qn_program_name(SOURCE OUT): the program a source file becomes, by its name
# (TableBench.cpp -> table_bench).
function(qn_program_name source out)
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" name ${name})
  string(TOLOWER ${name} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()
