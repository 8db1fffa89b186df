// The settings block and the device mode with its private part.
//
// A settings block is 10180 bytes: the device mode (public DEVMODEW of 220 bytes and the
// 1016-byte private part, area 1), then area 2 (5264 bytes) and area 3 (3680 bytes).
#pragma once
#include <windows.h>
#include <stdint.h>
struct DriverContext;
struct SettingsBlock;
struct ModelInfo;

#define DM_SETTINGS_BLOCK_SIZE 10180
#define DM_PUBLIC_SIZE 220
#define DM_PRIVATE_SIZE 1016
#define DM_DEVMODE_SIZE 1236
#define DM_CLASS2_AREA_SIZE 5264
#define DM_CLASS3_AREA_SIZE 3680

// Byte offsets of the private header, counted from the start of the device mode.
#define DM_OFFSET_SIGNATURE 220
#define DM_OFFSET_PASSTHROUGH 224
#define DM_OFFSET_INI_NAME 228
#define DM_OFFSET_VERSION1 244
#define DM_OFFSET_VERSION2 260
#define DM_OFFSET_NCOM_MARK 276
#define DM_OFFSET_NCOM_VERSION 284
#define DM_OFFSET_NCOM_MEMBER 285
#define DM_OFFSET_NCOM_CAPS 317
#define DM_OFFSET_MODEL_ID 349
#define DM_OFFSET_PRIVATE_SIZE 353
#define DM_OFFSET_DRIVER_VERSION 357
#define DM_OFFSET_AREA1_BASE 361
#define DM_OFFSET_AREA2_BASE 363
#define DM_OFFSET_AREA3_BASE 365
#define DM_OFFSET_MACHINE_ID 368
#define DM_OFFSET_DRIVER_TYPE 811
#define DM_OFFSET_ENV 1218          // environment bytes of items 705-722
#define DM_HEADER_STRING_BYTES 16
#define DM_NCOM_VERSION 5

// ---- sizes and places ------------------------------------------------------------

uint32_t DmGetPublicSize(void);
uint32_t DmGetPrivateSize(void);
uint32_t DmGetDevmodeSize(void);
uint32_t DmGetClass2AreaSize(void);
uint32_t DmGetSettingsBlockSize(void);

SettingsBlock *DmGetCurrent(DriverContext *ctx);
// The current block plus its dmSize (a dmSize above 220 counts as 220).
BYTE *DmGetPrivatePart(DriverContext *ctx);
BYTE *DmFindPrivatePart(DriverContext *ctx);
// The current block plus the base of area 2.
BYTE *DmGetClass2Area(DriverContext *ctx);
// The storage-class-3 area of the current settings (at its fixed base) and its size, 3680.
BYTE *DmGetClass3Area(DriverContext *ctx);
uint32_t DmGetClass3AreaSize(void);
BYTE *DmGetPrivatePartIn(void *devmode);

// A new settings block with all defaults or the queue's stored device mode (dm_defaults.h).
SettingsBlock *DmBuildDefault(DriverContext *ctx, int mode);
// Bit 0 of the pass-through word (item 704) of a settings block.
int DmIsPassThrough(const SettingsBlock *settings);

// ---- private header -------------------------------------------------------------------

// Signature, pass-through word 0, model ID, private size, driver version and area bases.
void DmWriteHeader(void *devmode, DriverContext *ctx);
// The per-printer INI name and the two version strings (8-bit, at most 16 bytes each),
// "NCOMMON", version 5, and the two common blocks cleared; on the current device mode.
void DmWriteHeaderStrings(DriverContext *ctx);
// Writes only the three area bases.
void DmStampClassBases(void *devmode);

// Header checks against the model profile of the template context (0 for null).
int DmIsHeaderCurrent(const void *devmode);
int DmIsHeaderOfModel(const void *devmode);
int DmIsHeaderAdoptable(const void *devmode);
// The same against a given model profile.
enum DmHeaderCheck { DM_CHECK_CURRENT, DM_CHECK_OF_MODEL, DM_CHECK_ADOPTABLE };
int DmCheckHeaderWith(const void *devmode, const ModelInfo *model, DmHeaderCheck check);

// ---- environment bytes (items 705-722) ------------------------------------------------------

