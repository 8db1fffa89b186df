// The tray model the computed conditions share: which paper each tray holds, in which
// orientation, and which trays take part in automatic selection.
#include "cond.h"

// How a tray code is judged.
enum CondTrayKind {
    TRAY_KIND_MAIN,       // trays 1 to 4: on some machines a custom size is held by a user slot
    TRAY_KIND_PLAIN,      // paper and orientation compared as they are
    TRAY_KIND_BYPASS,     // tray 4: the manual or the multi tray, by machine and options
    TRAY_KIND_PAPER_ONLY  // known only to CondGetTrayPaper
};

struct SourceTrayEntry {
    uint16_t tray;
    uint8_t row;          // CondTrayRow of its paper, orientation and lock getters
    uint8_t kind;
};

static const SourceTrayEntry kSourceTrays[] = {
    {COND_TRAY_1, COND_TRAY_ROW_1, TRAY_KIND_MAIN},
    {COND_TRAY_2, COND_TRAY_ROW_2, TRAY_KIND_MAIN},
    {COND_TRAY_3, COND_TRAY_ROW_3, TRAY_KIND_MAIN},
    {COND_TRAY_4, COND_TRAY_ROW_4, TRAY_KIND_MAIN},
    {COND_TRAY_MASS5, COND_TRAY_ROW_261, TRAY_KIND_PLAIN},
    {262, COND_TRAY_ROW_262, TRAY_KIND_PLAIN},
    {263, COND_TRAY_ROW_263, TRAY_KIND_PLAIN},
    {COND_TRAY_LCT, COND_TRAY_ROW_LCT, TRAY_KIND_PLAIN},
    {COND_TRAY_MANUAL, COND_TRAY_ROW_MANUAL, TRAY_KIND_BYPASS},
    {COND_TRAY_COVER_FEEDER, COND_TRAY_ROW_EXT1, TRAY_KIND_PAPER_ONLY},
    {287, COND_TRAY_ROW_287, TRAY_KIND_PLAIN},
    {288, COND_TRAY_ROW_288, TRAY_KIND_PLAIN},
    {289, COND_TRAY_ROW_289, TRAY_KIND_PLAIN},
    {290, COND_TRAY_ROW_290, TRAY_KIND_PLAIN},
    {295, COND_TRAY_ROW_295, TRAY_KIND_PLAIN},
    {296, COND_TRAY_ROW_296, TRAY_KIND_PLAIN},
};

// Automatic selection walks these rows in order; the large-capacity, multi and manual rows only
// when installed.
static const uint8_t kAutoRowsHead[] = {
    COND_TRAY_ROW_1, COND_TRAY_ROW_2, COND_TRAY_ROW_3, COND_TRAY_ROW_4,
    COND_TRAY_ROW_261, COND_TRAY_ROW_262, COND_TRAY_ROW_263,
};
static const uint8_t kAutoRowsTail[] = {
    COND_TRAY_ROW_287, COND_TRAY_ROW_288, COND_TRAY_ROW_289, COND_TRAY_ROW_290,
    COND_TRAY_ROW_295, COND_TRAY_ROW_296,
};

// Machines whose tray 4 is always the manual tray.
static int CondHasFixedManualTray(uint32_t machine)
{
    return machine == 143 || machine == 147 || machine == 149 || machine == 164 || machine == 172;
}

static const SourceTrayEntry *CondFindTray(uint16_t tray)
{
    for (const SourceTrayEntry &e : kSourceTrays)
        if (e.tray == tray)
            return &e;
    return nullptr;
}

static uint16_t CondRowPaper(DriverContext *ctx, unsigned row)
{
    return (uint16_t)CondGetCachedRaw(ctx, CG_TRAY_PAPER + row);
}

static uint32_t CondRowOrient(DriverContext *ctx, unsigned row)
{
    return CondGetCachedRaw(ctx, CG_TRAY_ORIENT + row);
}

static uint32_t CondRowLocked(DriverContext *ctx, unsigned row)
{
    return row == COND_TRAY_ROW_EXT1 ? 0 : CondGetCachedRaw(ctx, CG_TRAY_LOCK + row);
}

// bit < 0 leaves the orientation out; slotRule lets a user slot in the tray hold a custom size.
static int CondRowHolds(DriverContext *ctx, unsigned row, uint16_t paper, int bit, int slotRule)
{
    if (bit >= 0 && CondRowOrient(ctx, row) != (uint32_t)bit)
        return 0;
    uint16_t loaded = CondRowPaper(ctx, row);
    if (slotRule && CondIsCustomPaperCode(ctx, paper))
        return CondIsUserPaperSlotCode(ctx, loaded);
    return loaded == paper;
}

// The rows automatic selection may use, in order; returns their number.
static unsigned CondAutoRows(DriverContext *ctx, uint8_t *rows)
{
    unsigned n = 0;
    for (uint8_t r : kAutoRowsHead)
        rows[n++] = r;
    if (CondGetCachedRaw(ctx, CG_SRC_LCT1) == 1)
        rows[n++] = COND_TRAY_ROW_LCT;
    if (CondGetCachedRaw(ctx, CG_SRC_MULTI) == 1)
        rows[n++] = COND_TRAY_ROW_MULTI;
    if (CondHasFixedManualTray(CondGetMachineId(ctx)) || CondGetCachedRaw(ctx, CG_SRC_MANUAL) == 1)
        rows[n++] = COND_TRAY_ROW_MANUAL;
    for (uint8_t r : kAutoRowsTail)
        rows[n++] = r;
    return n;
}

