// What the walker checks on each page and dialog: the controls a user sees, measured in their
// own fonts, against the page table that says which controls edit a setting.
#include "walker.h"
#include "novx_test.h"
#include "dlg_types.h"
#include <commctrl.h>
#include <algorithm>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

const char *WalkCheckName(WalkCheck check)
{
    static const char *const names[WALK_CHECK_COUNT] = {
        "OPENS_NOTHING", "EMPTY_LIST", "INTERNAL_KEY", "TEXT_WIDE", "OVERLAP", "TOO_LOW",
        "NO_CAPTION", "RADIO_UNSET", "TITLE", "OK_AFTER_CANCEL", "STUCK", "OWN_BUTTON", "KEY_COLOUR",
        "BAD_INPUT", "OUTSIDE_GROUP", "LABEL_ALONE", "DOES_NOTHING"};
    return check < WALK_CHECK_COUNT ? names[check] : "?";
}

std::string WalkNarrow(const std::wstring &text)
{
    std::string out;
    for (wchar_t c : text)
        if (c < 0x80)
            out += (char)c;
        else {
            char buf[8];
            int n = WideCharToMultiByte(CP_UTF8, 0, &c, 1, buf, sizeof buf, nullptr, nullptr);
            out.append(buf, n > 0 ? n : 0);
        }
    return out;
}

static std::wstring ClassOf(HWND w)
{
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    return cls;
}

static std::wstring TextOf(HWND w)
{
    int n = GetWindowTextLengthW(w);
    std::wstring text(n + 1, 0);
    GetWindowTextW(w, &text[0], n + 1);
    text.resize(wcslen(text.c_str()));
    return text;
}

