# Helpers shared by the four DLL targets and the tests.

# Warnings for our own code; the third-party test framework is built without them.
set(NOVX_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers
    -Wno-cast-function-type)

# Driver code: no exceptions, no RTTI, UTF-16 Windows API.
function(novx_driver_code target)
  target_compile_options(${target} PRIVATE ${NOVX_WARNINGS}
    $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
  target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN
    _WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX)
endfunction()

# A driver DLL: static runtime, exports only through its .def file.
function(novx_add_dll target def_file)
  add_library(${target} SHARED ${ARGN} ${def_file})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${target}
    RUNTIME_OUTPUT_DIRECTORY ${NOVX_BIN_DIR} LIBRARY_OUTPUT_DIRECTORY ${NOVX_BIN_DIR})
  novx_driver_code(${target})
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
endfunction()
