// Status pictures: ordered bitmap layers (machine, options, markers, signs) for the statuses
// of the best priority.
#include "pat_status.h"

BitmapInfo *PatBuildBitmapInfo(StatusContext *, DWORD *error)
{
    *error = ERROR_CALL_NOT_IMPLEMENTED;
    return NULL;
}
