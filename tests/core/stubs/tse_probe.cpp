// Stand-in of the terminal-server probe DLL: answers 1 only in a process that asks for it
// through the environment, so that other programs sharing the driver folder are not affected.
#include <windows.h>
#include <stdint.h>

extern "C" __declspec(dllexport) intptr_t _IsTSE_TESPAR_NOVX_Printer_Driver(void)
{
    wchar_t value[8] = {};
    if (GetEnvironmentVariableW(L"NOVX_TEST_TSE", value, 8) && value[0] == L'1')
        return 1;
    return 0;
}
