// The job-control exchange at document start: the job and user strings that the job-control
// module NESJC64.DLL holds for the user are fetched into the job's settings, the
// authentication password through the module's secure interface.
#pragma once
#include <windows.h>
#include <stdint.h>

struct DriverContext;
struct JobControlInterface;

// Rows of the job-control item table fetched at document start: user code, owner, job password,
// user ID, document name, stored-job password and the three authentication rows.
#define GR_JC_JOB_START_BITS 0x389Fu
// Interface number of the module's secure interface.
#define GR_JC_SECURE_INTERFACE 642u

// The secure interface: open (mode, handle out), close, set (handle, request, data, size) and
// transform (handle, input, length, output or null, output size, length out); 0 is success.
// Without an output the transform reports the length it needs.
typedef uint32_t (*GrJcSecureOpenFn)(uint32_t mode, uint64_t *handle);
typedef uint32_t (*GrJcSecureCloseFn)(uint64_t handle);
typedef uint32_t (*GrJcSecureSetFn)(uint64_t handle, uint32_t request, const void *data, uint32_t size);
typedef uint32_t (*GrJcSecureTransformFn)(uint64_t handle, const void *input, uint32_t length, void *output,
                                         uint32_t outputSize, uint32_t *outputLength);
struct JcSecureInterface {
    GrJcSecureOpenFn Open;
    GrJcSecureCloseFn Close;
    GrJcSecureSetFn Set;
    GrJcSecureTransformFn Transform;
};

// Runs the exchange (the exchange is always permitted in this build); TRUE whatever it gives.
BOOL GrJcBindModule(DriverContext *ctx, HANDLE printer, DWORD jobId);
// Loads the module from the driver directory and fetches the rows of the request bits into the
// settings, only for a job of the user the module's items belong to. 1 when the module was
// opened for the printer, else 0.
int GrJcFillJobItems(DriverContext *ctx, HANDLE printer, DWORD jobId, uint32_t requestBits);
// The authentication password transformed twice by the secure interface into output (at most
// outputSize - 1 bytes and a NUL). 0 on success, the failing call's result, or -1 when the
// second transform fails.
int32_t GrJcTransformPassword(HANDLE printer, char *output, uint32_t outputSize, JcSecureInterface *secure,
                              JobControlInterface *jc, uint64_t jcHandle);
// The user the job-control items are fetched for: the job's owner (GetJobW level 1) unless the
// spooler reports "UNKNOWN" or no job, else the logged-on user; FALSE without a user, and when
// the job belongs to another user than the one running this code.
BOOL GrJcJobUser(HANDLE printer, DWORD jobId, wchar_t *user, DWORD userChars);
// Whether the job's owner may receive the items of the user running this code.
BOOL GrJcSameUser(const wchar_t *jobUser, const wchar_t *currentUser);
