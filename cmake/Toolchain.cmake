# Compiler cache, warnings and sanitizers for the whole tree.

# The cache keys on paths relative to the repository root and not on the build
# folder, so a clone in another folder hits what an earlier build wrote.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=true
                                  ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# Line tables are all a sanitizer report needs; full debug information added
# a sixth to a half to each file's compile time in the sanitizer build.
if(QN_SANITIZE)
  set(QN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${QN_SANITIZER_FLAGS} -O1 -g1)
  add_link_options(${QN_SANITIZER_FLAGS})
endif()

# ThreadSanitizer, for the race runs of scripts/tsan.sh; it cannot be combined
# with AddressSanitizer.
if(QN_TSAN)
  if(QN_SANITIZE)
    message(FATAL_ERROR "QN_TSAN and QN_SANITIZE exclude each other")
  endif()
  add_compile_options(-fsanitize=thread -O1 -g1)
  add_link_options(-fsanitize=thread)
endif()

# The fuzz build instruments the whole tree for libFuzzer's coverage; only the
# targets themselves link its driver (fuzz/CMakeLists.txt).
if(QN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