void DmClearUserDefaultFlag(DriverContext *ctx);
void DmRaiseUserDefaultFlag(DriverContext *ctx);
void DmSetOsKindNt4(DriverContext *ctx);
void DmSetOsKindNt5(DriverContext *ctx);
void DmClearBatchInstallFlag(DriverContext *ctx);
void DmRaiseBatchInstallFlag(DriverContext *ctx);
void DmClearInstalledUserCodeFlag(DriverContext *ctx);
void DmRaiseInstalledUserCodeFlag(DriverContext *ctx);
void DmClearBidiSupportFlag(DriverContext *ctx);
void DmRaiseBidiSupportFlag(DriverContext *ctx);
void DmClearNoPermissionFlag(DriverContext *ctx);
void DmRaiseNoPermissionFlag(DriverContext *ctx);
void DmClearUiModeFlag(DriverContext *ctx);
void DmRaiseUiModeFlag(DriverContext *ctx);
void DmClearQueueBidiFlag(DriverContext *ctx);
void DmRaiseQueueBidiFlag(DriverContext *ctx);
void DmClearRemoteQueueFlag(DriverContext *ctx);
void DmRaiseRemoteQueueFlag(DriverContext *ctx);
void DmClearUserCodeFlag(DriverContext *ctx);
void DmRaiseUserCodeFlag(DriverContext *ctx);
void DmClearProviderUserCodeFlag(DriverContext *ctx);
void DmRaiseProviderUserCodeFlag(DriverContext *ctx);
void DmClearBindingToolFlag(DriverContext *ctx);
void DmRaiseBindingToolFlag(DriverContext *ctx);
void DmClearPreviewToolFlag(DriverContext *ctx);
void DmRaisePreviewToolFlag(DriverContext *ctx);
void DmClearDeviceSheetFlag(DriverContext *ctx);
void DmRaiseDeviceSheetFlag(DriverContext *ctx);
void DmClearEnvFlag719(DriverContext *ctx);
void DmRaiseEnvFlag719(DriverContext *ctx);

// Sets the environment bytes of a fresh device mode (all but 722).
void DmSetEnvFlags(DriverContext *ctx);

// Context setters (return the current block) and getters of the environment bytes.
SettingsBlock *DmSetPreviewToolFlag(DriverContext *ctx, uint32_t value);
SettingsBlock *DmSetUserDefaultFlag(DriverContext *ctx, uint32_t value);
uint32_t DmGetUserDefaultFlag(DriverContext *ctx);
SettingsBlock *DmSetOsKind(DriverContext *ctx, uint32_t value);
uint32_t DmGetOsKind(DriverContext *ctx);
SettingsBlock *DmSetBatchInstallFlag(DriverContext *ctx, uint32_t value);
SettingsBlock *DmSetInstalledUserCodeFlag(DriverContext *ctx, uint32_t value);
uint32_t DmGetInstalledUserCodeFlag(DriverContext *ctx);
SettingsBlock *DmSetBidiSupportFlag(DriverContext *ctx, uint32_t value);
uint32_t DmGetBidiSupportFlag(DriverContext *ctx);
SettingsBlock *DmSetNoPermissionFlag(DriverContext *ctx, uint32_t value);
uint32_t DmGetNoPermissionFlag(DriverContext *ctx);
SettingsBlock *DmSetUiModeFlag(DriverContext *ctx, uint32_t value);
uint32_t DmGetUiModeFlag(DriverContext *ctx);
SettingsBlock *DmSetQueueBidiFlag(DriverContext *ctx, uint32_t value);
SettingsBlock *DmSetRemoteQueueFlag(DriverContext *ctx, uint32_t value);
uint32_t DmGetRemoteQueueFlag(DriverContext *ctx);
SettingsBlock *DmSetUserCodeFlag(DriverContext *ctx, uint32_t value);
SettingsBlock *DmSetProviderUserCodeFlag(DriverContext *ctx, uint32_t value);
uint32_t DmGetProviderUserCodeFlag(DriverContext *ctx);
SettingsBlock *DmSetBindingToolFlag(DriverContext *ctx, uint32_t value);
SettingsBlock *DmSetDeviceSheetFlag(DriverContext *ctx, uint32_t value);
SettingsBlock *DmSetEnvFlag719(DriverContext *ctx, uint32_t value);
SettingsBlock *DmSetTerminalServerFlag(DriverContext *ctx, uint32_t value);
uint32_t DmGetTerminalServerFlag(DriverContext *ctx);
SettingsBlock *DmSetAdminFlag(DriverContext *ctx, uint32_t value);
uint32_t DmGetAdminFlag(DriverContext *ctx);
SettingsBlock *DmSetBidiFuncBits(DriverContext *ctx, uint32_t value);
uint32_t DmGetBidiFuncBits(DriverContext *ctx);

