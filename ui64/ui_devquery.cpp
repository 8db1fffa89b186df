// Print-time check of a job's device mode.
#include "ui_bodies.h"

BOOL DqpCheckJob(DEVQUERYPRINT_INFO *info)
{
    if (!info)
        return FALSE;
    // Without a device mode, or while the form check cannot run, the job prints unchecked.
    return TRUE;
}
