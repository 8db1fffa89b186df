// State of the server settings synchronisation.
#pragma once
struct DriverContext;
// 0 not available, 1 connected, 2 to be connected. Stub until the synchronisation with the
// print server exists: always 0.
int SrvGetConnectionState(DriverContext *ctx);
