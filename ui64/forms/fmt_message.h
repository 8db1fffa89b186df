// The small text formatter of the print-time check's error texts.
#pragma once
#include <windows.h>

// Copies the format into the buffer, taking the next argument for "%!" (a string resource of
// the module), "%s" (a string; null writes a blank), "%c" (a character) and "%d", "%u", "%x",
// "%X" (32-bit numbers); "%" before any other character writes that character. The buffer is
// always terminated; the needed length, terminator included, goes to lengthOut when given (the
// walk otherwise stops at the buffer's end). Answers the characters written.
int FmtMessage(HMODULE module, wchar_t *buffer, int chars, DWORD *lengthOut, const wchar_t *format, ...);
