// Settings-file helpers: copies of a settings file into a printer's own file, the data
// directory's copies of settings files, INI sections found in raw text.
#include "stg.h"
#include "sys.h"
#include "ctx.h"
#include "file.h"
#include "ini.h"
#include "itm_access.h"
#include "mem.h"
#include "path.h"
#include <string.h>
#include <wchar.h>

// Moves settings from one file into a printer's section of another by way of the context's current
// settings, and answers small questions about such files. StgCopySettingsFile works in a fixed
// order: the sections condition and disable go over as raw text through one shared buffer, the
// items follow by a load and a save under STG_COPY, and the Readonly key comes last. The path and
// key functions stand apart from that and keep no state. StgFindIniSectionText works on text that
// is already in memory.
#define STG_SECTION_COPY_CHARS 30720
#define STG_PATH_CHARS 261

// Replaces a whole section of target by that of source; a source without it leaves the
// target without it.
static void StgCopySection(const wchar_t *target, const wchar_t *source, const wchar_t *section, wchar_t *buffer)
{
    // A null key drops the section. It has to go first, because the write below runs only when
    // source has something to give.
    IniWriteString(section, NULL, NULL, target);
    // The same buffer serves both sections, so the text of the one before is cleared out.
    memset(buffer, 0, STG_SECTION_COPY_CHARS * sizeof(wchar_t));
    if (IniReadSection(section, buffer, STG_SECTION_COPY_CHARS, source) > 0)
        IniWriteSection(section, buffer, target);
}

void StgCopySettingsFile(const wchar_t *target, const wchar_t *source, uint32_t flags, DriverContext *ctx)
{
    if (!ctx || !target || !source || !FileExists(source))
        return;
    wchar_t *buffer = (wchar_t *)MemAllocZero(STG_SECTION_COPY_CHARS * sizeof(wchar_t));
    if (!buffer)
        return;
    StgCopySection(target, source, L"condition", buffer);
    StgCopySection(target, source, L"disable", buffer);
    // The load puts the source's values into the context's own settings, hence the push before it
    // and the pop after the save.
    CtxPushUndo(ctx);
    // STG_COPY makes StgChooseSection take the language section for the load and the printer's
    // section for the save. Readonly below moves between the same two sections.
    flags |= STG_COPY;
    StgLoadSettings(ctx->printer, source, flags, ctx);
    StgSaveSettings(ctx->printer, target, flags, ctx);
    wchar_t readonly[16] = {};
    if (IniReadString(IniGetLangSection(ctx), L"Readonly", L"", readonly, 16, source) > 0)
        IniWriteString(SysGetPrinterName(ctx), L"Readonly", readonly, target);
    CtxPopUndo(ctx, 1);
    MemFree(buffer);
}

int StgFileHasVersion(const wchar_t *file, DriverContext *ctx)
{
    if (!ctx || !file)
        return 0;
    wchar_t text[16] = {};
    return IniReadString(SysGetPrinterName(ctx), L"NstVersion", L"", text, 16, file) > 0;
}

const char *StgFindIniSectionText(const char *name, const char *text, size_t length, size_t *outLength)
{
    if (!name || !text)
        return NULL;
    size_t len = strlen(name);
    const char *end = text + length;
    for (const char *p = text; p < end;) {
        const char *lf = (const char *)memchr(p, '\n', (size_t)(end - p));
        const char *next = lf ? lf + 1 : end;
        // The length test keeps p[1 + len] inside the text: for a one-letter name at least three
        // bytes must be left. The bracket must be the first byte of its line, and case is ignored.
        if (p[0] == '[' && (size_t)(end - p) > len + 1 && _strnicmp(p + 1, name, len) == 0 && p[1 + len] == ']') {
            if (outLength) {
                // The section ends at the next line that begins with a bracket, or at the end of
                // the text. In "[a]\nx=1\n[b]\n" the section a has length 8, its own header line
                // included.
                const char *q = next;
                while (q < end && *q != '[') {
                    const char *lf2 = (const char *)memchr(q, '\n', (size_t)(end - q));
                    q = lf2 ? lf2 + 1 : end;
                }
                *outLength = (size_t)(q - p);
            }
            return p;
        }
        p = next;
    }
    return NULL;
}

int StgIsIniKeySet(const wchar_t *file, const wchar_t *section, const wchar_t *key)
{
    // 32767 stands for a missing key, so a key that holds that very number also counts as not set.
    int v = IniReadInt(section, key, 32767, file);
    return v != 32767 && v != 0;
}

int StgBuildDataFilePath(wchar_t *out, const wchar_t *file, size_t size, uint32_t flags, DriverContext *ctx)
{
    if (!out || !file || !size || !ctx)
        return 0;
    wchar_t dir[STG_PATH_CHARS] = {};
    if (!PathGetSharedDataDir(dir, STG_PATH_CHARS, ctx) || !PathAppend(dir, STG_PATH_CHARS, PathFindFileName(file)))
        return 0;
    uint32_t extLength = 0;
    const wchar_t *ext = PathFindExtension(dir, &extLength);
    // Only a name that has an extension gets a new one, and STG_PRESET wins over STG_QUALITY:
    // a.ini becomes a.nsd with both flags set.
    if (ext && extLength && (flags & (STG_PRESET | STG_QUALITY)))
        return PathReplaceExtension(out, dir, (flags & STG_PRESET) ? L"nsd" : L"nsq", size);
    if (wcslen(dir) >= size)
        return 0;
    wcscpy(out, dir);
    return 1;
}

int StgPresetFilePath(wchar_t *out, const wchar_t *file, size_t size)
{
    return PathReplaceExtension(out, file, L"nsd", size);
}

int StgIsFileWritable(DriverContext *ctx, const wchar_t *file)
{
    // Without a file name there is no Readonly key to forbid writing, so the answer is yes.
    if (!ctx || !file || !file[0])
        return 1;
    return IniReadInt(SysGetPrinterName(ctx), L"Readonly", 0, file) != 1;
}
