// The sheet walker: opens both sheets of a queue, visits every tab and every window that a
// button whose caption ends in "..." opens (recursively), checks what each shows and saves a
// picture of it. What it finds is a list of findings, each naming its check, page and control.
#pragma once
#include <windows.h>
#include <set>
#include <string>
#include <vector>

enum WalkCheck {
    WALK_OPENS_NOTHING,   // a "..." button that opens no window
    WALK_EMPTY_LIST,      // a visible, enabled list or combo bound to a setting without entries
    WALK_INTERNAL_KEY,    // an entry or caption that is an internal key
    WALK_TEXT_WIDE,       // a text wider (or taller) than its control in the control's font
    WALK_OVERLAP,         // visible controls overlapping outside their group box
    WALK_TOO_LOW,         // a control lower than its text
    WALK_NO_CAPTION,      // a button, check box or radio button without a caption
    WALK_RADIO_UNSET,     // a radio group with nothing selected
    WALK_TITLE,           // a sheet title that does not name the printer
    WALK_OK_AFTER_CANCEL, // OK not giving a full device mode after nested windows were cancelled
    WALK_STUCK,           // a window that Cancel (or Close) does not close
    WALK_OWN_BUTTON,      // a page of a sheet showing an OK or Cancel of its own beside the sheet's
    WALK_KEY_COLOUR,      // a control showing pixels of the pictures' transparent colour
    WALK_BAD_INPUT,       // a mistyped edit that keeps a bad value, loses a good one or tells nothing
    WALK_OUTSIDE_GROUP,   // a visible control that starts inside a group box and ends outside it
    WALK_LABEL_ALONE,     // a visible label of the page table that heads a hidden control
    WALK_DOES_NOTHING,    // a push button whose press opens nothing, changes no control, closes nothing
    WALK_CHECK_COUNT
};

struct WalkFinding {
    WalkCheck check;
    int page;          // page ID of the window (0: not a page of the table)
    int control;       // control ID (0: the window itself)
    std::string text;  // what was seen, for the report
};

struct WalkRun {
    const wchar_t *lang;            // "en", "gm", "fr": file names of the pictures
    const wchar_t *printer;         // the queue's name
    std::vector<WalkFinding> findings;
    std::set<int> walked;           // pages already walked in this run (a later opening is only checked to open)
    std::vector<std::wstring> boxes; // texts of the message boxes answered on the way
    int pictures = 0;
    WalkRun(const wchar_t *code, const wchar_t *queue) : lang(code), printer(queue) {}
};

// The page of the table whose controls the window carries (best match), or 0.
int WalkIdentifyPage(HWND window);
// The page's name in the table (its template name), or the window's caption.
std::string WalkPageName(int page, HWND window);
const char *WalkCheckName(WalkCheck check);

// Checks the controls of a page or dialog window.
void WalkCheckWindow(WalkRun *run, HWND window, int page);
// Types what a user might mistype into every edit of the window that edits a setting, and puts
// each edit's good value back afterwards.
void WalkCheckEdits(WalkRun *run, HWND window, int page);
// Presses every "..." button of the window, checks that each opens a window, walks what opens
// (down to the depth given) and cancels it again.
void WalkButtons(WalkRun *run, HWND window, int page, int depth);
// Presses every visible, enabled push button of the window that promises no window (not OK,
// Cancel or Help): one whose press opens no window, changes no control of the window and does
// not close the frame is a finding. What a press opens is answered or cancelled.
void WalkPressButtons(WalkRun *run, HWND frame, HWND window, int page);
// Walks one page shown in the frame (a sheet or the dialog itself): pictured as the frame with the
// prefix before the page's name, checked, its buttons walked.
void WalkPage(WalkRun *run, HWND frame, HWND page, int pageId, const std::string &prefix, int depth);
// Walks a window that opened: pictured, checked, its tabs and its buttons walked.
void WalkWindow(WalkRun *run, HWND window, int depth);
// Saves a picture of the window under build/pictures/<lang>-<name>.png.
bool WalkPicture(WalkRun *run, HWND window, const std::string &name);
// Closes a dialog or nested sheet with Cancel (answering its message boxes); false when it
// stayed open.
bool WalkCancel(WalkRun *run, HWND window);
// Answers (Cancel, No or OK) the visible message boxes of the process; how many there were.
int WalkAnswerBoxes(WalkRun *run);
// The same, waiting until each box answered has closed instead of a fixed time.
int WalkAnswerBoxesAndWait(WalkRun *run);
// A sheet's tab pages by index, or none for a plain dialog.
int WalkTabCount(HWND window);
HWND WalkSelectTab(HWND window, int index);

// The visible top-level windows of the process.
std::set<HWND> WalkTopWindows();
// A caption that promises a window ("..." or an ellipsis at its end).
bool WalkPromisesWindow(const std::wstring &text);

std::string WalkNarrow(const std::wstring &text);
