// Shared by the stand-ins of the outside modules: a line appended to the log file named by an
// environment variable (UTF-8), and a setting read from the environment.
#pragma once
#include <windows.h>
#include <stdarg.h>
#include <stdio.h>
#include <wchar.h>

static inline void StubLog(const wchar_t *variable, const wchar_t *format, ...)
{
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(variable, path, MAX_PATH))
        return;
    wchar_t line[1024];
    va_list args;
    va_start(args, format);
    vswprintf(line, 1024, format, args);
    va_end(args);
    char bytes[3072];
    int n = WideCharToMultiByte(CP_UTF8, 0, line, -1, bytes, sizeof bytes - 2, NULL, NULL);
    if (n <= 0)
        return;
    bytes[n - 1] = '\n';
    HANDLE f = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(f, bytes, (DWORD)n, &written, NULL);
    CloseHandle(f);
}

static inline bool StubSetting(const wchar_t *variable, const wchar_t *value)
{
    wchar_t text[128];
    DWORD n = GetEnvironmentVariableW(variable, text, 128);
    return n && n < 128 && wcscmp(text, value) == 0;
}
