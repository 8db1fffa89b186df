// Contexts with a compiled model and real settings on the test queue.
#pragma once
#include "novx_queue_test.h"
#include "ctx.h"
#include "dm.h"
#include "itm_access.h"
#include "itm_ids.h"
#include <gtest/gtest.h>

struct DevmodeTest : NovxQueueTest {
    DriverContext *ctx = nullptr;
    // Another queue than the shared test queue, for tests that change what the queue stores.
    const wchar_t *queue = nullptr;
    void SetUp() override;
    void TearDown() override;
    DEVMODEW *dm() const { return (DEVMODEW *)ctx->settings; }
    BYTE *bytes() const { return (BYTE *)ctx->settings; }
    int32_t Raw(uint16_t id) const;
    ItemRecord *Rec(uint16_t id) const { return ItmFindRecord(ctx, id); }
};

// A copy of the context's device mode (1236 bytes).
struct DevmodeCopy {
    BYTE bytes[1236 + 64];
    explicit DevmodeCopy(const DriverContext *ctx);
    DEVMODEW *dm() { return (DEVMODEW *)bytes; }
};
