// Run-time binding of the engine services.
#include "gr_eng.h"

GrEngServices g_grEng;

static volatile LONG g_grEngProvider;

struct GrEngRow {
    const char *name;
    FARPROC *slot;
};

static const GrEngRow kGrEngRows[] = {
#define GR_ENG_ROW(name) {#name, (FARPROC *)&g_grEng.name},
    GR_ENG_SERVICES(GR_ENG_ROW)
#undef GR_ENG_ROW
};

static void GrEngFill(HMODULE provider)
{
    for (const GrEngRow &row : kGrEngRows)
        *row.slot = GetProcAddress(provider, row.name);
}

// A provider is chosen whole: services of two engines are never mixed. Binding again while
// no provider is known is allowed (the engine module may be loaded later); two threads that
// bind at once write the same addresses.
int GrEngBind(void)
{
    if (g_grEngProvider)
        return 1;
    HMODULE gdi = GetModuleHandleW(L"gdi32.dll");
    if (gdi && GetProcAddress(gdi, "EngCreateBitmap")) {
        GrEngFill(gdi);
        InterlockedExchange(&g_grEngProvider, 1);
        return 1;
    }
    HMODULE engine = GetModuleHandleW(GR_ENGINE_MODULE);
    if (engine && GetProcAddress(engine, "EngCreateBitmap")) {
        GrEngFill(engine);
        InterlockedExchange(&g_grEngProvider, 2);
        return 1;
    }
    return 0;
}

int GrEngProvider(void) { return (int)g_grEngProvider; }
