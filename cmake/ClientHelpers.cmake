# Shared build settings and the helpers every folder uses.
#
# One build tree can hold the product twice: as players get it, and, with
# CLIENT_SANITIZED_TWIN, a twin of every product library built with
# AddressSanitizer and UndefinedBehaviorSanitizer (named <library>_san). The
# test code is compiled once, without the sanitizers, and every test program
# is linked twice, with each product (test_<folder> and test_<folder>_san).
# Compiling the tests once instead of once per build was a third of CI's time
# on a small machine.

add_library(client_options INTERFACE)
target_compile_options(client_options INTERFACE -Wall -Wextra -Wpedantic)
if(CLIENT_WERROR)
  target_compile_options(client_options INTERFACE -Werror)
endif()
# g++ 12 at -O3 reports false -Wrestrict warnings inside std::string's
# assignment and concatenation with literals (GCC bug 105329), in any file
# that builds strings that way.
# The same at -O2 in unity batches, where more is inlined: false
# -Warray-bounds, -Wstringop-overflow and -Wstringop-overread inside std::string's move
# constructor when a concatenation's temporary is moved (GCC bug 105651).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(client_options INTERFACE -Wno-restrict)
  if(CMAKE_UNITY_BUILD)
    target_compile_options(client_options INTERFACE -Wno-array-bounds -Wno-stringop-overflow
                                                    -Wno-stringop-overread)
  endif()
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
# A precompiled header that cannot be used is an error, not a silent slow
# compile.
if(CLIENT_PCH)
  target_compile_options(client_options INTERFACE -Winvalid-pch)
endif()

set(client_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
if(CLIENT_SANITIZE)
  target_compile_options(client_options INTERFACE ${client_sanitizers})
  target_link_options(client_options INTERFACE -fsanitize=address,undefined)
  if(CLIENT_RECYCLE_UNDER_ASAN)
    target_compile_definitions(client_options INTERFACE CLIENT_RECYCLE_UNDER_ASAN)
  endif()
endif()

if(CLIENT_SANITIZED_TWIN)
  if(CLIENT_SANITIZE)
    message(FATAL_ERROR "CLIENT_SANITIZED_TWIN and CLIENT_SANITIZE exclude each other")
  endif()
  # The twin's own optimisation and line tables, after the build's flags;
  # asserts stay on there.
  set(CLIENT_SANITIZED_FLAGS "-O1 -g1" CACHE STRING "Compile flags of the sanitized twin")
  separate_arguments(sanitized_flags UNIX_COMMAND "${CLIENT_SANITIZED_FLAGS}")
  add_library(client_san_options INTERFACE)
  target_compile_options(client_san_options INTERFACE ${sanitized_flags} -UNDEBUG
                                                      ${client_sanitizers})
  # The sanitizers' metadata makes every program large: position-dependent
  # programs need no load-time relocations for it (a quarter of each file),
  # and compressed line tables save another third.
  target_link_options(client_san_options INTERFACE -fsanitize=address,undefined -no-pie
                      -Wl,--compress-debug-sections=zlib)
  if(CLIENT_RECYCLE_UNDER_ASAN)
    target_compile_definitions(client_san_options INTERFACE CLIENT_RECYCLE_UNDER_ASAN)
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

# The standard headers most sources include, precompiled once per kind of
# code (the product, its twin, the test code). scripts/check-std-includes.py
# holds every file to including what it uses itself, so the precompiled
# header hides no missing include.
set(CLIENT_STD_PCH
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
    <exception> <filesystem> <functional> <initializer_list> <iterator> <limits> <map> <memory>
    <optional> <set> <span> <stdexcept> <string> <string_view> <tuple> <utility> <vector>)

# client_twin(<out-var> <item>...)
# The items with each product library replaced by its sanitized twin.
function(client_twin out)
  set(result "")
  foreach(item IN LISTS ARGN)
    if(CLIENT_SANITIZED_TWIN AND item IN_LIST CLIENT_PRODUCT_LIBS)
      list(APPEND result ${item}_san)
    else()
      list(APPEND result ${item})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# client_product_library(<name> SOURCES src... [DEPS lib...])
# A library of the product (static, or shared with CLIENT_SHARED_LIBS), linked
# with its dependencies, and its sanitized twin (always shared, so the two
# hundred test programs linked to it do not each carry a copy of the product).
function(client_product_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${CLIENT_LIBRARY_TYPE} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC client_options ${ARG_DEPS})
  client_pch(${name} platform)
  if(CLIENT_SANITIZED_TWIN)
    client_twin(deps ${ARG_DEPS})
    add_library(${name}_san SHARED ${ARG_SOURCES})
    # No <name>_EXPORTS macro: the libraries share one precompiled header.
    set_target_properties(${name}_san PROPERTIES DEFINE_SYMBOL "")
    target_include_directories(${name}_san PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name}_san PUBLIC client_options client_san_options ${deps})
    client_pch(${name}_san platform_san)
  endif()
