// Small fixed tables of the model data.
#include "itm_tables.h"

// No substitutions in this model.
static const ValueSubstitutionRow kValueSubstitutions[] = {{0, 0, 0}};

const ValueSubstitutionRow *ItmGetValueSubstitutionTable(void)
{
    return kValueSubstitutions;
}