// Device-mode setters (return the device mode) and getters of the same bytes.
void *DmSetUserDefaultFlagIn(void *dm, uint32_t value);
uint32_t DmGetUserDefaultFlagIn(const void *dm);
void *DmSetOsKindIn(void *dm, uint32_t value);
uint32_t DmGetOsKindIn(const void *dm);
void *DmSetBatchInstallFlagIn(void *dm, uint32_t value);
uint32_t DmGetBatchInstallFlagIn(const void *dm);
void *DmSetInstalledUserCodeFlagIn(void *dm, uint32_t value);
uint32_t DmGetInstalledUserCodeFlagIn(const void *dm);
void *DmSetBidiSupportFlagIn(void *dm, uint32_t value);
uint32_t DmGetBidiSupportFlagIn(const void *dm);
void *DmSetNoPermissionFlagIn(void *dm, uint32_t value);
uint32_t DmGetNoPermissionFlagIn(const void *dm);
void *DmSetRemoteQueueFlagIn(void *dm, uint32_t value);
uint32_t DmGetRemoteQueueFlagIn(const void *dm);
void *DmSetDeviceSheetFlagIn(void *dm, uint32_t value);
uint32_t DmGetDeviceSheetFlagIn(const void *dm);
void *DmSetTerminalServerFlagIn(void *dm, uint32_t value);
uint32_t DmGetTerminalServerFlagIn(const void *dm);
void *DmSetAdminFlagIn(void *dm, uint32_t value);
uint32_t DmGetAdminFlagIn(const void *dm);
void *DmSetBidiFuncBitsIn(void *dm, uint32_t value);
uint32_t DmGetBidiFuncBitsIn(const void *dm);

// ---- other device-mode fields ---------------------------------------------------------------

uint32_t DmGetModelIdIn(const void *dm);
uint32_t DmGetPrivateSizeIn(const void *dm);
uint32_t DmGetDriverVersionIn(const void *dm);
void *DmSetFrontFuncIn(void *dm, uint32_t value);          // ndmFrontFunc, 32 bits at 852
uint32_t DmGetFrontFuncIn(const void *dm);
void *DmSetQualityFuncBitsIn(void *dm, uint32_t value);    // items 153-168, 16 bits at 576
uint32_t DmGetQualityFuncBitsIn(const void *dm);
// Items 447-478, the whole 32-bit word at 896 (all 32 bits are stored).
void *DmSetHidden2FuncBitsIn(void *dm, uint32_t value);
uint32_t DmGetHidden2FuncBitsIn(const void *dm);
// Items 562-593, the word at 1020. Each setter copies one bit of the value into the word
// at the same position and returns the new word: bit 0 the job-complete notice, bit 1 the
// job-error notice (so DmSetJobErrorNoticeIn(dm, 2) raises it and (dm, 0) or (dm, 1) clears it).
uint32_t DmSetJobCompleteNoticeIn(void *dm, uint32_t value);
uint32_t DmSetJobErrorNoticeIn(void *dm, uint32_t value);
uint32_t DmGetSupportFunc2BitsIn(const void *dm);
void *DmSetLockPrnMethodIn(void *dm, uint32_t value);      // ndmLockPrnMethod, byte 1178
uint32_t DmGetLockPrnMethodIn(const void *dm);
uint32_t DmGetMachineIdIn(const void *dm);                 // byte 368
uint32_t DmGetDriverTypeIn(const void *dm);                // byte 811
uint32_t DmGetMachineTypeBits(const void *dm);             // byte 810
uint32_t DmGetNupKind(const void *dm);                     // byte 446
int32_t DmGetColor(const void *dm);                        // dmColor, signed 16 bits at 92
