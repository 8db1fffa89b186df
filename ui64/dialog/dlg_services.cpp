// The framework's entries handed to the feature modules' page logic in the shared library.
#include "dlg.h"
#include "ctl.h"
#include "ctl_apply.h"
#include "dlg_apply.h"
#include "dlg_launch.h"
#include "dlg_refresh.h"
#include "prv_draw.h"
#include "ucf_dialog.h"

static const UcfDialogServices kServices = {
    CtlRunCommand, CtlRunMessage, CtlInitControl, CtlUpdateControl, DlgRefreshPage, CtlApplyValue, DlgRunValueActions,
    PrvDrawImage,         DlgCheckConflictAndOpen, DlgRefreshOutputTrayControls,
};

void DlgRegisterModuleServices(void)
{
    UcfSetDialogServices(&kServices);
}
