// Conditions computed from the settings.
#pragma once
struct DriverContext;

// 1 when the page lies in landscape on the sheet once N-up and duplex binding are applied.
int CondIsEffectiveLandscape(DriverContext *ctx);
