/*
 * Opens a context on the test printer before each test, stops the test if its model or settings
 * are absent, and destroys it afterwards; helpers read items as signed numbers and copy the
 * settings.
 */
#include "devmode_fixture.h"
#include <string.h>

void DevmodeTest::SetUp()
{
    NovxQueueTest::SetUp();
    if (queue) {
        // The printer must be replaced before the context is opened on its handle.
        delete printer;
        printer = new NovxPrinter(queue);
        ASSERT_NE(printer->handle, nullptr);
    }
    ctx = CtxOpenWithFlags(handle(), handle(), 1, CTX_KIND_GENERAL);
    ASSERT_NE(ctx, nullptr);
    ASSERT_NE(ctx->compiled, nullptr);
    ASSERT_NE(ctx->settings, nullptr);
}

void DevmodeTest::TearDown()
{
    // TearDown also runs after a failed SetUp, when ctx may still be null.
    if (ctx)
        CtxDestroy(ctx, CTX_RELEASE_DESTROY);
    NovxQueueTest::TearDown();
}

int32_t DevmodeTest::Raw(uint16_t id) const
{
    ItemRecord *rec = ItmFindRecord(ctx, id);
    if (!rec)
        return -99999;
    ItmRaw raw = ItmLoadRaw(ctx, rec);
    // Narrow items need their sign extended: 0xFFCE in 16 bits reads as -50.
    switch (ITM_TYPE(rec->storage)) {
    case ITM_T_S8: return (int8_t)raw;
    case ITM_T_S16: return (int16_t)raw;
    }
    return (int32_t)raw;
}

DevmodeCopy::DevmodeCopy(const DriverContext *ctx)
{
    memset(bytes, 0, sizeof bytes);
    memcpy(bytes, ctx->settings, 1236);
}
