# Where the project's CMake helpers live, for scripts run later by CTest.
set(NX_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# nx_use_pch(<target>): the shared precompiled header, when there is one.
function(nx_use_pch name)
  if(NX_PCH_TARGET)
    target_precompile_headers(${name} REUSE_FROM ${NX_PCH_TARGET})
  endif()
endfunction()

# nx_family(<name> DIR <folder> [DEPS <targets>...])
# One static library per family: every .cpp/.h/.qrc below <folder>, so adding a
# class is adding its two files.
function(nx_family name)
  cmake_parse_arguments(F "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${F_DIR}/*.cpp ${F_DIR}/*.h ${F_DIR}/*.qrc)
  # Every folder holding a header is on the include path: headers are included by name.
  set(dirs ${F_DIR})
  foreach(f IN LISTS srcs)
    if(f MATCHES "\\.h$")
      get_filename_component(d ${f} DIRECTORY)
      list(APPEND dirs ${d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  if(NOT srcs MATCHES "\\.cpp")
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${dirs})
    target_link_libraries(${name} INTERFACE nx_build_flags ${F_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  # The families call each other in cycles: the linker sees the cycle three times.
  set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
  target_include_directories(${name} PUBLIC ${dirs})
  target_link_libraries(${name} PUBLIC nx_build_flags ${F_DEPS})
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
