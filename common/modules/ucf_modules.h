// Feature-module records through which the hook table dispatches.
#pragma once
#include <windows.h>
#include <stdint.h>
#include "ucf_types.h"

struct DriverContext;

const UcfModuleRecord *UcfGetModuleTable(uint32_t *count);
// A context's own copy of the records, each with its private block (the hook table dispatches
// over it), built at open and freed with the context; the preset value cache goes with it.
void UcfLoadHookTable(DriverContext *ctx);
void UcfFreeHookTable(DriverContext *ctx);
// Value of a judge-hook item (1260-1419) for the rule evaluator; 0 for items no module answers.
uint32_t UcfGetJudgeHookValue(DriverContext *ctx, uint16_t id);