static std::vector<HWND> Children(HWND window)
{
    std::vector<HWND> out;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

// ---- which page a window shows ------------------------------------------------------------------

int WalkIdentifyPage(HWND window)
{
    std::set<int> ids;
    for (HWND c : Children(window))
        ids.insert(GetDlgCtrlID(c));
    int best = 0, bestScore = 0;
    for (int p = 0; p < g_pageTemplate.count; p++) {
        const PageDescriptor &page = g_pageTemplate.pages[p];
        int found = 0;
        for (int i = 0; i < page.controlCount; i++)
            found += ids.count(page.controls[i].controlId) ? 1 : -1;
        // Pages of one control (the progress dialog) are told by that control alone.
        if (found > bestScore || (found == bestScore && found > 0 && page.controlCount < 3)) {
            best = page.pageId;
            bestScore = found;
        }
    }
    return bestScore * 2 >= (int)ids.size() / 2 || bestScore >= 3 ? best : 0;
}

static const PageDescriptor *PageOf(int page)
{
    for (int p = 0; p < g_pageTemplate.count; p++)
        if (g_pageTemplate.pages[p].pageId == page)
            return &g_pageTemplate.pages[p];
    return nullptr;
}

std::string WalkPageName(int page, HWND window)
{
    const PageDescriptor *descriptor = PageOf(page);
    if (descriptor)
        return descriptor->templateName;
    return "window \"" + WalkNarrow(TextOf(window)) + "\"";
}

// The page table's row of the control on that page, or null.
static const ControlDescriptor *RowOf(int page, int control)
{
    const PageDescriptor *descriptor = PageOf(page);
    for (int i = 0; descriptor && i < descriptor->controlCount; i++)
        if (descriptor->controls[i].controlId == control)
            return &descriptor->controls[i];
    return nullptr;
}

// ---- internal keys ------------------------------------------------------------------------------

// Words the model's option keywords spell that are English words as they stand: an entry that
// is one of them is a text a person would write. Any other single word spelt from a keyword
// (a keyword's end with only its first letter capital, such as "Sameasdoc") is a key.
static const wchar_t *const kKeywordWords[] = {
    L"Portrait", L"Landscape", L"Letter", L"Tabloid", L"Ledger", L"Legal", L"Statement", L"Executive", L"Folio",
    L"Quarto", L"Note", L"Monarch", L"Postcard", L"Custom", L"Foolscap", L"Monochrome", L"Color", L"Colour", L"Off",
    L"On", L"Upper", L"Lower", L"Finisher", L"Mailbox", L"Plain", L"Recycled", L"Thick", L"Thin", L"Transparency",
    L"Label", L"Envelope", L"Bond", L"Colored", L"Letterhead", L"Preprinted", L"None", L"Uniform", L"Free", L"Fit",
    L"Poster", L"Magazine", L"Left", L"Right", L"Top", L"Bottom", L"Number", L"Dashed", L"Normal", L"Bold", L"Italic",
    L"Sort", L"Stack", L"Rotate", L"Blank", L"Printed", L"Both", L"All", L"Text", L"Graphics", L"Photo", L"Inch",
    L"User", L"Standard", L"High", L"Low", L"Download", L"Bitmap", L"Security", L"Proof", L"Stored", L"Hold", L"Save",
    L"Fax", L"Email", L"Folder", L"Black", L"Red", L"Green", L"Blue", L"Pattern", L"Center", L"Preset", L"Frame",
    L"Circle", L"Cyan", L"Fine", L"Smooth", L"Outline", L"Magenta", L"Yellow", L"Presentation", L"Overlay",
    L"Remote", L"Auto", L"Automatic", L"Manual", L"Punch", L"Staple", L"Fold", L"Booklet", L"Collate", L"Image",
    L"Default", L"Middle", L"Tray", L"Bypass", L"Gloss", L"Glossy", L"Heavy", L"Cover", L"Stapler", L"Add",
    L"Delete", L"Density", L"Change", L"Browse", L"Details", L"Table", L"Units", L"Version", L"Service",
    L"Printer", L"Substitution"};

// The ends of the model's option keywords (after the item's name), as the model file has them.
static const std::set<std::wstring> &KeywordEnds()
{
    static std::set<std::wstring> ends;
    if (!ends.empty())
        return ends;
    std::ifstream file(WalkNarrow(NovxSourcePath(L"common/data/NQ48C170.dat")), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::regex keyword("\\b[A-Z][A-Z0-9]*_([A-Z0-9_]+)\\b");
    for (auto m = std::sregex_iterator(text.begin(), text.end(), keyword); m != std::sregex_iterator(); ++m) {
        std::string end = (*m)[1].str();
        ends.insert(std::wstring(end.begin(), end.end()));
        size_t last = end.rfind('_');
        if (last != std::string::npos)
            ends.insert(std::wstring(end.begin() + last + 1, end.end()));
    }
    ends.insert(L"?"); // never empty, even without the file
    return ends;
}

// Why a text is an internal key, or null. Entries of lists (option values) are also checked
// for words spelt from the model's keywords; captions are the templates' own texts.
static const char *InternalKey(const std::wstring &text, bool entry)
{
    static const std::wregex capitals(L"^[A-Z][A-Z0-9]*(_[A-Z0-9]+)+$");
    // An INI key: one word with a capital inside it after small letters, maybe a number after.
    static const std::wregex iniKey(L"^[A-Z][a-z]+([A-Z][a-z]*)+[0-9]*$|^[A-Z][a-z]+[A-Z]*[0-9]+$");
    if (std::regex_match(text, capitals))
        return "capitals with underscores";
    if (std::regex_match(text, iniKey))
        return "an INI key";
    if (!entry || text.size() < 2 || text.find_first_of(L" -()/0123456789.,:") != std::wstring::npos)
        return nullptr;
    std::wstring upper = text;
    for (auto &c : upper)
        c = (wchar_t)towupper(c);
    bool spelt = text[0] == upper[0] && text.substr(1) == [&] {
        std::wstring lower = upper.substr(1);
        for (auto &c : lower)
            c = (wchar_t)towlower(c);
        return lower;
    }();
    if (!spelt)
        return nullptr;
    if (!KeywordEnds().count(upper))
        return nullptr;
    for (const wchar_t *word : kKeywordWords)
        if (text == word)
            return nullptr;
    return "a model option keyword";
}

// ---- measuring ----------------------------------------------------------------------------------

struct Measure {
    HDC dc;
    HGDIOBJ old;
    explicit Measure(HWND control)
    {
        dc = CreateCompatibleDC(nullptr);
        HFONT font = (HFONT)SendMessageW(control, WM_GETFONT, 0, 0);
        old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    }
    ~Measure()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    SIZE Line(const std::wstring &text, bool prefix) const
    {
        RECT r = {0, 0, 0, 0};
        DrawTextW(dc, text.c_str(), (int)text.size(), &r, DT_CALCRECT | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
        return {r.right, r.bottom};
    }
    // The text wrapped at the width: its size (a word longer than the width sticks out).
    SIZE Wrapped(const std::wstring &text, int width, bool prefix) const
    {
        RECT r = {0, 0, width, 0};
        DrawTextW(dc, text.c_str(), (int)text.size(), &r, DT_CALCRECT | DT_WORDBREAK | (prefix ? 0 : DT_NOPREFIX));
        return {r.right, r.bottom};
    }
    int Height() const
    {
        TEXTMETRICW tm;
        GetTextMetricsW(dc, &tm);
        return tm.tmHeight;
    }
};

static void Find(WalkRun *run, WalkCheck check, int page, int control, const std::wstring &text)
{
    run->findings.push_back({check, page, control, WalkNarrow(text)});
}

static std::vector<std::wstring> Entries(HWND control, bool combo)
{
    std::vector<std::wstring> out;
    LRESULT count = SendMessageW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    DWORD style = GetWindowLongW(control, GWL_STYLE);
    bool drawn = combo ? (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) && !(style & CBS_HASSTRINGS)
                       : (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS);
    for (LRESULT i = 0; !drawn && i < count && i < 400; i++) {
        LRESULT n = SendMessageW(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, (WPARAM)i, 0);
        if (n < 0 || n > 2000)
            continue;
        std::wstring text(n + 1, 0);
        SendMessageW(control, combo ? CB_GETLBTEXT : LB_GETTEXT, (WPARAM)i, (LPARAM)&text[0]);
        text.resize(wcslen(text.c_str()));
        out.push_back(text);
    }
    return out;
}

enum Kind { K_OTHER, K_LABEL, K_GROUP, K_PUSH, K_CHECK, K_RADIO, K_COMBO, K_LIST, K_EDIT };

static Kind KindOf(HWND c)
{
    std::wstring cls = ClassOf(c);
    DWORD style = GetWindowLongW(c, GWL_STYLE);
    if (!_wcsicmp(cls.c_str(), L"Button")) {
        switch (style & BS_TYPEMASK) {
        case BS_GROUPBOX: return K_GROUP;
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: return K_CHECK;
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return K_RADIO;
        default: return K_PUSH;
        }
    }
    if (!_wcsicmp(cls.c_str(), L"Static")) {
        DWORD type = style & SS_TYPEMASK;
        return type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP ? K_LABEL : K_OTHER;
    }
    if (!_wcsicmp(cls.c_str(), L"ComboBox"))
        return K_COMBO;
    if (!_wcsicmp(cls.c_str(), L"ListBox"))
        return K_LIST;
    if (!_wcsicmp(cls.c_str(), L"Edit"))
        return K_EDIT;
    return K_OTHER;
}

// Room a check box or radio button takes beside its text: the box and the gap after it.
static int BoxRoom()
{
    return GetSystemMetrics(SM_CXMENUCHECK) + 4;
}

static void CheckTexts(WalkRun *run, HWND c, int page, Kind kind)
{
    int id = GetDlgCtrlID(c);
    RECT r;
    GetClientRect(c, &r);
    int w = r.right, h = r.bottom;
    DWORD style = GetWindowLongW(c, GWL_STYLE);
    Measure m(c);
    std::wstring text = TextOf(c);
    const char *key = text.empty() ? nullptr : InternalKey(text, false);
    if (key)
        Find(run, WALK_INTERNAL_KEY, page, id, text + L" (" + std::wstring(key, key + strlen(key)) + L")");
    if (kind == K_LABEL && !text.empty()) {
        DWORD type = style & SS_TYPEMASK;
        bool prefix = !(style & SS_NOPREFIX);
        SIZE s = type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP ? m.Line(text, prefix) : m.Wrapped(text, w, prefix);
        if (s.cx > w || s.cy > h)
            Find(run, WALK_TEXT_WIDE, page, id, text);
        else if (h < m.Height())
            Find(run, WALK_TOO_LOW, page, id, text);
    } else if (kind == K_GROUP && !text.empty()) {
        if (m.Line(text, true).cx + 12 > w)
            Find(run, WALK_TEXT_WIDE, page, id, text);
    } else if (kind == K_PUSH || kind == K_CHECK || kind == K_RADIO) {
        bool picture = (style & (BS_BITMAP | BS_ICON)) || SendMessageW(c, BM_GETIMAGE, IMAGE_BITMAP, 0) ||
                       SendMessageW(c, BM_GETIMAGE, IMAGE_ICON, 0);
        if (text.empty() && !picture) {
            Find(run, WALK_NO_CAPTION, page, id, L"");
            return;
        }
        int room = kind == K_PUSH ? w - 6 : w - BoxRoom();
        SIZE s = (style & BS_MULTILINE) ? m.Wrapped(text, room, true) : m.Line(text, true);
        if (s.cx > room || s.cy > h)
            Find(run, WALK_TEXT_WIDE, page, id, text);
        else if (h < m.Height())
            Find(run, WALK_TOO_LOW, page, id, text);
    } else if (kind == K_EDIT) {
        if (h < m.Height())
            Find(run, WALK_TOO_LOW, page, id, text);
    } else if (kind == K_COMBO || kind == K_LIST) {
        bool combo = kind == K_COMBO;
        std::vector<std::wstring> entries = Entries(c, combo);
        const ControlDescriptor *row = RowOf(page, id);
        LRESULT count = SendMessageW(c, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        bool bound = row ? row->keywordId != 0 : combo && (style & 3) == CBS_DROPDOWNLIST;
        if (bound && count <= 0 && IsWindowEnabled(c))
            Find(run, WALK_EMPTY_LIST, page, id, L"");
        // The closed combo shows an entry beside its arrow; a list beside its scroll bar.
        int room = w - (combo || (style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0) - 4;
        for (const std::wstring &entry : entries) {
            const char *why = InternalKey(entry, true);
            if (why) {
                Find(run, WALK_INTERNAL_KEY, page, id, entry + L" (" + std::wstring(why, why + strlen(why)) + L")");
                break;
            }
        }
        for (const std::wstring &entry : entries)
            if (m.Line(entry, false).cx > room) {
                Find(run, WALK_TEXT_WIDE, page, id, entry);
                break;
            }
        // The same text twice in one list, where each entry is a choice of its own.
        std::set<std::wstring> seen;
        for (const std::wstring &entry : entries)
            if (!entry.empty() && !seen.insert(entry).second) {
                Find(run, WALK_INTERNAL_KEY, page, id, entry + L" (listed twice)");
                break;
            }
    }
}

struct Placed {
    HWND window;
    RECT rect; // in the page's client coordinates
    Kind kind;
};

static bool Inside(const RECT &inner, const RECT &outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

static void CheckOverlaps(WalkRun *run, HWND window, int page, const std::vector<Placed> &placed)
{
    std::set<std::pair<int, int>> told;
    for (size_t i = 0; i < placed.size(); i++)
        for (size_t j = i + 1; j < placed.size(); j++) {
            const Placed &a = placed[i], &b = placed[j];
            RECT both;
            if (!IntersectRect(&both, &a.rect, &b.rect))
                continue;
            if (a.kind == K_GROUP && Inside(b.rect, a.rect))
                continue;
            if (b.kind == K_GROUP && Inside(a.rect, b.rect))
                continue;
            // A spin control beside the edit it steps.
            std::wstring ca = ClassOf(a.window), cb = ClassOf(b.window);
            if (ca == L"msctls_updown32" || cb == L"msctls_updown32")
                continue;
            int ia = GetDlgCtrlID(a.window), ib = GetDlgCtrlID(b.window);
            if (!told.insert({std::min(ia, ib), std::max(ia, ib)}).second)
                continue;
            Find(run, WALK_OVERLAP, page, ia, L"with control " + std::to_wstring(ib) + L" \"" + TextOf(b.window) + L"\"");
        }
    (void)window;
}

// Pixels of a group box's edge: its etched frame is drawn inside its rectangle.
static const int kGroupEdge = 2;

// A control whose top left corner lies inside a group box belongs to it: it must end inside the
// box's frame too (a row of pictures or buttons running onto or past the box's edge).
static void CheckGroups(WalkRun *run, int page, const std::vector<Placed> &placed)
{
    for (const Placed &group : placed) {
        if (group.kind != K_GROUP)
            continue;
        RECT frame = group.rect;
        InflateRect(&frame, -kGroupEdge, -kGroupEdge);
        for (const Placed &c : placed) {
            if (&c == &group || c.rect.right <= c.rect.left || c.rect.bottom <= c.rect.top)
                continue;
            POINT corner = {c.rect.left, c.rect.top};
            if (!PtInRect(&group.rect, corner) || Inside(c.rect, frame))
                continue;
            Find(run, WALK_OUTSIDE_GROUP, page, GetDlgCtrlID(c.window),
                 L"runs out of group " + std::to_wstring(GetDlgCtrlID(group.window)) + L" \"" + TextOf(group.window) +
                     L"\"");
        }
    }
}

// A label the page table gives the control it heads (its related ID) is shown only with that
// control: a caption over nothing is a finding.
static void CheckHeadings(WalkRun *run, HWND window, int page, const std::vector<HWND> &children)
{
    for (HWND c : children) {
        if (!IsWindowVisible(c) || KindOf(c) != K_LABEL)
            continue;
        const ControlDescriptor *row = RowOf(page, GetDlgCtrlID(c));
        if (!row || row->controlType != 1 || row->relatedId <= 0)
            continue;
        HWND head = GetDlgItem(window, row->relatedId);
        if (head && !(GetWindowLongW(head, GWL_STYLE) & WS_VISIBLE))
            Find(run, WALK_LABEL_ALONE, page, GetDlgCtrlID(c),
                 TextOf(c) + L" over hidden control " + std::to_wstring(row->relatedId));
    }
}

static void CheckRadios(WalkRun *run, int page, const std::vector<HWND> &children)
{
    std::vector<HWND> group;
    auto close = [&] {
        bool visible = false, checked = false;
        for (HWND r : group) {
            visible |= IsWindowVisible(r) != 0;
            checked |= SendMessageW(r, BM_GETCHECK, 0, 0) == BST_CHECKED;
        }
        if (visible && !checked)
            Find(run, WALK_RADIO_UNSET, page, GetDlgCtrlID(group[0]), TextOf(group[0]));
        group.clear();
    };
    for (HWND c : children) {
        bool radio = KindOf(c) == K_RADIO;
        bool starts = (GetWindowLongW(c, GWL_STYLE) & WS_GROUP) != 0;
        if (!group.empty() && (!radio || starts))
            close();
        if (radio)
            group.push_back(c);
    }
    if (!group.empty())
        close();
}

// ---- what the window shows -----------------------------------------------------------------------

// The pixels the screen shows in a window's client area.
struct Shown {
    int width = 0, height = 0;
    POINT origin = {};          // the client area's top left on the screen
    std::vector<uint32_t> rgb;  // 0x00RRGGBB, row by row from the top
    explicit Shown(HWND window)
    {
        RECT r;
        if (!GetClientRect(window, &r) || r.right <= 0 || r.bottom <= 0)
            return;
        ClientToScreen(window, &origin);
        width = r.right;
        height = r.bottom;
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        uint32_t *bits = nullptr;
        HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, (void **)&bits, nullptr, 0);
        HGDIOBJ old = SelectObject(mem, dib);
        BitBlt(mem, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        GdiFlush();
        if (bits)
            rgb.assign(bits, bits + (size_t)width * height);
        for (uint32_t &p : rgb)
            p &= 0xFFFFFF;
        SelectObject(mem, old);
        DeleteObject(dib);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
    }
    uint32_t At(int x, int y) const { return rgb.empty() ? 0 : rgb[(size_t)y * width + x]; }
};

// The pictures' transparent colour, as the screen shows it (0x00RRGGBB).
static const uint32_t kKeyColour = 0xCC0033;

// A control showing the transparent colour of the pictures: a picture drawn without it.
static void CheckKeyColour(WalkRun *run, int page, HWND c, const Shown &shown)
{
    RECT r;
    GetClientRect(c, &r);
    MapWindowPoints(c, nullptr, (POINT *)&r, 2);
    OffsetRect(&r, -shown.origin.x, -shown.origin.y);
    int pixels = 0;
    for (int y = std::max(0, (int)r.top); y < std::min(shown.height, (int)r.bottom); y++)
        for (int x = std::max(0, (int)r.left); x < std::min(shown.width, (int)r.right); x++)
            pixels += shown.At(x, y) == kKeyColour;
    if (pixels)
        Find(run, WALK_KEY_COLOUR, page, GetDlgCtrlID(c),
             std::to_wstring(pixels) + L" pixels of the transparent colour");
}

// The column captions of a report list, each in its header's font with the header's margins.
static void CheckListHeader(WalkRun *run, int page, HWND c)
{
    if ((GetWindowLongW(c, GWL_STYLE) & LVS_TYPEMASK) != LVS_REPORT)
        return;
    HWND header = (HWND)SendMessageW(c, LVM_GETHEADER, 0, 0);
    if (!header || !IsWindowVisible(header))
        return;
    Measure m(header);
    // The header draws a caption between margins of three edges on each side.
    int margins = 6 * GetSystemMetrics(SM_CXEDGE);
    int count = (int)SendMessageW(header, HDM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < count; i++) {
        wchar_t text[256] = {};
        HDITEMW item = {};
        item.mask = HDI_TEXT | HDI_WIDTH;
        item.pszText = text;
        item.cchTextMax = 256;
        if (!SendMessageW(header, HDM_GETITEMW, (WPARAM)i, (LPARAM)&item) || !text[0])
            continue;
        if (m.Line(text, false).cx + margins > item.cxy) {
            Find(run, WALK_TEXT_WIDE, page, GetDlgCtrlID(c), text);
            return;
        }
    }
}

// The rows of a list the page draws itself, as the screen shows them: a row whose drawing is a
// check mark alone (a square of one frame colour, as high as the row at most) has no caption; a
// row drawn up to its right end has its caption cut. The outermost columns and lines of a row
// are left out: the focus rectangle runs there.
static void CheckDrawnRows(WalkRun *run, int page, HWND c)
{
    DWORD style = GetWindowLongW(c, GWL_STYLE);
    if (!(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
        return;
    Shown shown(c);
    int count = (int)SendMessageW(c, LB_GETCOUNT, 0, 0);
    for (int i = (int)SendMessageW(c, LB_GETTOPINDEX, 0, 0); i >= 0 && i < count && !shown.rgb.empty(); i++) {
        RECT r;
        if (SendMessageW(c, LB_GETITEMRECT, (WPARAM)i, (LPARAM)&r) == LB_ERR || r.top >= shown.height)
            break;
        r.right = std::min((int)r.right, shown.width);
        r.bottom = std::min((int)r.bottom, shown.height);
        int side = r.bottom - r.top;
        if (side < 6 || r.right - r.left < 3 * side)
            continue;
        // The row's own colour: the one most of its pixels have.
        std::map<uint32_t, int> colours;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++)
                colours[shown.At(x, y)]++;
        uint32_t back = std::max_element(colours.begin(), colours.end(), [](auto &a, auto &b) {
                            return a.second < b.second;
                        })->first;
        // What is drawn in a colour of its own, in the whole row and inside its outermost ring.
        RECT drawn = {r.right, r.bottom, -1, -1}, inner = drawn;
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++) {
                if (shown.At(x, y) == back)
                    continue;
                drawn = {std::min((int)drawn.left, x), std::min((int)drawn.top, y), std::max((int)drawn.right, x + 1),
                         std::max((int)drawn.bottom, y + 1)};
                if (y > r.top && y < r.bottom - 1 && x > r.left && x < r.right - 1)
                    inner.right = std::max((int)inner.right, x + 1);
            }
        if (drawn.right < 0)
            continue; // an empty row
        int w = drawn.right - drawn.left, h = drawn.bottom - drawn.top;
        bool frame = w >= 7 && w <= side && std::abs(w - h) <= 1;
        uint32_t edge = shown.At(drawn.left, drawn.top);
        for (int k = 0; frame && k < w; k++)
            frame = shown.At(drawn.left + k, drawn.top) == edge && shown.At(drawn.left + k, drawn.bottom - 1) == edge;
        for (int k = 0; frame && k < h; k++)
            frame = shown.At(drawn.left, drawn.top + k) == edge && shown.At(drawn.right - 1, drawn.top + k) == edge;
        if (frame) {
            Find(run, WALK_NO_CAPTION, page, GetDlgCtrlID(c), L"row " + std::to_wstring(i) + L" shows its mark alone");
            return;
        }
        if (inner.right >= r.right - 2) {
            Find(run, WALK_TEXT_WIDE, page, GetDlgCtrlID(c), L"row " + std::to_wstring(i) + L" is cut at its end");
            return;
        }
    }
}

// A page of a property sheet closes with the sheet's buttons: an OK or Cancel of its own there
// would close nothing, or the page alone.
static bool IsSheetPage(HWND window)
{
    HWND parent = GetParent(window);
    return parent && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) && WalkTabCount(parent) > 0;
}

void WalkCheckWindow(WalkRun *run, HWND window, int page)
{
    Shown shown(window);
    bool sheetPage = IsSheetPage(window);
    std::vector<HWND> children = Children(window);
    std::vector<Placed> placed;
    for (HWND c : children) {
        if (!IsWindowVisible(c))
            continue;
        Kind kind = KindOf(c);
        // Pages of a sheet are checked as pages of their own.
        if (ClassOf(c) == L"#32770")
            continue;
        CheckTexts(run, c, page, kind);
        // Group boxes and tabs lie under the controls they hold: a picture's pixels are its own.
        if (kind != K_GROUP && ClassOf(c) != L"SysTabControl32")
            CheckKeyColour(run, page, c, shown);
        if (ClassOf(c) == L"SysListView32")
            CheckListHeader(run, page, c);
        if (kind == K_LIST)
            CheckDrawnRows(run, page, c);
        int id = GetDlgCtrlID(c);
        if (sheetPage && kind == K_PUSH && (id == IDOK || id == IDCANCEL))
            Find(run, WALK_OWN_BUTTON, page, id, TextOf(c));
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, window, (POINT *)&r, 2);
        placed.push_back({c, r, kind});
        if (kind != K_OTHER && kind != K_GROUP && kind != K_LIST && kind != K_COMBO && r.bottom - r.top < 3)
            Find(run, WALK_TOO_LOW, page, GetDlgCtrlID(c), TextOf(c));
    }
    CheckOverlaps(run, window, page, placed);
    CheckGroups(run, page, placed);
    CheckHeadings(run, window, page, children);
    CheckRadios(run, page, children);
}
