// Words of message parameters.
#include "dlg_words.h"

uint32_t DlgGetHiWord(LPARAM value)
{
    return (uint32_t)(((ULONG_PTR)value >> 16) & 0xFFFF);
}
