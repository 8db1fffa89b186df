// Job-control module bridge.
#pragma once
#include <stdint.h>
struct DriverContext;

#define JC_MASK_FIRST_RUN 14494u
#define JC_MASK_USER_CODE 1u

int JcOpenPushClose(DriverContext *ctx, uint32_t mask);
int JcSaveItemsToQueue(DriverContext *ctx, uint32_t mask);
