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
// A printer's user code ("UserCodeString" of the printer's section) is kept in the user's own
// copy, which only the user can read: the machine-wide file can be read and written by every
// user. Reading takes a code an installer put into the machine-wide file, else the user's copy.
// Writing goes to the user's copy and empties the machine-wide key; 0 when the user has no data
// folder (nothing is written then).
int UcdReadStoredCode(DriverContext *ctx, const wchar_t *section, wchar_t *code, uint32_t chars);
int UcdWriteStoredCode(DriverContext *ctx, const wchar_t *section, const wchar_t *code);

// The user-code store and provider are switched off in this build: these return at once.
int UcdLoadIfEnabled(DriverContext *ctx);        // 1
int UcdLoadRemoteIfEnabled(DriverContext *ctx);  // 1
int UcdRefreshProviderFlags(DriverContext *ctx); // 0
int UcdSaveIfEnabled(DriverContext *ctx);        // 0
