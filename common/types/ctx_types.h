// The types of the per-printer driver context and its template: every layer reads them, the
// functions that open, cache and release a context are in ctx.h.
#pragma once
#include <windows.h>
#include <winspool.h>
#include <stdint.h>
#include "itm_types.h"
#include "dlg_types.h"
#include "jc_types.h"
#include "plg_types.h"

struct SettingsBlock;
struct CompiledModel;
struct UcfModuleTable;

// ---- model profile -------------------------------------------------------

struct ModelListEntry {
    const wchar_t *displayName;
    int16_t field1, field2, field3;
    uint32_t flags;
};

struct ModelList {
    uint16_t count;
    const ModelListEntry *rows;
};

#define MI_SLOT_COUNT 65
// Slots that readers address by name.
enum ModelInfoSlot {
    MI_SPEC_VERSION = 0, MI_DRIVER_VERSION = 1, MI_PRINTER_INI = 2, MI_SPOOL_PLUGIN = 3,
    MI_DEFAULT_FIELDS = 4, MI_MAX_COPIES = 5, MI_LANDSCAPE = 8, MI_RESOLUTION = 9,
    MI_MODEL_ID = 33, MI_PRIVATE_VERSION = 35, MI_MACHINE_ID = 36, MI_DRIVER_TYPE = 37,
    MI_HEADER_STR1 = 47, MI_HEADER_STR2 = 48, MI_FALLBACK_DRIVER = 49, MI_DRIVER_INI = 51,
    MI_API_DLL = 53, MI_MODELDATA_DLL = 55, MI_MODEL_VERSION = 57, MI_SETTINGS_VERSION = 58,
    MI_MIN_WIDTH = 59, MI_MAX_WIDTH = 60, MI_MIN_LENGTH = 61, MI_MAX_LENGTH = 62,
    MI_INSTALL_INI = 63, MI_MODEL_LIST = 64
};

// 65 slots, each a pointer or a 64-bit integer.
struct ModelInfo {
    intptr_t slot[MI_SLOT_COUNT];
};

// ---- context kinds, open flags, release modes -----------------------------

enum ContextKind : uint32_t {
    CTX_KIND_GENERAL = 0x80000000u,
    CTX_KIND_DOCUMENT = 0x2000000u,
    CTX_KIND_DEVCAPS = 0x1000000u,
    CTX_KIND_PDEV = 0x10000u,
    CTX_KIND_PDEV_STORED = 0x20000000u,
    CTX_KIND_EXCLUSIVE = 0x100000u,
    CTX_KIND_API = 0x200000u,
    CTX_KIND_SETUP_BIT = 0x40000u
};

#define CTX_OPEN_MODE_MASK     0x00FFu
#define CTX_OPEN_NO_MUTEX      0x0100u
#define CTX_OPEN_NO_ADMIN_TEST 0x0200u
#define CTX_OPEN_DEVICE_ITEMS  0x0400u
#define CTX_OPEN_ALLOW_CACHED  0x0800u
#define CTX_OPEN_ANY_HANDLE    0x1000u
#define CTX_OPEN_LIGHT_MODE    4        // modes from here on carry no model and no settings

#define CTX_RELEASE_CACHE        0
#define CTX_RELEASE_KEEP_FONTS   1
#define CTX_RELEASE_DEVCAPS      4
#define CTX_RELEASE_DESTROY      5

#define CTX_CACHE_SLOTS      2
#define CTX_CACHE_LIFETIME   500       // milliseconds

// Identity of the caller a context was built for (user SID bytes).
#define CTX_CALLER_ID_MAX 68
struct CallerIdentity {
    uint32_t length;
    BYTE sid[CTX_CALLER_ID_MAX];
};

// ---- work area -----------------------------------------------------------

// One user paper size: ten of the user's own, the custom size and the second custom size.
#define CTX_FREE_SIZE_SLOTS 12
#define CTX_FREE_SIZE_NAME 64
struct UserPaperSlot {
    char listName[CTX_FREE_SIZE_NAME];
    char decoratedName[CTX_FREE_SIZE_NAME];
    char userName[CTX_FREE_SIZE_NAME];
    int32_t width;             // 1/1200 inch
    int32_t length;
    int16_t tray;              // raw values of the tray and orientation items
    int16_t orientation;
};

#define CTX_PATH_CHARS 261
#define CTX_TEXT_CHARS 1025
#define CTX_COND_SLOTS 115

// Colour items saved before the adjusted object changes: flag bits 0-3 for items 133 and
// 961-963, then their saved raw values.
struct UcfCmmAdjustRecord {
    uint8_t flags;
    uint8_t saved[4];
};
// The output-paper items an automatic output-paper adjustment of a job changed, kept so the
// device-mode block of a preview job can show them as the user chose them.
struct OutputPaperSet {
    int32_t inUse;
    uint64_t outPaperSize, selectScale, scaleType;
};
#define CTX_OUTPUT_PAPER_SETS 2
// The paper of a device mode (its paper bits, number and size) as it was at some point, to tell
// whether the paper changed since (geo.h).
struct PaperState {
    int32_t noted;
    uint32_t fields;
    int16_t size, length, width;
};

