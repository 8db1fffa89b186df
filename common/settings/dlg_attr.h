// Item attribute flags and the fixed wiring of items and controls of this model.
#pragma once
struct DriverContext;

// Once per context, before the controls are bound: item refresh classes and length marks,
// control flags, shared places and keywords, the two shared type-data blocks.
void DlgInitAttributeFlags(DriverContext *ctx);
