/*
 * Copies the template model first, as copying later would overwrite the machine.
 */
#include "conditions_fixture.h"
#include "itm_tables.h"
#include <string.h>

CondContext::CondContext(uint32_t machine)
{
    memcpy(&model, ItmGetTemplateContext()->model, sizeof model);
    ctx->model = &model;
    Machine(machine);
}
