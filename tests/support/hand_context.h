// A driver context built by hand for tests of the shared library: the item table cloned from
// the dictionary, the template's model profile and name tables, a work area with its undo
// buffers, and the settings block with its saved and lock-default copies. No printer, no
// compiled model.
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
