// The framework's entries handed to the feature modules' page logic in the shared library.
#include "dlg.h"
#include "ctl.h"
#include "ctl_apply.h"
#include "dlg_apply.h"
#include "dlg_launch.h"
#include "dlg_refresh.h"
#include "prv_draw.h"
#include "ctl_draw.h"
#include "ucf_dialog.h"

// The tray, paper-size and output-tray controls together: a reload of the saved device items
// changes all three.
static void DlgRefreshDeviceControls(DriverContext *ctx)
{
    DlgRefreshTrayControls(ctx);
    DlgRefreshPaperSizeControls(ctx);
    DlgRefreshOutputTrayControls(ctx);
}

static const UcfDialogServices kServices = {
    CtlRunCommand, CtlRunMessage, CtlInitControl, CtlUpdateControl, DlgRefreshPage, CtlApplyValue, DlgRunValueActions,
    PrvDrawImage, DlgCheckConflictAndOpen, DlgRefreshOutputTrayControls, DlgRefreshPresetControls,
    DlgRefreshDeviceControls, DlgOpenDialog, CtlPaintCaption, CtlPaintTrayCaptionFromTable,
};

void DlgRegisterModuleServices(void)
{
    UcfSetDialogServices(&kServices);
}
