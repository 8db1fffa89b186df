// Job flow and output binding: the document and page hooks and the output that receives the
// job's bytes (the spool plug-in, the first filter DLL, or the spooler's job).
#pragma once
#include <windows.h>
#include <winddi.h>
#include <stdint.h>

struct PdevState;
struct DriverContext;
struct PluginList;

// The chain handed to the first filter: a count (the terminating null included) and the
// filters' paths, then the spool plug-in's path, then null. Global-heap memory.
struct FilterChain {
    uint32_t count;
    char **strings;
};

// The interface record of the first filter DLL.
#pragma pack(push, 4)
struct FilterInterface {
    uint32_t reserved;
    BOOL(WINAPI *Open)(HANDLE *output, char **chain);
    void(WINAPI *Close)(HANDLE output);
    void(WINAPI *StartDoc)(HANDLE output, HANDLE printer, DWORD jobId);
    void(WINAPI *EndDoc)(HANDLE output);
    void(WINAPI *StartPage)(HANDLE output);
    BOOL(WINAPI *EndPage)(HANDLE output);
    BOOL(WINAPI *Write)(HANDLE output, LPVOID data, DWORD count, LPDWORD written);
};
#pragma pack(pop)
static_assert(sizeof(FilterInterface) == 60, "filter interface");

typedef BOOL(WINAPI *GrFilterGetInterfaceProc)(DWORD version, FilterInterface **out);
typedef void(WINAPI *GrFilterDisposeInterfaceProc)(FilterInterface *record);

// The driver directory (ending without a backslash), optionally followed by "\" and the spool
// plug-in's file name; the directory is put on the process's search path once. FALSE when the
// spooler does not tell the directory, or a file name is asked for and the model names none.
BOOL GrJobDriverDirToPath(PdevState *pdev, HANDLE printer, wchar_t *buffer, BOOL withFileName);
// Finds the filter plug-ins (category "iNOVXFilter") registered for the driver directory:
// filter mode 1 when there are some.
void GrJobFindFilters(PdevState *pdev);
// Frees the filter list and the filter chain, clearing both pointers.
void GrJobFreeFilters(PdevState *pdev);
FilterChain *GrJobBuildFilterChain(const PluginList *list, const char *spoolPluginPath);
BOOL GrJobBindFilter(PdevState *pdev);
BOOL GrJobIsItemEnabled(DriverContext *ctx, uint16_t item, uint16_t option);
// The job settings refresh at document start: the strings set before the job kept, the device
// items stored for the printer and the device-query cache read, the job's device mode merged
// again, collate to sort, the automatic output papers, the device-data source, the job-control
// exchange and the preview flag. FALSE without a context.
BOOL GrJobRefreshSettings(DriverContext *ctx, DEVMODEW *devmode, uint32_t flags, HANDLE printer,
                          DWORD jobId);
// Collate to sort, the automatic output papers A and B and the job-options event.
void GrJobAdjustOptions(DriverContext *ctx);

// The automatic output papers: set A fits "same as document" output to the automatic paper when
// the geometry asks for it, set B takes it for a document on an automatic-output paper. Each
// keeps the output-paper, scaling and scale-type items it changed, so that the device-mode block
// of a preview job shows what the user chose.
#define GR_OUTPUT_SET_A 0
#define GR_OUTPUT_SET_B 1
void GrJobApplyAutoOutput(DriverContext *ctx, int set);
void GrJobSaveOutputSet(DriverContext *ctx, int set, int on);
void GrJobRestoreOutputSet(DriverContext *ctx, int set);
int GrJobOutputSetInUse(DriverContext *ctx, int set);
void GrJobSetOutputSetInUse(DriverContext *ctx, int set, int value);
// Around the device-mode block: the saved sets of the front-function bits back into the items,
// then each set in use applied again and marked unused.
void GrJobRestoreAutoOutput(DriverContext *ctx);
void GrJobReapplyAutoOutput(DriverContext *ctx);
// The device mode's bidirectional-communication flag from the printer data or the cache.
void GrBidiSelectSource(DriverContext *ctx);
// The value of the preview-job hook item (1420).
uint32_t GrJobPreviewHookValue(DriverContext *ctx);

// Text of the notification line (job-complete and job-error notices both supported and chosen)
// into out (room for 64 bytes); answers its length.
uint32_t GrJobNotificationLine(DriverContext *ctx, char *out);
// Text of the job-name line for an 8-bit job name: at most 255 bytes, written to out (room for
// 255 bytes); answers the line's length.
uint32_t GrJobNameLine(const char *name, uint32_t length, char *out);
