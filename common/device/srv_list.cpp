// The preset and quality lists of a server's per-printer INI: read the same way by the download
// of their files and by their import into the user's own lists.
#include "srv_sync.h"
#include "ini.h"
#include "path.h"
#include "pst.h"
#include <wchar.h>

int SrvReadCount(const wchar_t *section, const wchar_t *key, const wchar_t *file)
{
    int n = IniReadInt(section, key, 0, file);
    return n < 0 ? 0 : n > SRV_LIST_MAX ? SRV_LIST_MAX : n;
}

const wchar_t *SrvListCountKey(int quality)
{
    return quality ? L"QualityCount" : L"Count";
}

wchar_t *SrvListKeyName(wchar_t *key, int index, int quality)
{
    return quality ? PstQualityKeyName(key, index) : PstPresetKeyName(key, index, 0);
}

const wchar_t *SrvReadListEntry(const wchar_t *section, const wchar_t *file, int quality, int index,
                                wchar_t *key, wchar_t *value)
{
    SrvListKeyName(key, index, quality);
    uint32_t got = IniReadString(section, key, L"", value, PATH_CHARS, file);
    const wchar_t *slash = wcsrchr(value, L'\\');
    if (got >= PATH_CHARS - 1 || !slash || !SrvIsListedFileName(slash + 1, quality))
        return NULL;
    return slash + 1;
}
