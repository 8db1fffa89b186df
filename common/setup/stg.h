// Items kept in printer data and the per-printer INI.
#pragma once
struct DriverContext;
int StgRefreshDeviceSettings(DriverContext *ctx);
void StgFreeFontTables(DriverContext *ctx);
