// Context tests run on the test queue with the library set up as at DLL load.
#pragma once
#include "novx_queue_test.h"
#include "ctx.h"

// Light contexts (open mode 4) carry no compiled model or settings. 0x800 lets an open
// with flags take a cached context.
constexpr uint16_t kLight = 4;
constexpr uint16_t kLightCached = CTX_OPEN_ALLOW_CACHED | 4;

using ContextTest = NovxQueueTest;
