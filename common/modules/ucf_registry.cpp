// The optional features of the feature modules (each build's module table is in ucf_table_*).
#include "ucf_modules.h"

int UcfIsFeatureEnabled(DriverContext *, int feature, int)
{
    return (uint16_t)feature <= 5;
}
