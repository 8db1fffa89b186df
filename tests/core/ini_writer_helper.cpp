// Writes keys into an INI file through the driver's profile wrapper from a process of its own.
// Usage: core_ini_writer <file> <section> <key prefix> <count>. Exit code: the writes that
// failed.
#include "ini.h"
#include "ucf_bind.h"
#include <stdlib.h>
#include <wchar.h>

int wmain(int argc, wchar_t **argv)
{
    UcfBindLibrary();
    if (argc < 5)
        return 100;
    int count = _wtoi(argv[4]), failed = 0;
    for (int i = 0; i < count; i++) {
        wchar_t key[64], value[32];
        swprintf(key, 64, L"%ls%d", argv[3], i);
        swprintf(value, 32, L"%d", i);
        if (!IniWriteString(argv[2], key, value, argv[1]))
            failed++;
    }
    return failed;
}