endfunction()

# client_product_link(<name> <target_link_libraries arguments>...)
# target_link_libraries for a product library and its twin.
function(client_product_link name)
  target_link_libraries(${name} ${ARGN})
  if(TARGET ${name}_san)
    client_twin(args ${ARGN})
    target_link_libraries(${name}_san ${args})
  endif()
endfunction()

# client_add_library(<folder> [DEPS lib...])
# Builds every .cpp under the folder into a product library named after it,
# linked with its dependencies: the folders below it that it includes (the
# floor check holds the list to the includes) and outside libraries.
function(client_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  client_product_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# client_pch(<target> <owner>)
# The target compiles with the standard headers precompiled: the owner's
# precompiled header (made once), or its own when it is the owner.
function(client_pch target owner)
  if(NOT CLIENT_PCH)
    return()
  endif()
  if(target STREQUAL owner)
    target_precompile_headers(${target} PRIVATE ${CLIENT_STD_PCH})
  else()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

# client_test_objects(<name> SOURCES src... LIBS lib... [SANITIZED])
# Test code compiled once for both products: an object library that takes
# from the libraries only what compiling needs (never linked through it).
# SANITIZED compiles it as the sanitized twin is compiled, for a test that
# must see the build it tests from its own code.
function(client_test_objects name)
  cmake_parse_arguments(ARG "SANITIZED" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE client_options ${ARG_LIBS} client_test_options)
  if(ARG_SANITIZED)
    target_link_libraries(${name} PRIVATE client_san_options)
  elseif(CLIENT_PCH AND TARGET client_test_pch)
    target_precompile_headers(${name} REUSE_FROM client_test_pch)
  endif()
endfunction()

# client_test_program(<name> OBJECTS objlib... [TWIN_OBJECTS objlib...] LIBS lib...
#                     [ONLY release|twin])
# A program of test code linked with the product, and its twin <name>_san
# linked with the sanitized product (from TWIN_OBJECTS where they differ).
# ONLY makes just one of them: the twin where there is one (ONLY twin), or the
# plain one (ONLY release).
function(client_test_program name)
  cmake_parse_arguments(ARG "" "ONLY" "OBJECTS;TWIN_OBJECTS;LIBS" ${ARGN})
  if(NOT ARG_TWIN_OBJECTS)
    set(ARG_TWIN_OBJECTS ${ARG_OBJECTS})
  endif()
  set(objects "")
  foreach(lib IN LISTS ARG_OBJECTS)
    list(APPEND objects $<TARGET_OBJECTS:${lib}>)
  endforeach()
  set(twin_objects "")
  foreach(lib IN LISTS ARG_TWIN_OBJECTS)
    list(APPEND twin_objects $<TARGET_OBJECTS:${lib}>)
  endforeach()
  set(plain ON)
  set(twin ${CLIENT_SANITIZED_TWIN})
  if(ARG_ONLY STREQUAL "release")
    set(twin OFF)
  elseif(ARG_ONLY STREQUAL "twin" AND CLIENT_SANITIZED_TWIN)
    set(plain OFF)
  endif()
  if(plain)
    add_executable(${name} ${objects})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  endif()
  if(twin)
    client_twin(libs ${ARG_LIBS})
    add_executable(${name}_san ${twin_objects})
    target_link_libraries(${name}_san PRIVATE ${libs})
  endif()
endfunction()

# client_add_test(<folder> LIBS lib... [OBJECTS objlib...] [TWIN_SOURCES src...]
#                 [SPLIT part=filter...] [SHARDS n])
# One GoogleTest program per folder under tests/, named test_<folder> (and its
# twin test_<folder>_san), run as one CTest test in one process in a shuffled
# order (the seed is printed; a failing order comes back with
# --gtest_random_seed=N). For a program whose run would hold up a parallel
# ctest, each SPLIT entry (a name and a GoogleTest filter such as SetupTest.*)
# runs as the CTest test test_<folder>.<part>, and test_<folder> runs the
# rest; SHARDS n runs that rest as n CTest tests test_<folder>.shard<i>, each a
# GoogleTest shard in a process of its own. The twin's tests are named the
# same with "san." before. TWIN_SOURCES (names under the folder) are compiled
# twice, as each product is, for tests whose own code must see the build they
# test (what the sanitizers change).
function(client_add_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "LIBS;OBJECTS;TWIN_SOURCES;SPLIT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(plain_objects test_${name}_objects ${ARG_OBJECTS} test_support test_main)
  set(twin_objects ${plain_objects})
  if(ARG_TWIN_SOURCES)
    list(TRANSFORM ARG_TWIN_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM sources ${ARG_TWIN_SOURCES})
    client_test_objects(test_${name}_plain SOURCES ${ARG_TWIN_SOURCES} LIBS ${ARG_LIBS}
                        GTest::gtest GTest::gmock)
    list(APPEND plain_objects test_${name}_plain)
    if(CLIENT_SANITIZED_TWIN)
      client_test_objects(test_${name}_twin SOURCES ${ARG_TWIN_SOURCES} LIBS ${ARG_LIBS}
                          GTest::gtest GTest::gmock SANITIZED)
      list(APPEND twin_objects test_${name}_twin)
    endif()
  endif()
  client_test_objects(test_${name}_objects SOURCES ${sources} LIBS ${ARG_LIBS} GTest::gtest
                      GTest::gmock)
  client_test_program(test_${name} OBJECTS ${plain_objects} TWIN_OBJECTS ${twin_objects}
                      LIBS ${ARG_LIBS} fixtures GTest::gtest GTest::gmock)
  set(taken "")
  foreach(part IN LISTS ARG_SPLIT)
    string(REGEX MATCH "^([A-Za-z0-9_]+)=(.+)$" matched "${part}")
    if(NOT matched)
      message(FATAL_ERROR "test_${name}: SPLIT entry '${part}' is not part=filter")
    endif()
    client_add_gtest(test_${name}.${CMAKE_MATCH_1} test_${name} ARGS
                     --gtest_filter=${CMAKE_MATCH_2})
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
      client_add_gtest(test_${name}.shard${shard} test_${name} ARGS ${rest_filter} ENV
                       GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${shard})
    endforeach()
  else()
    client_add_gtest(test_${name} test_${name} ARGS ${rest_filter})
  endif()
endfunction()

# client_add_gtest(<test name> <program> [ARGS arg...] [ENV var=value...])
# Registers a GoogleTest program as one CTest test, shuffled, and its twin
# (where built) as san.<test name>, with leak checks. Both get the sample
# installation the test run writes once (tests/support/sample).
function(client_add_gtest test program)
  cmake_parse_arguments(ARG "" "" "ARGS;ENV" ${ARGN})
  set(env CLIENT_TEST_SAMPLE=${CLIENT_TEST_SAMPLE_DIR} ${ARG_ENV})
  if(TARGET ${program})
    add_test(NAME ${test} COMMAND ${program} --gtest_shuffle ${ARG_ARGS})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}" FIXTURES_REQUIRED test_sample)
  endif()
  if(TARGET ${program}_san)
    add_test(NAME san.${test} COMMAND ${program}_san --gtest_shuffle ${ARG_ARGS})
    set_tests_properties(san.${test} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;${env}"
                                                FIXTURES_REQUIRED test_sample)
  endif()
endfunction()

# client_add_bench(<folder> LIBS lib...)
# One Google Benchmark program per folder under bench/, named bench_<folder>,
# linked with the product as players get it.
function(client_add_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(bench_${name} ${sources})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark
                                              benchmark::benchmark_main client_test_options)
  if(CLIENT_TESTS)
    # Runs every benchmark once, briefly, so they keep working; figures come
    # from separate optimised runs.
    add_test(NAME bench_${name}_smoke COMMAND bench_${name} --benchmark_min_time=0.001)
  endif()
endfunction()
