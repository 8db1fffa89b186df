// The print-notification module of the system directory: whether the printer can tell the
// user of a finished or failed job, and whether that is switched on.
#pragma once
#include <stdint.h>

struct DriverContext;

#define SRV_NOTIFY_MODULE L"NMPNInf.dll"
#define SRV_NOTIFY_CAPABILITY_ONLY 1u

// Items 562/563 from the capability answer (0 on any failure); unless the flags ask for the
// capability only, items 530/531 from the value answer (kept on its failure).
void SrvProbePrintNotification(DriverContext *ctx, uint32_t flags);