struct WorkArea {
    wchar_t printerIniPath[260];
    SettingsBlock *undo[3];
    int32_t mayEdit;
    uint32_t requestFMode;
    void *sheetCallback;
    HANDLE sheetHandle;
    uint16_t ruleStackIndex;
    void *ruleStack;
    int32_t applied;
    int32_t settingsChanged;
    uint16_t openMode;
    uint16_t dialogState;
    wchar_t langSection[32];
    wchar_t driverName[32];
    wchar_t modelName[33];
    wchar_t scratch[CTX_TEXT_CHARS];
    wchar_t printerName[CTX_PATH_CHARS];
    wchar_t savedPrinterName[CTX_PATH_CHARS];
    DEVMODEW *requestIn;
    DEVMODEW *requestOut;
    int32_t undoCounter[4];
    int32_t savedFontCount;
    uint32_t savedFontTable;   // reference of the substitution table kept for undo (hook.h)
    wchar_t driverIniPath[CTX_PATH_CHARS];
    wchar_t driverDir[CTX_PATH_CHARS];
    wchar_t systemIniPath[CTX_PATH_CHARS];
    wchar_t installIniPath[CTX_PATH_CHARS];
    int32_t sheetResultReported;
    int32_t sheetSaveFailed;   // a save of the running sheet was refused: 1, 2 once the user was told
    uint16_t sheetKind;
    HBRUSH greyBrush;          // controls' face colour and white, made at page initialisation
    HBRUSH whiteBrush;         // (the destructor deletes them)
    SettingsBlock *cancelSnapshot;
    SettingsBlock *savedSettings;
    void *chapterRows;
    int32_t chapterCount;      // rows the chapter table was allocated with
    int32_t useInstallMutex;
    int32_t adminTest;
    uint32_t kind;
    UcfModuleTable *modules;
    uint16_t captionOverride;
    SettingsBlock *lockDefaults;
    // Preset cache: the preset values of each of the 16 presets once loaded (null until then).
    void *presetCache[16];
    uint32_t modelFlags;
    int32_t remote;            // 0 unknown, 1 remote, 2 local
    int32_t attributesKnown;
    uint32_t attributes;
    CallerIdentity caller;     // who opened it: a cached context goes back only to the same user
    // Item access: the change-flag word, one per undo snapshot, the optional cache of logical
    // values (one per item record; never created by the driver) and the settings-file status.
    // The dirty word is settingsChanged above.
    uint32_t changeFlags;
    uint32_t snapshotChangeFlags[3];
    uint64_t *valueCache;
    int32_t settingsStatus;
    JobControlModule jobControl; // the job-control module bound for this context
    // The flag word of the running (or last) device-mode merge and the user paper sizes.
    uint32_t mergeFlags;
    UserPaperSlot freeSizes[CTX_FREE_SIZE_SLOTS];
    int32_t freeSizeSlot;      // the user paper slot the custom-size dialog edits
    PaperState sheetPaper;     // the document sheet's paper as it opened or was last applied
    // Records of the items the computed conditions read, found on first use (cond_cache.cpp).
    ItemRecord *condRecords[CTX_COND_SLOTS];
    // The external driver API's record of the handle that owns this context (null otherwise)
    // and the flag the engine build raises once it has read the stored items.
    struct ApiArea *apiArea;
    int32_t storedItemsLoaded;
    // Set-up: the first-run values (first-run INI or locale) and what the installer keys did.
    uint8_t firstRunUserCodeUse;
    uint8_t firstRunUserCodeFixed;
    wchar_t firstRunUserCode[9];
    uint16_t firstRunLanguage;
    uint16_t firstRunPaper;
    uint16_t firstRunUnit;
    uint16_t countryGroup;
    int32_t userCodeApplied;   // "SetUserCode" set or cleared the code: a restore file's stays out
    int32_t userCodeInstalled;
    uint8_t authInstallBits;   // 0x01 mode, 0x02 secure mode, 0x04 key, 0x08 key empty, 0x10 user, 0x20 user empty
    // Feature modules: wdmChapterNum before the last delete or clear of chapter rows (put back
    // when the dialog is cancelled), and the colour items saved before an adjustment.
    int32_t chapterNumSaved;
    int32_t chapterItemsLoaded; // the chapter items and rows were read once for this context
    UcfCmmAdjustRecord cmmAdjust;
    // Job-type module: the real driver version while a version dialog shows a substitute.
    char savedDriverVersion[10];
    // Presets module: the device items saved before the installation defaults were restored
    // ((record position, logical value) pairs ended by (0, 0); null when none).
    int32_t *savedDeviceItems;
    wchar_t pickedPath[1025];  // the path or paths the last settings-file dialog picked
    // Sets A and B of the graphics DLL's automatic output-paper adjustments.
    OutputPaperSet outputPaperSets[CTX_OUTPUT_PAPER_SETS];
    // The tint-block plug-in of a printer-properties sheet.
    TintBlockPluginState tintBlock;
    // Dialog framework (interface build only): the controls' cursors and picture background,
    // the re-entry guards of page refresh, apply and linked dialogs, and the page procedure's
    // state. The settings-dirty word that refresh consumes is settingsChanged above.
    HCURSOR hoverCursor;
    HCURSOR pressedCursor;
    HCURSOR savedCursor;
    COLORREF pictureBackColour;
    int32_t controlsSetUp;     // the first page set the context up with a compiled model
    int32_t refreshBusy;       // a page refresh is running: a nested one returns at once
    int32_t layoutPending;     // a page waits for its first layout: refresh does nothing
    int32_t dialogAccepted;    // result of the last closing step: 1 accepted, 0 cancelled
    int32_t applyInProgress;   // PSN_APPLY runs: conflict checks work on a copy of the option states
    int32_t linkedDialogOpen;  // a node's actions opened a dialog (linkedDialogNode): its own
    const ItemNode *linkedDialogNode; // value actions do not run again until it closes
    int32_t lockSettingsChanged;
    int32_t fileDialogAction;  // 5001-5003 when an extra button ended a file dialog
    int32_t presetRefreshDialog; // the one-time preset refresh shows OptionConfigDialog (no Cancel)
    uint16_t sheetOwnerPageId; // the page whose PSN_APPLY applies the sheet
    uint16_t lastCommandId;    // low word of the last WM_COMMAND of a page
    // The numeric edit the user is typing into and its item's value before the first typed
    // change: a typed text the item cannot take gives that value back.
    const ControlDescriptor *typedNumberControl;
    int32_t typedNumberBefore;
    // Drawing of the controls and pictures (with the cursors and pictureBackColour above):
    // paintDc, when set, is the DC the drawing routines draw into; the off-screen fields compose
    // a control's layered pictures; colourParams adjust the colours of pictures (50 = unchanged).
    HDC paintDc;
    // The control whose own WM_PAINT the feature modules are being offered (the framework's
    // update of a control reaches them as WM_PAINT too, without this).
    const ControlDescriptor *ownPaintControl;
    int32_t offscreenActive;
    int32_t offscreenScaled;
    HDC offscreenDc;
    HBITMAP offscreenOldBitmap;
    HBITMAP previewBitmap;
    int32_t offscreenWidth;
    int32_t offscreenHeight;
    int32_t colourParams[6];
    int32_t paletteDrawPending;
    // The hover tooltip: its popup, its control, the show timer and the key (list row or hot
    // spot) it was made for, and the window whose rectangle the pointer must stay in.
    HWND tipWindow;
    uint16_t tipOwnerId;
    UINT_PTR tipTimer;
    int32_t tipKey;
    HWND tipOwnerWindow;
};

