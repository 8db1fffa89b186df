// State of the server settings synchronisation.
#pragma once
struct DriverContext;
// 0 not available (no terminal server, or the synchronisation module is off or missing),
// 1 connected ("MolvexConnection" is 1), 2 available and to be connected.
int SrvGetConnectionState(DriverContext *ctx);
