include(GoogleTest)

# qn_unity(TARGET): with QN_UNITY, the target compiles its sources in batches of
# 32, each a generated file that includes them, sharing the parse of the
# headers and the code of their templates; names a source file keeps to itself
# must so be unique within its target. The batches name each source by its
# path from the repository root (CMake's own unity builds write absolute
# paths), so that the compiler cache hits from a clone in another folder. A
# source with compile definitions of its own is compiled alone. The batches
# are made when the folder's CMakeLists.txt has been read, after its source
# properties are set.
function(qn_unity target)
  if(QN_UNITY)
    # The target's name now: a deferred call reads its variables when it runs.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL qn_unity_batches [[${target}]])")
  endif()
endfunction()

function(qn_unity_batches target)
  get_target_property(sources ${target} SOURCES)
  set(kept)
  set(includes)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_source_file_property(definitions ${path} COMPILE_DEFINITIONS)
    if(NOT path MATCHES "\\.cpp$" OR definitions)
      list(APPEND kept ${source})
    else()
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
      list(APPEND includes "#include \"${relative}\"\n")
    endif()
  endforeach()
  set(batches)
  list(LENGTH includes count)
  set(first 0)
  while(first LESS count)
    list(SUBLIST includes ${first} 32 batch)
    string(JOIN "" content ${batch})
    list(LENGTH batches index)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/unity_${index}.cpp CONTENT "${content}")
    list(APPEND batches ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/unity_${index}.cpp)
    math(EXPR first "${first} + 32")
  endwhile()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
endfunction()
# qn_library(NAME SOURCES ... LIBS ...): one shared library of the system.
function(qn_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  qn_unity(${name})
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
  qn_unity(${name})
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
