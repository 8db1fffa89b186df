// A hand-built context with its own model profile, for the computed conditions.
#pragma once
#include "settings_fixture.h"
#include "cond.h"
#include "itm_ids.h"
#include <initializer_list>
#include <utility>

struct CondContext : HandContext {
    ModelInfo model;
    CondContext(uint32_t machine = 85);
    void Machine(uint32_t machine) { model.slot[MI_MACHINE_ID] = (intptr_t)machine; }
    void Set(uint16_t id, ItmRaw value) { ItmSetRaw(ctx, id, value); }
    void Set(std::initializer_list<std::pair<uint16_t, ItmRaw>> values)
    {
        for (const auto &v : values)
            ItmSetRaw(ctx, v.first, v.second);
    }
    uint32_t Item(uint16_t id) { return CondGetComputedItem(ctx, id); }
};
