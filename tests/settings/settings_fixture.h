// A driver context built by hand: the item table cloned from the dictionary (or, while the
// dictionary is empty, records with its ID layout), a work area and three settings blocks.
#pragma once
#include "ctx.h"
#include "itm_access.h"

struct HandContext {
    DriverContext *ctx = nullptr;
    HandContext();
    ~HandContext();
    HandContext(const HandContext &) = delete;
    HandContext &operator=(const HandContext &) = delete;
    BYTE *block() const { return (BYTE *)ctx->settings; }
    BYTE *saved() const { return (BYTE *)ctx->work->savedSettings; }
    // Gives a record a place of its own (for cases that need a particular type).
    ItemRecord *Place(uint16_t id, uint32_t type, uint32_t size, uint32_t area, uint64_t offset);
};
