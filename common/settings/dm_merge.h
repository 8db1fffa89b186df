// Merging an incoming device mode into a context's settings.
#pragma once
#include <windows.h>
#include <stdint.h>
struct DriverContext;

// Bits of the merge flag word (the low bits are the caller's DM_ mode bits).
#define DM_MERGE_OUT_BUFFER     0x2u
#define DM_MERGE_PROMPT         0x4u
#define DM_MERGE_IN_BUFFER      0x8u
#define DM_MERGE_KEEP_LOCKED    0x10000u
#define DM_MERGE_IMAGE_FORM     0x20000u
#define DM_MERGE_KEEP_DISABLED  0x80000u
#define DM_MERGE_NOTIFY         0x400000u
#define DM_MERGE_DEVCAPS        0x1000000u
#define DM_MERGE_DOC_SHEET      0x2000000u
#define DM_MERGE_DEVICE         0x4000000u
#define DM_MERGE_QUERY_PRINT    0x8000000u
#define DM_MERGE_FILE_LOAD      0x10000000u
#define DM_MERGE_NO_SHEET       0x20000000u
#define DM_MERGE_COMMON_APPLIED 0x40000000u

// 1 done (also when nothing was to be merged), 0 when memory ran out. The incoming device
// mode must hold dmSize + dmDriverExtra bytes; it is only read.
int DmMerge(DriverContext *ctx, const DEVMODEW *incoming, uint32_t flags);
// The same for bytes from outside: -1 when the device mode does not fit its size.
int DmMergeBytes(DriverContext *ctx, const void *bytes, size_t size, uint32_t flags);
