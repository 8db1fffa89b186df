// A program the driver INI lists for installation: it appends its current directory and its
// own path to the file named by NOVX_EXPAND_MARK, so a test sees where and whether it ran.
#include <windows.h>
#include <stdio.h>

int main()
{
    char mark[MAX_PATH] = {}, current[MAX_PATH] = {}, self[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("NOVX_EXPAND_MARK", mark, MAX_PATH))
        return 1;
    GetCurrentDirectoryA(MAX_PATH, current);
    GetModuleFileNameA(NULL, self, MAX_PATH);
    FILE *f = fopen(mark, "ab");
    if (!f)
        return 2;
    fprintf(f, "%s|%s\n", current, self);
    fclose(f);
    return 0;
}
