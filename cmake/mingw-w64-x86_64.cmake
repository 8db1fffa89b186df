# Cross toolchain: 64-bit Windows DLLs from Debian's mingw-w64 (posix thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(NOVX_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${NOVX_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NOVX_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${NOVX_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${NOVX_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Test programs run under Wine; see tests/wine/run.sh.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/wine/run.sh)