// The external driver API's per-handle record (owned by the handle; the work area points at it).
struct ApiArea {
    struct StatusLockEntry *locks;     // 8 entries per status ID, for every status ID of the table
    SettingsBlock *savedSettings;      // quality data: a copy of the whole settings block
    int32_t lastError;
    int32_t chapterRow;                // the row a pending chapter delete addresses
    uint32_t lockCount;                // entries of the lock array
    uint32_t chapterRows;              // rows of the work area's chapter table as allocated
    uint8_t capabilityBits[64];        // this handle's supported capability and status IDs
    uint8_t statusBits[64];
    uint8_t loadShareAvailable[6];     // per row of the load-share table
};

// ---- the context ---------------------------------------------------------

struct NameTable {
    uint32_t count;
    const void *rows;
};

struct DriverContext {
    HANDLE printer;
    HANDLE queryHandle;
    int16_t currentPageId;
    ItemTable *items;
    PageTable *pages;
    const NameTable *keyNames;
    const NameTable *valueNames;
    const NameTable *resourceNames;
    const NameTable *messages;
    ModelInfo *model;
    SettingsBlock *settings;
    CompiledModel *compiled;
    WorkArea *work;
    HMODULE languageDll;
    HMODULE commonDll;
};

// The constant template every context is cloned from, and the tables it points at.
struct ContextTemplate {
    const ItemTemplateTable *items;
    const PageTemplateTable *pages;
    const NameTable *keyNames;
    const NameTable *valueNames;
    const NameTable *resourceNames;
    const NameTable *messages;
    const ModelInfo *model;
};
