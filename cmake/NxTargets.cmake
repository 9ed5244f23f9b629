# Where the project's CMake helpers live, for scripts run later by CTest.
set(NX_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# nx_use_pch(<target>): the shared precompiled header, when there is one.
function(nx_use_pch name)
  if(NX_PCH_TARGET)
    target_precompile_headers(${name} REUSE_FROM ${NX_PCH_TARGET})
  endif()
endfunction()

# nx_family(<name> DIRS <folders>... [DEPS <targets>...])
# One static library per family: every .cpp/.h/.qrc below its folders, one folder being one
# family, so adding a class is adding its two files.
# Families are declared in the order of their tiers, lowest first; each may use only the
# ones declared before it. Headers are included from the source roots ("Common/nxlog.h",
# "tools/Crc/nxcrc32.h"); the order is kept for the tier check (tests/tiers).
function(nx_family name)
  cmake_parse_arguments(F "" "" "DIRS;DEPS" ${ARGN})
  set(srcs)
  foreach(d IN LISTS F_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/*.cpp ${d}/*.h ${d}/*.qrc)
    list(APPEND srcs ${found})
  endforeach()
  # A dependency must be declared already: links point down only, so no cycle can form.
  foreach(dep IN LISTS F_DEPS)
    if(dep MATCHES "^nx_" AND NOT TARGET ${dep})
      message(FATAL_ERROR "${name} depends on ${dep}, which is not declared below it")
    endif()
  endforeach()
  string(REPLACE ";" "," dirs "${F_DIRS}")
  set_property(GLOBAL APPEND PROPERTY NX_TIERS "${name}|${dirs}")
  if(NOT srcs MATCHES "\\.cpp")
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE nx_build_flags nx_roots ${F_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC nx_build_flags nx_roots ${F_DEPS})
  nx_use_pch(${name})
endfunction()

# nx_test(<name> DIR <folder> DEPS <targets>...)
# One GoogleTest executable per folder of tests; CTest runs it suite by suite.
function(nx_test name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${T_DIR}/*.cpp ${T_DIR}/*.h ${T_DIR}/*.qrc)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${T_DIR})
  target_link_libraries(${name} PRIVATE nx_testsupport ${T_DEPS})
  nx_use_pch(${name})
  # The sanitizer build compiles test code at -O0, in a third of the time -O1 takes; the
  # code under test, in the libraries, keeps its -O1.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Sanitize>:-O0>)
  # One CTest test per suite, listed when CTest starts (cmake/NxTestSuites.cmake).
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(NX_EXE [==[$<TARGET_FILE:${name}>]==])
set(NX_PROGRAM [==[${name}]==])
set(NX_OUT [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake]==])
set(NX_WORKDIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${NX_CMAKE_DIR}/NxTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
