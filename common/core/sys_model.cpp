// The model profile every context starts from: the build's fixed model facts (file names,
// versions, limits, the model list). The paths of a printer without a context read it too.
#include "sys.h"
#include "ctx_types.h"

#define MI_INT(v) ((intptr_t)(v))
#define MI_STR(s) ((intptr_t)(s))

static const ModelListEntry kModelRows[] = {
    {L"NOVX MF2520 NX", 0, 0, 0, 0}, {L"NOVX MF3020 NX", 0, 0, 0, 0},
    {L"NOVX MF3520 NX", 0, 0, 0, 0}, {L"NOVX MF4520 NX", 0, 0, 0, 0},
    {L"NOVX MF5520 NX", 0, 0, 0, 0}, {L"NOVX MF6020 NX", 0, 0, 0, 0},
    {L"KESTRAVO 25 NX", 0, 0, 0, 0}, {L"KESTRAVO 30 NX", 0, 0, 0, 0},
    {L"KESTRAVO 35 NX", 0, 0, 0, 0}, {L"KESTRAVO 45 NX", 0, 0, 0, 0},
    {L"KESTRAVO 55 NX", 0, 0, 0, 0}, {L"KESTRAVO 60 NX", 0, 0, 0, 0},
};
static const ModelList kModelList = {sizeof kModelRows / sizeof kModelRows[0], kModelRows};

// Model ID "priv" as a little-endian 32-bit value.
#define MODEL_ID_PRIV (0x70u | 0x72u << 8 | 0x69u << 16 | 0x76u << 24)

const ModelInfo g_sysModelProfile = {{
    /* 0 */ MI_INT(1025), MI_INT(1024), MI_STR(L"NQ48E170.ini"), MI_STR(L"NQ48C124.DLL"),
    /* 4 */ MI_INT(32515), MI_INT(999), MI_INT(1), MI_INT(4), MI_INT(90), MI_INT(600), MI_INT(0),
    /* 11 */ MI_INT(1), MI_INT(9), MI_INT(0), MI_INT(0), MI_INT(100), MI_INT(1), MI_INT(7),
    /* 18 */ MI_INT(600), MI_INT(1), MI_INT(1), MI_INT(600), MI_INT(3), MI_INT(0),
    /* 24 */ MI_STR(L"A4"), MI_INT(1), MI_INT(1), MI_INT(1), MI_INT(1),
    /* 29 */ MI_INT(1), MI_INT(1000), MI_INT(1), MI_INT(999),
    /* 33 */ MI_INT(MODEL_ID_PRIV), MI_INT(0), MI_INT(322), MI_INT(85), MI_INT(1),
    /* 38 */ MI_INT(600), MI_INT(600), MI_INT(1), MI_INT(1), MI_INT(1), MI_INT(1), MI_INT(0),
    /* 45 */ MI_INT(16), MI_INT(32), MI_STR(L"01.00"), MI_STR(L"01.00"), MI_STR(L"US"), MI_STR(L""),
    /* 51 */ MI_STR(L"NQ48E172.ini"), MI_STR(L"NQ00C140.dll"), MI_STR(L"novxexc.DLL"), MI_INT(0),
    /* 55 */ MI_STR(L"novxmdl64.dll"), MI_STR(L""), MI_STR(L"8.64"), MI_INT(322),
    /* 59 */ MI_INT(4724), MI_INT(14030), MI_INT(6992), MI_INT(28346),
    /* 63 */ MI_STR(L"NQINST.INI"), MI_STR(&kModelList),
}};
