// gtest's main for every test program; the working folder becomes the bin folder so that
// DLLs load by name from beside the program.
#include "novx_test.h"
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    SetCurrentDirectoryW(NovxBinDir().c_str());
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
