// Extension-hook events the settings code sends without a parameter, and the sorting test of
// the paper-geometry code that the settings code shares.
#pragma once
struct DriverContext;

// Chapter settings are validated (event 11) and applied (event 13).
void ItmSendHookEvent11(DriverContext *ctx);
void ItmSendHookEvent13(DriverContext *ctx);

// 1 when the values the rules allow for the sort type offer more than off.
int ItmIsSortAvailable(DriverContext *ctx);
