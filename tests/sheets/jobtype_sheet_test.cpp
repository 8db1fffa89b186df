// The job type on the live Job page: a stored job chosen in the job-type combo comes back in the
// device mode after OK.
#include "sheet_fixture.h"
#include "ctx.h"
#include "dm.h"
#include "dm_merge.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "sys.h"

namespace {

enum { JOB = 5 };
enum { ID_JOB_TYPE = 2104 };
const LRESULT kStoredOption = 2422;  // the stored job's option of the job type
const ItmRaw kStoredMethod = 3;

struct JobTypeSheet : LiveSheet {};

TEST_F(JobTypeSheet, StoredJobChosenOnTheJobPageComesBackAfterOk)
{
    HWND page = Page(JOB);
    ASSERT_NE(page, nullptr);
    HWND combo = GetDlgItem(page, ID_JOB_TYPE);
    ASSERT_NE(combo, nullptr);
    LRESULT stored = -1, count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; i++)
        if (SendMessageW(combo, CB_GETITEMDATA, (WPARAM)i, 0) == kStoredOption)
            stored = i;
    ASSERT_GE(stored, 0) << "the job types offer no stored job";
    SendMessageW(combo, CB_SETCURSEL, (WPARAM)stored, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(ID_JOB_TYPE, CBN_SELCHANGE), (LPARAM)combo);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), stored);
    Ok();
    // The private items, merged into a context of the queue.
    SysLibraryAttach();
    DriverContext *c = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(DmMerge(c, run.out, DM_MERGE_IN_BUFFER), 1);
    EXPECT_EQ(ItmGetRaw(c, ITEM_ndmPrnMethod), kStoredMethod);
    CtxReleaseAs(c, CTX_RELEASE_DESTROY);
    SysLibraryDetach();
}

} // namespace
