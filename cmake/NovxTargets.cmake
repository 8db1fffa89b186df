# Helpers shared by the four DLL targets, the tools and the tests.

# Warnings for our own code; the third-party test framework is built without them.
set(NOVX_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
    -Wno-cast-function-type)

# Every Windows program and DLL of the project: UTF-16 API, Windows 7 headers, and the C and
# C++ runtimes linked in statically (only Windows system DLLs are needed beside ours).
add_library(novx_windows INTERFACE)
target_compile_definitions(novx_windows INTERFACE UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601
  WINVER=0x0601)
target_link_options(novx_windows INTERFACE -static -static-libgcc -static-libstdc++)

# Driver code: no exceptions, no RTTI, lean Windows headers.
function(novx_driver_code target)
  target_compile_options(${target} PRIVATE ${NOVX_WARNINGS}
    $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
  target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN)
  target_link_libraries(${target} PRIVATE novx_windows)
endfunction()

# Version block of every DLL: the project's version, the DLL's name and its description.
set(NOVX_VERSION 1.1.1.0)
set(NOVX_DESCRIPTION_novxui "NOVX printer driver user interface")
set(NOVX_DESCRIPTION_novxgr "NOVX printer driver graphics")
set(NOVX_DESCRIPTION_novxexc "NOVX printer driver application interface")
set(NOVX_DESCRIPTION_novxmdl64 "NOVX model data and status monitor support")
set(NOVX_VERSION_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/novx_version.rc.in)

function(novx_version_resource target)
  set(NOVX_VER_NAME ${target})
  set(NOVX_VER_DESCRIPTION "${NOVX_DESCRIPTION_${target}}")
  if(NOT NOVX_VER_DESCRIPTION)
    message(FATAL_ERROR "no NOVX_DESCRIPTION_${target} for the version block of ${target}")
  endif()
  set(NOVX_VER_TEXT ${NOVX_VERSION})
  string(REPLACE "." "," NOVX_VER_NUMBERS ${NOVX_VERSION})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${NOVX_VERSION_TEMPLATE} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

# A driver DLL: static runtime, exports only through its .def file, a version block.
function(novx_add_dll target def_file)
  add_library(${target} SHARED ${ARGN} ${def_file})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${target}
    RUNTIME_OUTPUT_DIRECTORY ${NOVX_BIN_DIR} LIBRARY_OUTPUT_DIRECTORY ${NOVX_BIN_DIR})
  novx_driver_code(${target})
  novx_version_resource(${target})
endfunction()
