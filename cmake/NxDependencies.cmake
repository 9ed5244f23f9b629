# Every dependency comes from its Debian package (scripts/setup installs them).
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network DBus Concurrent Svg)
find_package(log4cplus REQUIRED)
find_package(fmt REQUIRED)
find_package(PNG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(QWT REQUIRED IMPORTED_TARGET Qt5Qwt6)
pkg_check_modules(CRYPTOPP REQUIRED IMPORTED_TARGET libcrypto++)
find_package(Threads REQUIRED)

# Warnings and sanitizers for our own targets only.
add_library(nx_build_flags INTERFACE)
target_compile_options(nx_build_flags INTERFACE -Wall -Wextra)
target_compile_definitions(nx_build_flags INTERFACE
  QT_NO_FOREACH QT_DEPRECATED_WARNINGS_SINCE=0x050F00)
# Inside a unity batch every source but the first counts as an included header, so GCC
# flags test fixtures of anonymous namespaces that it accepts in the plain build.
if(NX_UNITY)
  target_compile_options(nx_build_flags INTERFACE -Wno-subobject-linkage)
endif()
# A fast linker for the many test programs, one that keeps read-only relocations (RELRO): mold
# from 2.4 (before it, the read-only range can start at a thread-local section at the end of an
# unmapped page, and the program then fails to load), else lld, else the default linker.
find_program(NX_MOLD mold)
find_program(NX_LLD ld.lld)
set(NX_LINKER "")
if(NX_MOLD)
  execute_process(COMMAND ${NX_MOLD} --version OUTPUT_VARIABLE NX_MOLD_VERSION ERROR_QUIET)
  string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" NX_MOLD_VERSION "${NX_MOLD_VERSION}")
  if(NX_MOLD_VERSION AND NOT NX_MOLD_VERSION VERSION_LESS 2.4)
    set(NX_LINKER mold)
  endif()
endif()
if(NOT NX_LINKER AND NX_LLD)
  set(NX_LINKER lld)
endif()
if(NX_LINKER)
  target_link_options(nx_build_flags INTERFACE -fuse-ld=${NX_LINKER})
  message(STATUS "Linking with ${NX_LINKER}, RELRO on")
else()
  message(STATUS "Linking with the default linker, RELRO on")
endif()
target_link_options(nx_build_flags INTERFACE -Wl,-z,relro)
if(NX_SANITIZE)
  target_compile_options(nx_build_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(nx_build_flags INTERFACE -fsanitize=address,undefined)
endif()
