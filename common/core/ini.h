// INI files: the profile wrappers for single keys, and the driver's own reader and writer of
// whole settings files as 8-bit text in the system code page.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;

#define INI_SECTION_CHARS 260
// The write buffer of one settings-file section.
#define INI_TEXT_BUFFER_SIZE 32768u

// ---- section names of a context (in the context's work area) ----------------------------

const wchar_t *IniGetPrinterSection(DriverContext *ctx);
const wchar_t *IniGetPrinterSectionAlt(DriverContext *ctx);
const wchar_t *IniMakeLangSection(DriverContext *ctx);
const wchar_t *IniGetLangSection(DriverContext *ctx);
const wchar_t *IniGetLangSectionAlt(DriverContext *ctx);
const wchar_t *IniInitLangSection(DriverContext *ctx);
const wchar_t *IniBatchInstallSection(void);

wchar_t *IniEscapeSectionName(wchar_t *section);
// The same for the settings-file sections of the build without a user interface.
wchar_t *IniEscapeSectionNameDbcs(wchar_t *section);
int IniReadInt(const wchar_t *section, const wchar_t *key, int def, const wchar_t *file);
uint32_t IniReadString(const wchar_t *section, const wchar_t *key, const wchar_t *def,
                       wchar_t *buffer, uint32_t size, const wchar_t *file);
int IniWriteString(const wchar_t *section, const wchar_t *key, const wchar_t *value, const wchar_t *file);
// A whole section: its key lines, each NUL-terminated, the list ended by one more NUL.
uint32_t IniReadSection(const wchar_t *section, wchar_t *buffer, uint32_t chars, const wchar_t *file);
uint32_t IniReadSectionNames(wchar_t *buffer, uint32_t chars, const wchar_t *file);
int IniWriteSection(const wchar_t *section, const wchar_t *lines, const wchar_t *file);

// What the process keeps of single keys read from INI files with a full path (section names
// escaped), while the file is unchanged: Read answers 1 with the remembered answer of a read
// with the same arguments, Keep remembers one. Forget drops a file's (null: every file's).
int IniCacheReadInt(const wchar_t *section, const wchar_t *key, int def, const wchar_t *file, int *value);
void IniCacheKeepInt(const wchar_t *section, const wchar_t *key, int def, const wchar_t *file, int value);
int IniCacheReadString(const wchar_t *section, const wchar_t *key, const wchar_t *def, wchar_t *buffer,
                       uint32_t size, const wchar_t *file, uint32_t *count);
void IniCacheKeepString(const wchar_t *section, const wchar_t *key, const wchar_t *def, const wchar_t *buffer,
                        uint32_t size, const wchar_t *file, uint32_t count);
void IniCacheForget(const wchar_t *file);
void IniCacheFreeAll(void);
int IniWriteStringKeepTime(const wchar_t *section, const wchar_t *key, const wchar_t *value,
                           const wchar_t *file);

char *IniLoadFileText(const wchar_t *path);
int IniFreeFileText(char *text);
const char *IniTextFindSection(const wchar_t *section, const char *text);
uint16_t IniTextReadString(const wchar_t *key, const wchar_t *def, wchar_t *buffer, uint16_t size,
                           const char *body, uint32_t *cursor);
int IniTextReadInt(const wchar_t *key, int def, const char *body, uint32_t *cursor);
// The appenders never write past capacity bytes (the NUL included): a piece that would not
// fit is refused with 0 and leaves the buffer and the offset as they were.
int IniTextAppendSection(uint32_t *offset, const wchar_t *section, char *buffer,
                         uint32_t capacity = INI_TEXT_BUFFER_SIZE);
int IniTextAppendKey(uint32_t *offset, const wchar_t *key, const wchar_t *value, char *buffer,
                     uint32_t capacity = INI_TEXT_BUFFER_SIZE);
// Rewrites the file with the new section first and the rest of the old text after it. The
// new file is written beside the old one and replaces it only once complete.
int IniTextReplaceSection(DriverContext *ctx, const wchar_t *file, const wchar_t *section,
                          const char *text, uint32_t length);
// Extent of a section in 8-bit text: from its "[" to the next line beginning with "[" or the
// end; null when absent. The section name is 8-bit text, compared without ASCII case.
const char *IniTextFindSectionExtent(const char *text, const char *section, size_t *extent);
