# The target header_check proves that every header of the tree compiles on
# its own: a header that a source this build compiles alone (outside a unity
# batch) includes first is proven by that source; each other one is compiled
# in a unit that includes only it (tools/gen/gen_header_check.py writes the
# units). The units see the precompiled standard headers first, as every
# source does: scripts/check-std-includes.py proves the standard includes.

set(header_globs "")
set(source_globs "")
foreach(folder IN LISTS CLIENT_FOLDERS ITEMS app fixtures tests bench fuzz)
  if(folder IN_LIST CLIENT_FEATURES)
    set(folder features/${folder})
  endif()
  list(APPEND header_globs ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(APPEND source_globs ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
endforeach()
file(GLOB_RECURSE checked_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${header_globs})
list(SORT checked_headers)
# The sources too: which header each includes first decides its proof.
file(GLOB_RECURSE checked_sources CONFIGURE_DEPENDS ${source_globs})

set(header_unit_dir ${CMAKE_BINARY_DIR}/header_check)
set(header_list ${header_unit_dir}/headers.txt)
list(JOIN checked_headers "\n" header_lines)
file(CONFIGURE OUTPUT ${header_list} CONTENT "${header_lines}\n")
set(header_units ${checked_headers})
list(TRANSFORM header_units PREPEND ${header_unit_dir}/)
list(TRANSFORM header_units APPEND .cpp)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${header_units}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/gen/gen_header_check.py --root
          ${CMAKE_SOURCE_DIR} --headers ${header_list} --commands
          ${CMAKE_BINARY_DIR}/compile_commands.json --out ${header_unit_dir}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen/gen_header_check.py ${header_list} ${checked_sources}
  COMMENT "Listing the headers no source proves")
# The test code's headers see GoogleTest's precompiled headers, as test code
# does.
set(test_header_units ${header_units})
list(FILTER test_header_units INCLUDE REGEX "^${header_unit_dir}/tests/")
list(REMOVE_ITEM header_units ${test_header_units})
add_library(header_check OBJECT ${header_units})
# A batch would compile its headers one after another.
set_target_properties(header_check PROPERTIES UNITY_BUILD OFF)
target_include_directories(header_check PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(header_check PRIVATE client_options PkgConfig::SDL2)
client_pch(header_check platform)
if(CLIENT_TESTS)
  client_test_objects(header_check_tests SOURCES ${test_header_units} LIBS platform GTest::gtest
                      GTest::gmock)
  set_target_properties(header_check_tests PROPERTIES UNITY_BUILD OFF)
else()
  target_sources(header_check PRIVATE ${test_header_units})
endif()
