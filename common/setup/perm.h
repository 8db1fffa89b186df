// Permissions of optional functions from the user-information file, the administrator's
// locked values and locked defaults in printer data, and the queue's custom media.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;

#define PERM_CUSTOM_MEDIA_SLOTS 16
#define PERM_CUSTOM_MEDIA_RECORD 268
#define PERM_CUSTOM_MEDIA_NAME 260

// One custom medium as printer data keeps it (268 bytes, little-endian).
#pragma pack(push, 1)
struct CustomMediaRecord {
    uint32_t value;
    uint32_t charSet;
    char name[PERM_CUSTOM_MEDIA_NAME];
};
#pragma pack(pop)

// Items wdmSpecial1..16 from "Function%d" of the user-information file, for the functions the
// build offers; any failure denies the function and all later ones.
int PermLoadUserFunctions(DriverContext *ctx);
int PermLoadSettingsEnabled(DriverContext *ctx);
int PermReadSettingsEnabled(DWORD *value);
int PermGetAuthenticationMode(HANDLE printer, void *out);
// The administrator's locked defaults ("LockDefaultData", a whole settings block) to and from
// the context's lock-default copy. The stored copy never holds passwords or the network key.
int PermLoadLockDefaultData(HANDLE printer, DriverContext *ctx);
int PermSaveLockDefaultData(HANDLE printer, DriverContext *ctx);
int PermReadLockBits(HANDLE printer, BYTE *out, uint16_t item);
int PermLoadLockedValues(HANDLE printer, DriverContext *ctx);
int PermSaveLockedValues(HANDLE printer, DriverContext *ctx);
int PermSaveCustomMedia(HANDLE printer, DriverContext *ctx);
// Never takes more records than the slots, the maximum and the bytes read hold.
int PermLoadCustomMedia(HANDLE printer, DriverContext *ctx);
