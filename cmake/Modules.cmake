# An engine module is a folder of engine/ built as its own object library
# `engine_<name>` (object libraries, so that the components' self-registration is never
# dropped by the linker). Its tests live in tests/engine/<name>/ and build both into the
# whole suite (siegedrop_tests) and into a module suite (tests_<name>), so one module can
# be built and tested alone. Programs link every module directly.
set_property(GLOBAL PROPERTY SIEGEDROP_TEST_SOURCES "")
set_property(GLOBAL PROPERTY SIEGEDROP_TEST_LIBS "")

function(siegedrop_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(engine_${name} OBJECT ${sources})
  target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${M_DEPS} ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY SIEGEDROP_TEST_LIBS engine_${name})
  list(REMOVE_ITEM M_DEPS engine_core)
  string(REPLACE ";" "+" deps "engine_${name};engine_core;${M_DEPS}")
  siegedrop_register_tests(${name} ${CMAKE_SOURCE_DIR}/tests/engine/${name} "${deps}")
endfunction()

# libs: the object libraries the module suite links, joined with "+".
function(siegedrop_register_tests name dir libs)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/*.cpp)
  set_property(GLOBAL APPEND PROPERTY SIEGEDROP_TEST_SOURCES ${tests})
  set_property(GLOBAL APPEND PROPERTY SIEGEDROP_MODULE_SUITES "${name}|${libs}|${dir}")
endfunction()
