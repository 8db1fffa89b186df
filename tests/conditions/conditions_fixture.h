// A hand-built context with its own model profile, for the computed conditions.
#pragma once
#include "hand_context.h"
#include "cond.h"
#include "itm_ids.h"
#include <initializer_list>
#include <utility>

struct CondContext : HandContext {
    explicit CondContext(uint32_t machine = 85) { Machine(machine); }
    // Writes through ctx->model, so that pointer must be set before the call.
    void Machine(uint32_t machine) { ctx->model->slot[MI_MACHINE_ID] = (intptr_t)machine; }
    void Set(uint16_t id, ItmRaw value) { ItmSetRaw(ctx, id, value); }
    void Set(std::initializer_list<std::pair<uint16_t, ItmRaw>> values)
    {
        // Applied in list order, so a repeated id keeps its last value.
        for (const auto &v : values)
            ItmSetRaw(ctx, v.first, v.second);
    }
    // Evaluated per call, so a later Set can change the answer.
    uint32_t Item(uint16_t id) { return CondGetComputedItem(ctx, id); }
};
