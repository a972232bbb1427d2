# Shared build settings and the helpers every folder uses.

add_library(client_options INTERFACE)
target_compile_options(client_options INTERFACE -Wall -Wextra -Wpedantic)
if(CLIENT_WERROR)
  target_compile_options(client_options INTERFACE -Werror)
endif()
# g++ 12 at -O3 reports false -Wrestrict warnings inside std::string's
# assignment and concatenation with literals (GCC bug 105329), in any file
# that builds strings that way.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(client_options INTERFACE -Wno-restrict)
endif()
# g++ 12.2's interprocedural mod/ref analysis at -O2 miscompiled the battle
# grid's contact test (a helper taking two cells by value answered false for
# touching footprints); its results must not depend on the build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 12.3)
  target_compile_options(client_options INTERFACE -fno-ipa-modref)
endif()
# A unity build compiles each source as an included file, where GCC warns of
# file-local types used by classes that are file-local themselves.
# Clang knows no such warning and stops on the unknown flag under -Werror.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(client_options INTERFACE -Wno-subobject-linkage)
endif()
if(CLIENT_SANITIZE)
  target_compile_options(client_options INTERFACE -fsanitize=address,undefined
                         -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(client_options INTERFACE -fsanitize=address,undefined)
  if(CLIENT_RECYCLE_UNDER_ASAN)
    target_compile_definitions(client_options INTERFACE CLIENT_RECYCLE_UNDER_ASAN)
  endif()
endif()

# Test and benchmark sources leave out three checks that AddressSanitizer
# already covers there (a null dereference faults, object-size is a weaker
# bounds check, x86 reads misaligned data) and that made up half of their
# compile time; the product's own sources keep every check.
add_library(client_test_options INTERFACE)
if(CLIENT_SANITIZE)
  target_compile_options(client_test_options INTERFACE -fno-sanitize=alignment,null,object-size)
endif()
# Flags for the test and benchmark code alone, after the build's own (e.g.
# -O0 -g0: the optimiser's work and the line tables of test bodies find
# nothing in the product and took half of their compile time).
set(CLIENT_TEST_CODE_FLAGS "" CACHE STRING "Extra compile flags for test and benchmark code")
if(CLIENT_TEST_CODE_FLAGS)
  separate_arguments(test_code_flags UNIX_COMMAND "${CLIENT_TEST_CODE_FLAGS}")
  target_compile_options(client_test_options INTERFACE ${test_code_flags})
endif()

# client_add_library(<folder> [DEPS lib...])
# Builds every .cpp under the folder into a library named after it (static,
# or shared with CLIENT_SHARED_LIBS),
# linked with its dependencies: the folders below it that it includes (the
# floor check holds the list to the includes) and outside libraries.
function(client_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} ${CLIENT_LIBRARY_TYPE} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC client_options ${ARG_DEPS})
endfunction()

# client_add_test(<folder> LIBS lib... [SPLIT part=filter...] [SHARDS n])
# One GoogleTest binary per folder under tests/, named test_<folder>, run as
# one CTest test in one process in a shuffled order (the seed is printed; a
# failing order comes back with --gtest_random_seed=N). For a binary whose run
# would hold up a parallel ctest, each SPLIT entry (a name and a GoogleTest
# filter such as SetupTest.*) runs as the CTest test test_<folder>.<part>, and
# test_<folder> runs the rest; SHARDS n runs that rest as n CTest tests
# test_<folder>.shard<i>, each a GoogleTest shard in a process of its own.
function(client_add_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "LIBS;SPLIT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} test_support test_main GTest::gtest
                                             GTest::gmock client_test_options)
  set(taken "")
  foreach(part IN LISTS ARG_SPLIT)
    string(REGEX MATCH "^([A-Za-z0-9_]+)=(.+)$" matched "${part}")
    if(NOT matched)
      message(FATAL_ERROR "test_${name}: SPLIT entry '${part}' is not part=filter")
    endif()
    client_add_gtest(test_${name}.${CMAKE_MATCH_1} test_${name} --gtest_filter=${CMAKE_MATCH_2})
    list(APPEND taken "${CMAKE_MATCH_2}")
  endforeach()
  set(rest_filter "")
  if(taken)
    list(JOIN taken ":" rest)
    set(rest_filter --gtest_filter=-${rest})
  endif()
  if(ARG_SHARDS AND ARG_SHARDS GREATER 1)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      client_add_gtest(test_${name}.shard${shard} test_${name} ${rest_filter})
      set_property(TEST test_${name}.shard${shard} APPEND PROPERTY ENVIRONMENT
                   GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${shard})
    endforeach()
  else()
    client_add_gtest(test_${name} test_${name} ${rest_filter})
  endif()
endfunction()

# client_add_gtest(<test name> <binary> [args...])
# Registers a GoogleTest binary as one CTest test, shuffled, with leak checks.
function(client_add_gtest test binary)
  add_test(NAME ${test} COMMAND ${binary} --gtest_shuffle ${ARGN})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()

# client_add_bench(<folder> LIBS lib...)
# One Google Benchmark binary per folder under bench/, named bench_<folder>.
function(client_add_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark
                                              benchmark::benchmark_main client_test_options)
  # CI builds the benchmarks in its unity build alone: without batches there,
  # each of their sources is proven to compile on its own.
  set_target_properties(bench_${name} PROPERTIES UNITY_BUILD OFF)
  if(CLIENT_TESTS)
    # Runs every benchmark once, briefly, so they keep working; figures come
    # from separate optimised runs.
    add_test(NAME bench_${name}_smoke COMMAND bench_${name} --benchmark_min_time=0.001)
  endif()
endfunction()
