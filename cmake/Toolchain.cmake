# Compiler cache, warnings and sanitizers for the whole tree.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(QN_SANITIZE)
  set(QN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${QN_SANITIZER_FLAGS} -O1)
  add_link_options(${QN_SANITIZER_FLAGS})
endif()

# The fuzz build instruments the whole tree for libFuzzer's coverage; only the
# targets themselves link its driver (fuzz/CMakeLists.txt).
if(QN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
