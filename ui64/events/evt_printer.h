// Printer events: a new printer or connection is set up, one that goes away is told to the
// job-control module.
#pragma once
#include <windows.h>

// 1 on success, 0 on failure.
int EvtAddConnection(const wchar_t *printerName);
int EvtDeleteConnection(const wchar_t *printerName);
int EvtInitializePrinter(const wchar_t *printerName);
int EvtDeletePrinter(const wchar_t *printerName);
// The spooler's own identity around the event work: the client token to give back, and the
// client impersonated again with it (nothing for a null token).
HANDLE EvtRevertToSelf(void);
int EvtImpersonateClient(HANDLE token);
