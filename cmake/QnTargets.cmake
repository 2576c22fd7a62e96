include(GoogleTest)
# qn_library(NAME SOURCES ... LIBS ...): one shared library of the system.
function(qn_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY QN_LIBRARIES ${name})
endfunction()

# qn_test(NAME SOURCES ... LIBS ... [SHARDS n] [PROCESS_PER_TEST]): a GoogleTest
# program registered with CTest. The program runs whole, or split into n
# shards of its tests (GoogleTest's own sharding), since the start of a
# sanitized process cost more than most tests. PROCESS_PER_TEST gives each test
# a process of its own, for programs whose tests each need a fresh process.
function(qn_test name)
  if(NOT QN_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "PROCESS_PER_TEST" "SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  if(ARG_PROCESS_PER_TEST)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  elseif(ARG_SHARDS GREATER 1)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
      add_test(NAME ${name}_${index} COMMAND ${name})
      set_tests_properties(${name}_${index} PROPERTIES
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
endfunction()

# qn_program_name(SOURCE OUT): the program a source file becomes, by its name
# (TableBench.cpp -> table_bench).
function(qn_program_name source out)
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" name ${name})
  string(TOLOWER ${name} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()
