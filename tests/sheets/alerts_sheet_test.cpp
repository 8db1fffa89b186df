// The model's alerts on the live printing-preferences sheet, answered as a user answers them:
// the answer's actions run and the focus moves to the control the answer names. And the
// pages-per-sheet choice of the Basic page, from the combo to the job the printer receives.
#include "sheet_fixture.h"
#include "hand_context.h"
#include "novx_box_answer.h"
#include "novx_engine.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "stg.h"
#include "sys.h"
#include <fstream>
#include <iterator>
#include <string>

namespace {

enum { BASIC = 1 };
enum { ID_PAPER_SIZE = 2017, ID_COPIES = 2030, ID_NUP = 2032, ID_DUPLEX = 2035 };
const LRESULT kA6 = 2038;                       // DMPAPERSIZE_A6, too small for 2-sided printing
const LRESULT kOneUp[] = {2161, 2204}, kTwoUp[] = {2162, 2205}; // portrait and landscape options

struct AlertSheet : LiveSheet {
    HandContext h;                 // item records to read the returned device mode with
    ItmRaw Out(uint16_t id) { return ItmLoadBlockRaw((const SettingsBlock *)run.out, ItmFindRecord(h.ctx, id)); }
    // The queue's stored duplex unit, as the printer's options set it.
    void InstallDuplexUnit(ItmRaw installed)
    {
        SysLibraryAttach();
        DriverContext *c = CtxOpenWithFlags(printer.handle, printer.handle, CTX_OPEN_NO_MUTEX, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        ItmSetRaw(c, ITEM_ndmSourceOptionTypeDuplex, installed);
        EXPECT_EQ(StgStoreItem(printer.handle, c, ItmFindRecord(c, ITEM_ndmSourceOptionTypeDuplex), nullptr), 1);
        CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        SysLibraryDetach();
    }
    static HWND FocusOf(HWND w)
    {
        GUITHREADINFO info = {sizeof info};
        GetGUIThreadInfo(GetWindowThreadProcessId(w, nullptr), &info);
        return info.hwndFocus;
    }
    // The first of the options that the combo offers (the page's orientation picks the half).
    static void ChooseAny(HWND page, HWND combo, const LRESULT (&options)[2])
    {
        for (LRESULT option : options)
            for (LRESULT i = 0, n = SendMessageW(combo, CB_GETCOUNT, 0, 0); i < n; i++)
                if (SendMessageW(combo, CB_GETITEMDATA, (WPARAM)i, 0) == option) {
                    SheetChooseByData(page, combo, option);
                    return;
                }
        ADD_FAILURE() << "control " << GetDlgCtrlID(combo) << " offers neither option";
    }
    // The job header of the returned device mode printed through the graphics DLL.
    std::string PrintedHeader()
    {
        std::wstring file = NovxOutputDir() + L"\\alerts_job.bin";
        DeleteFileW(file.c_str());
        NovxEngDevice *dev = NovxEngOpen(kNovxTestPrinter, run.out);
        EXPECT_TRUE(dev);
        if (!dev)
            return std::string();
        EXPECT_TRUE(NovxEngStartDoc(dev, L"pages per sheet", file.c_str()));
        EXPECT_TRUE(NovxEngStartPage(dev));
        EXPECT_TRUE(NovxEngEndPage(dev));
        EXPECT_TRUE(NovxEngEndDoc(dev));
        NovxEngClose(dev);
        std::ifstream in(file.c_str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// 2-sided printing asked for on a paper too small for it: OK turns it off, as the message
// says, and gives the check box the focus; Cancel keeps the setting from before.
TEST_F(AlertSheet, TheDuplexAlertsAnswersTurnDuplexOffAndFocusTheCheckBox)
{
    // The sheet again on a queue with its duplex unit; the queue gets its options back after.
    NovxPressSheetButton(sheet, IDCANCEL);
    ASSERT_TRUE(NovxFinishSheet(&run));
    InstallDuplexUnit(1);
    struct Restore {
        AlertSheet *t;
        ~Restore() { t->InstallDuplexUnit(0); }
    } restore{this};
    Reopen();
    for (int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
        HWND page = Page(BASIC);
        ASSERT_NE(page, nullptr);
        HWND duplex = GetDlgItem(page, ID_DUPLEX), copies = GetDlgItem(page, ID_COPIES);
        ASSERT_TRUE(duplex && copies);
        ASSERT_TRUE(IsWindowEnabled(duplex));
        if (SendMessageW(duplex, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            SendMessageW(duplex, BM_CLICK, 0, 0); // off on the queue's own paper: nothing to ask
            ASSERT_EQ(SendMessageW(duplex, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        }
        SheetChooseByData(page, GetDlgItem(page, ID_PAPER_SIZE), kA6);
        ASSERT_EQ(SendMessageW(duplex, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        // The focus elsewhere, then the box ticked (posted: the sheet's thread shows the alert).
        SendMessageW(page, WM_NEXTDLGCTL, (WPARAM)copies, TRUE);
        SendMessageW(duplex, BM_SETCHECK, BST_CHECKED, 0);
        PostMessageW(page, WM_COMMAND, MAKEWPARAM(ID_DUPLEX, BN_CLICKED), (LPARAM)duplex);
        HWND box = NovxWaitForMessageBox();
        ASSERT_NE(box, nullptr) << "no alert came up";
        EXPECT_NE(NovxMessageBoxText(box).find(L"2-sided printing cannot be used"), std::wstring::npos);
        PostMessageW(box, WM_COMMAND, answer, 0);
        for (int waited = 0; waited < 5000 && IsWindow(box); waited += 50)
            Sleep(50);
        Sleep(200);
        EXPECT_EQ(SendMessageW(duplex, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        // After a refused change the presets module moves the focus to the page's preset name.
        if (answer == IDOK) {
            EXPECT_EQ(FocusOf(page), duplex) << "focus on control " << GetDlgCtrlID(FocusOf(page));
        }
        Ok();
        EXPECT_EQ(Out(ITEM_ndmFuncSelectDuplex), 0u);
        EXPECT_EQ(run.out->dmDuplex, DMDUP_SIMPLEX);
        Reopen();
    }
}

// Two pages per sheet chosen on the Basic page switch N-up on and reach the job header; one page
// per sheet chosen again switches it off, and the job has no NUP line.
TEST_F(AlertSheet, PagesPerSheetChosenOnTheSheetReachTheJob)
{
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "2-up, then 1-up again" : "2-up");
        HWND page = Page(BASIC);
        ASSERT_NE(page, nullptr);
        HWND combo = GetDlgItem(page, ID_NUP);
        ChooseAny(page, combo, kTwoUp);
        if (back)
            ChooseAny(page, combo, kOneUp);
        Ok();
        EXPECT_EQ(Out(ITEM_ndmFuncSelectNup), back ? 0u : 1u);
        std::string job = PrintedHeader();
        ASSERT_NE(job.find("@PJL SET ORIENTATION="), std::string::npos) << "no job header";
        EXPECT_EQ(job.find("@PJL SET NUP=2IN1P1\r\n") != std::string::npos, !back) << job.substr(0, 2000);
        EXPECT_EQ(job.find("@PJL SET NUP=") != std::string::npos, !back);
        Reopen();
    }
}

} // namespace