// The row tray 4 stands for, or -1 when neither bypass tray is installed.
static int CondBypassRow(DriverContext *ctx)
{
    if (CondHasFixedManualTray(CondGetMachineId(ctx)) || CondGetCachedRaw(ctx, CG_SRC_MANUAL) == 1)
        return COND_TRAY_ROW_MANUAL;
    if (CondGetCachedRaw(ctx, CG_SRC_MULTI) == 1)
        return COND_TRAY_ROW_MULTI;
    return -1;
}

// The common test of the tray rules; bit < 0 leaves the orientation out.
static int CondTrayMatch(DriverContext *ctx, uint16_t tray, uint16_t paper, int bit)
{
    uint32_t machine = CondGetMachineId(ctx);
    if (tray == COND_TRAY_AUTO) {
        uint8_t rows[COND_TRAY_ROWS];
        unsigned n = CondAutoRows(ctx, rows);
        for (unsigned i = 0; i < n; i++)
            if (CondRowLocked(ctx, rows[i]) == 0 && CondRowHolds(ctx, rows[i], paper, bit, 0))
                return 1;
        return 0;
    }
    const SourceTrayEntry *e = CondFindTray(tray);
    if (!e)
        return 0;
    switch (e->kind) {
    case TRAY_KIND_MAIN:
        return CondRowHolds(ctx, e->row, paper, bit, machine == 162 || machine == 165);
    case TRAY_KIND_PLAIN:
        return CondRowHolds(ctx, e->row, paper, bit, 0);
    case TRAY_KIND_BYPASS:
        if (CondHasFixedManualTray(machine))
            return CondRowHolds(ctx, COND_TRAY_ROW_MANUAL, paper, bit, 0);
        if (machine == 165)
            return CondRowHolds(ctx, COND_TRAY_ROW_MANUAL, paper, bit, 1);
        {
            int row = CondBypassRow(ctx);
            return row >= 0 && CondRowHolds(ctx, (unsigned)row, paper, bit, 0);
        }
    default:
        return 0;
    }
}

int CondIsCustomPaperCode(DriverContext *, uint16_t paper)
{
    return paper == COND_PAPER_CUSTOM ||
           (paper >= COND_PAPER_USER_FIRST && paper <= COND_PAPER_USER_LAST) ||
           paper == COND_PAPER_OUTPUT_CUSTOM || paper == COND_PAPER_USER_SLOT;
}

int CondIsUserPaperSlotCode(DriverContext *, uint16_t paper)
{
    return (paper >= COND_PAPER_USER_FIRST && paper <= COND_PAPER_USER_LAST) ||
           paper == COND_PAPER_USER_SLOT;
}

int CondMachineKeepsAutoSource(DriverContext *ctx)
{
    static const uint16_t kMachines[] = {142, 144, 146, 149, 150, 151, 158, 160, 162, 164,
                                         165, 166, 167, 170, 172, 174, 175, 179, 186};
    uint32_t machine = CondGetMachineId(ctx);
    for (uint16_t m : kMachines)
        if (m == machine)
            return 1;
    return (machine == 145 || machine == 148) && CondGetDriverType(ctx) == 1;
}

int CondTrayHoldsPaper(DriverContext *ctx, uint16_t tray, uint16_t paper, uint32_t bit)
{
    return CondTrayMatch(ctx, tray, paper, bit ? 1 : 0);
}

int CondSourceTrayHoldsPaper(DriverContext *ctx, uint16_t paper, uint32_t bit)
{
    return CondTrayHoldsPaper(ctx, (uint16_t)CondGetCachedRaw(ctx, CG_DEFAULT_SOURCE), paper, bit);
}

int CondMainTrayHoldsPaper(DriverContext *ctx, uint16_t paper, uint32_t bit)
{
    uint16_t tray = (uint16_t)CondGetCachedRaw(ctx, CG_DEFAULT_SOURCE);
    if (tray == COND_TRAY_AUTO && !CondMachineKeepsAutoSource(ctx))
        tray = COND_TRAY_1;
    return CondTrayHoldsPaper(ctx, tray, paper, bit);
}

uint32_t CondGetTrayPaperFlags(DriverContext *ctx, uint16_t paper)
{
    uint16_t tray = (uint16_t)CondGetCachedRaw(ctx, CG_DEFAULT_SOURCE);
    if (tray == COND_TRAY_AUTO) {
        uint8_t rows[COND_TRAY_ROWS];
        unsigned n = CondAutoRows(ctx, rows);
        uint32_t flags = 0;
        for (unsigned i = 0; i < n; i++)
            if (CondRowLocked(ctx, rows[i]) == 0 && CondRowHolds(ctx, rows[i], paper, -1, 0))
                flags |= CondRowOrient(ctx, rows[i]) == 1 ? 2u : 1u;
        return flags;
    }
    return (CondTrayMatch(ctx, tray, paper, 0) ? 1u : 0u) |
           (CondTrayMatch(ctx, tray, paper, 1) ? 2u : 0u);
}

int CondTrayHasPaperSize(DriverContext *ctx, uint16_t tray, uint16_t paper)
{
    return CondTrayMatch(ctx, tray, paper, -1);
}

int CondGetTrayPaper(DriverContext *ctx, uint16_t tray, int32_t *paper, int32_t *bit)
{
    // Callers get defined outputs for every tray: -1 means no paper and no orientation.
    int32_t p = -1, o = -1;
    int row = -1;
    const SourceTrayEntry *e = tray == COND_TRAY_AUTO ? nullptr : CondFindTray(tray);
    if (e)
        row = e->kind == TRAY_KIND_BYPASS ? CondBypassRow(ctx) : e->row;
    if (row >= 0) {
        p = CondRowPaper(ctx, (unsigned)row);
        o = (int32_t)CondRowOrient(ctx, (unsigned)row);
    }
    if (paper)
        *paper = p;
    if (bit)
        *bit = o;
    return row >= 0;
}
