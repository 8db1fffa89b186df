// Colour transforms for GDI's device colour management, made by the colour management module
// from the printer profile GDI hands over. Each transform is kept with its profile and
// deleted by the handle GDI gives back.
#include "gr_draw.h"
#include "gr_pdev.h"
#include "sys.h"
#include <icm.h>
#include <string.h>

// Makes, keeps and deletes the colour transforms GDI asks for, through functions looked up in
// mscms.dll at run time. A created transform and its opened profile share a slot of pdev->icm, and
// a slot with both handles null is free. GDI gives back only the transform handle, which finds the
// slot and with it the profile to close. What GDI has not deleted is released when GrIcmDeleteAll
// runs.
struct GrMscms {
    decltype(&OpenColorProfileW) open;
    decltype(&CreateColorTransformW) create;
    decltype(&DeleteColorTransform) deleteTransform;
    decltype(&CloseColorProfile) close;
};

static BOOL GrIcmBind(GrMscms *m)
{
    // The module is loaded once and kept, while the functions are looked up again on each call. A
    // failed load is tried again next time.
    static HMODULE module;
    if (!module)
        module = SysLoadSystemDll(L"mscms.dll");
    if (!module)
        return FALSE;
    m->open = (decltype(&OpenColorProfileW))(void *)GetProcAddress(module, "OpenColorProfileW");
    m->create = (decltype(&CreateColorTransformW))(void *)GetProcAddress(module, "CreateColorTransformW");
    m->deleteTransform = (decltype(&DeleteColorTransform))(void *)GetProcAddress(module, "DeleteColorTransform");
    m->close = (decltype(&CloseColorProfile))(void *)GetProcAddress(module, "CloseColorProfile");
    return m->open && m->create && m->deleteTransform && m->close;
}

static void GrIcmRelease(GrMscms *m, GrIcmEntry *e)
{
    if (e->transform)
        m->deleteTransform(e->transform);
    if (e->profile)
        m->close(e->profile);
    // Null handles mark the slot free for the next transform and make a second release do nothing.
    e->transform = e->profile = NULL;
}

HANDLE APIENTRY DrvIcmCreateColorTransform(DHPDEV dhpdev, LPLOGCOLORSPACEW colorSpace, PVOID, ULONG, PVOID destProfile,
                                           ULONG destSize, PVOID, ULONG, DWORD)
{
    PdevState *pdev = (PdevState *)dhpdev;
    if (!GrPdevIsValid(pdev)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return NULL;
    }
    GrMscms m;
    if (!colorSpace || !destProfile || !destSize || !GrIcmBind(&m))
        return NULL;
    // The slot is found before the profile is opened, so a full table fails with nothing to undo.
    GrIcmEntry *slot = NULL;
    for (GrIcmEntry &e : pdev->icm)
        if (!e.transform && !e.profile) {
            slot = &e;
            break;
        }
    if (!slot) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return NULL;
    }
    PROFILE profile = {PROFILE_MEMBUFFER, destProfile, destSize};
    HPROFILE hp = m.open(&profile, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (!hp)
        return NULL;
    HTRANSFORM transform = m.create(colorSpace, hp, NULL, BEST_MODE);
    if (!transform) {
        m.close(hp);
        return NULL;
    }
    // The slot is filled only after both calls succeed, so it does not hold a profile without its
    // transform.
    slot->profile = hp;
    slot->transform = transform;
    return transform;
}

BOOL APIENTRY DrvIcmDeleteColorTransform(DHPDEV dhpdev, HANDLE transform)
{
    PdevState *pdev = (PdevState *)dhpdev;
    if (!GrPdevIsValid(pdev)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    GrMscms m;
    if (!transform || !GrIcmBind(&m))
        return TRUE;
    // A handle found in no slot is ignored, and GDI still gets TRUE.
    for (GrIcmEntry &e : pdev->icm)
        if (e.transform == transform)
            GrIcmRelease(&m, &e);
    return TRUE;
}

void GrIcmDeleteAll(PdevState *pdev)
{
    GrMscms m;
    int any = 0;
    // A PDEV without transforms returns before GrIcmBind, so the module is not loaded just to
    // release nothing.
    for (const GrIcmEntry &e : pdev->icm)
        any |= e.transform || e.profile;
    if (!any || !GrIcmBind(&m))
        return;
    for (GrIcmEntry &e : pdev->icm)
        GrIcmRelease(&m, &e);
}
