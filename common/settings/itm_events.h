// Extension-hook events the settings code sends without a parameter.
#pragma once
struct DriverContext;

// Chapter settings are validated (event 11) and applied (event 13).
void ItmSendHookEvent11(DriverContext *ctx);
void ItmSendHookEvent13(DriverContext *ctx);
