// Device modes of other shapes and versions: copying between public sizes of 188, 212 and
// 220 bytes, the spooler's conversion requests, and the step-by-step version conversion.
#pragma once
#include <windows.h>
#include <stdint.h>
struct DriverContext;

// Conversion requests of the spooler (the system's winddiui values).
#ifndef CDM_CONVERT
#define CDM_CONVERT 0x01
#define CDM_CONVERT351 0x02
#define CDM_DRIVER_DEFAULT 0x04
#endif

// 1 when dmSize is the public size of a DEVMODE version (188, 212, 220) or of a later, larger
// one; any other dmSize (1, 100, 219...) does not make a device mode. 0 for null.
int DmHasPublicShape(const void *dm);
// The caller's device mode when it has a public shape, else null: a request treats such input
// as absent (the printer's settings), as it would no device mode at all.
const DEVMODEW *DmUsableInput(const DEVMODEW *dm);
// Spec version implied by dmSize (188 0x320, 212 0x400, 220 0x401, else the dmSpecVersion
// field); 0 for null.
uint16_t DmGetSpecVersion(const void *dm);
// Copies what fits of source into target, keeping the target's shape. -1 refused, else the
// number of bytes copied (public plus private). Both device modes must hold dmSize +
// dmDriverExtra bytes.
int DmCopyInto(const void *source, void *target);
// The public part always; the private part only when it is 1016 bytes and the driver
// versions agree (-1 otherwise, with the public part copied).
int DmCopyIntoChecked(const void *source, void *target);
// 1 when anything was copied, 0 when nothing was, -1 without a target.
int DmCopyWithTemplate(const void *source, const void *templ, void *target);
// The body of the spooler's conversion request: 1 done, 2 the caller fills the output with
// the default device mode, 0 failure with the thread's last error.
int DmConvertForSpooler(const wchar_t *printer, const DEVMODEW *input, DEVMODEW *output,
                        DWORD *size, DWORD mode);

// Versions are major * 100 + minor. 0 current (or a newer minor of the same major),
// 1 an older minor of the same major (convertible), 2 incompatible; -1 for null.
int DmCompareVersions(uint32_t stored, uint32_t current);
int DmCheckVersion(const void *dm);
// The driver version of a device mode's private part, or 0 when the part is too short.
uint32_t DmGetStoredVersion(const void *dm);
int DmConvertVersion(void *dm, DriverContext *ctx);
// A print method stored by an earlier build under a number it no longer has, renumbered (any
// other value unchanged); the second renumbers the print method and the locked one in the
// settings after they were read from a stored device mode, a settings file or the INI.
uint32_t DmRenumberPrintMethod(uint32_t raw);
void DmRenumberRetiredValues(DriverContext *ctx);
int DmRunConvertSteps(uint32_t stored, uint32_t current, DriverContext *ctx);
// The check of a context's settings before a request works on them: settings that do not
// have this driver's size or header are reset to defaults, with the stored device items read
// again; an older minor version of this model is converted. 1 when they were left or
// converted, 0 when they were reset.
int DmCheckSettings(DriverContext *ctx);
// After a conversion during set-up or upgrade: saves again what depends on the settings format
// (device items of a local queue, the printer's INI keys, presets, quality sets, stamps, user
// paper sizes).
int DmRefreshAfterConvert(HANDLE printer, DriverContext *ctx);

// Forms taking a buffer and its size, for callers holding bytes from outside: the device
// modes must fit in their buffers (dmSize + dmDriverExtra), else -1 and nothing is touched.
int DmCopyIntoSized(const void *source, size_t sourceBytes, void *target, size_t targetBytes);
int DmCopyIntoCheckedSized(const void *source, size_t sourceBytes, void *target, size_t targetBytes);
// 1 when a device mode of these bytes is well formed enough to be read: dmSize at least up
// to dmFields and dmSize + dmDriverExtra within the bytes.
int DmFitsBuffer(const void *dm, size_t bytes);
