// gtest's main for every test program; the working folder becomes the bin folder so that
// DLLs load by name from beside the program. A program that links the shared library binds
// its record of upper entry points first, as each driver DLL's process attach does.
#include "novx_test.h"
#include <gtest/gtest.h>
#if NOVX_TEST_BINDS_LIBRARY
#include "ucf_bind.h"
#endif

int main(int argc, char **argv)
{
#if NOVX_TEST_BINDS_LIBRARY
    UcfBindLibrary();
#endif
    SetCurrentDirectoryW(NovxBinDir().c_str());
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
