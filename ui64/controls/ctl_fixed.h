// Fixed-point number text: scaled integers (a value with n decimals is held times 10^n) shown
// and read with the decimal mark of the settings' language.
#pragma once
#include <stdint.h>
#include <wchar.h>

struct DriverContext;

// Room a formatted number needs, terminator included.
#define CTL_FIXED_TEXT_CHARS 32

// Number of decimals of a scale (0 or 1: none; 10, 100, 1000, 10000: one to four).
int CtlScaleDecimals(int32_t scale);
// Writes the value as text with the scale's decimals into buffer (at least
// CTL_FIXED_TEXT_CHARS characters); ',' as the decimal mark in a decimal-comma language.
void CtlFormatFixedPoint(wchar_t *buffer, int32_t scale, int32_t value, DriverContext *ctx);
// Reads a number from the start of text: a '-' before the first digit makes it negative, other
// characters before it are skipped, decimals beyond the scale's are ignored and missing ones
// count as 0. No digits give 0; values beyond 32 bits are held at the signed 32-bit limits.
int32_t CtlParseNumber(const wchar_t *text, int32_t scale, DriverContext *ctx);
