// User codes: where the accounting code of the settings (ndmLogCode, ndmLogCodeUse) comes
// from: the queue's printer data when the queue says so, else the first-run INI.
#pragma once
#include <stdint.h>

struct DriverContext;

#define UCD_INI_FILE L"NQ00C170.ini"
#define UCD_MRU_SECTION L"NESTA UserCode"

// 1 when the code was taken from printer data, else what UcdLoadFromIni answers; 0 on a
// server queue.
int UcdLoadFromQueue(DriverContext *ctx);
// 1 when the items were loaded (0 only without memory). The code used last is kept per user,
// in the user's own copy of the INI, never in the machine-wide one.
int UcdLoadFromIni(DriverContext *ctx);
// Path of the user's copy that holds the code used last (the buffer holds 260 characters);
// 0 when the user has no data folder.
int UcdGetMruIniPath(DriverContext *ctx, wchar_t *buffer);

// The user-code store and provider are switched off in this build: these return at once.
int UcdLoadIfEnabled(DriverContext *ctx);        // 1
int UcdLoadRemoteIfEnabled(DriverContext *ctx);  // 1
int UcdRefreshProviderFlags(DriverContext *ctx); // 0
int UcdSaveIfEnabled(DriverContext *ctx);        // 0
