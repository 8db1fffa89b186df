// Conditions computed from the settings and the printer's trays and options: the computed items
// 723-914 that the rules read, the tray model they share, finisher feasibility, the resolution,
// paper-class and custom-size checks.
#pragma once
#include <stdint.h>

struct DriverContext;

// ---- paper and tray codes ---------------------------------------------------------

enum CondPaperCode : uint16_t {
    COND_PAPER_LETTER = 1, COND_PAPER_DLT = 3, COND_PAPER_LEGAL = 5, COND_PAPER_HLT = 6,
    COND_PAPER_EXECUTIVE = 7, COND_PAPER_A3 = 8, COND_PAPER_A4 = 9, COND_PAPER_A5 = 11,
    COND_PAPER_B4 = 12, COND_PAPER_B5 = 13, COND_PAPER_FOLIO = 14, COND_PAPER_POSTCARD = 43,
    COND_PAPER_A6 = 70, COND_PAPER_B6 = 88, COND_PAPER_CUSTOM = 256, COND_PAPER_USER_FIRST = 384,
    COND_PAPER_USER_LAST = 393, COND_PAPER_OUTPUT_CUSTOM = 448, COND_PAPER_USER_SLOT = 449,
    COND_PAPER_FOOLSCAP = 513, COND_PAPER_F = 514, COND_PAPER_SAME_AS_DOCUMENT = 1024
};

enum CondTrayCode : uint16_t {
    COND_TRAY_1 = 1, COND_TRAY_3 = 2, COND_TRAY_2 = 3, COND_TRAY_MANUAL = 4, COND_TRAY_AUTO = 7,
    COND_TRAY_LCT = 11, COND_TRAY_4 = 256, COND_TRAY_MASS5 = 261, COND_TRAY_COVER_FEEDER = 286
};

// ---- cached item getters ------------------------------------------------------------

// One record slot per getter in the context's work area. Tray rows: paper, orientation and lock
// getters share the row order of COND_TRAY_ROW_*.
enum CondTrayRow {
    COND_TRAY_ROW_1, COND_TRAY_ROW_2, COND_TRAY_ROW_3, COND_TRAY_ROW_4, COND_TRAY_ROW_261,
    COND_TRAY_ROW_262, COND_TRAY_ROW_263, COND_TRAY_ROW_295, COND_TRAY_ROW_296, COND_TRAY_ROW_287,
    COND_TRAY_ROW_288, COND_TRAY_ROW_289, COND_TRAY_ROW_290, COND_TRAY_ROW_LCT,
    COND_TRAY_ROW_MANUAL, COND_TRAY_ROW_MULTI, COND_TRAY_ROW_EXT1, COND_TRAY_ROWS
};

enum CondGetter : uint8_t {
    CG_ORIENTATION, CG_DEFAULT_SOURCE, CG_COVER_TRAY, CG_MP_TRAY, CG_STAPLE_ON, CG_STAPLE_TYPE,
    CG_PUNCH_ON, CG_PUNCH_TYPE, CG_NUP_ON, CG_NUP_TYPE, CG_DUPLEX_ON, CG_DUPLEX_TYPE,
    CG_TRAY_PAPER,                                   // + CondTrayRow
    CG_TRAY_ORIENT = CG_TRAY_PAPER + COND_TRAY_ROWS,  // + CondTrayRow
    CG_TRAY_LOCK = CG_TRAY_ORIENT + COND_TRAY_ROWS,   // + CondTrayRow (the cover feeder has none)
    CG_SRC_LCT1 = CG_TRAY_LOCK + COND_TRAY_ROWS - 1,
    CG_SRC_MANUAL, CG_SRC_MULTI,
    CG_OPTION,                                       // + CondOptionIndex(item), 37 option items
    CG_811_A = CG_OPTION + 37, CG_811_B, CG_811_C, CG_811_D,
    CG_775_FIN4NA2, CG_775_FIN4EU, CG_775_FIN4NE, CG_775_FIN4NOPUNCH, CG_775_FIN1DOM,
    CG_876_FIN4NA2, CG_876_FIN4EU, CG_876_FIN4NE, CG_876_FIN4NOPUNCH,
    CG_COUNT,
    CG_NONE = 0xFF
};

// Position of an output option item (10049, 10050, 10058-10061, 10074-10084, 10086-10105) among
// the option getters; -1 for any other item.
constexpr int CondOptionIndex(unsigned item)
{
    return item >= 10049 && item <= 10050   ? (int)(item - 10049)
           : item >= 10058 && item <= 10061 ? (int)(2 + item - 10058)
           : item >= 10074 && item <= 10084 ? (int)(6 + item - 10074)
           : item >= 10086 && item <= 10105 ? (int)(17 + item - 10086)
                                            : -1;
}
#define CG_OPT(item) ((uint8_t)(CG_OPTION + CondOptionIndex(item)))

// Item a getter reads on this context (some depend on the machine); 0 for an unknown getter.
uint16_t CondGetterItem(DriverContext *ctx, unsigned getter);
// Stored (raw) value through the getter's record slot; 0 when the item has no record.
uint32_t CondGetCachedRaw(DriverContext *ctx, unsigned getter);

// Machine ID and driver type of the context's model profile.
uint32_t CondGetMachineId(DriverContext *ctx);
uint32_t CondGetDriverType(DriverContext *ctx);

// ---- computed items ---------------------------------------------------------------

// Value (0 or 1) of a computed item 723-914; 0 for every other ID. The rule evaluator's entry.
uint32_t CondGetComputedItem(DriverContext *ctx, uint16_t id);

// 1 when the page lies in landscape on the sheet once N-up and duplex binding are applied.
int CondIsEffectiveLandscape(DriverContext *ctx);

// ---- the tray model ----------------------------------------------------------------

int CondIsCustomPaperCode(DriverContext *ctx, uint16_t paper);
int CondIsUserPaperSlotCode(DriverContext *ctx, uint16_t paper);
int CondMachineKeepsAutoSource(DriverContext *ctx);
int CondTrayHoldsPaper(DriverContext *ctx, uint16_t tray, uint16_t paper, uint32_t bit);
int CondSourceTrayHoldsPaper(DriverContext *ctx, uint16_t paper, uint32_t bit);
int CondMainTrayHoldsPaper(DriverContext *ctx, uint16_t paper, uint32_t bit);
// 1 held with orientation bit 0, 2 with bit 1, 3 both (automatic selection), 0 not held.
uint32_t CondGetTrayPaperFlags(DriverContext *ctx, uint16_t paper);
int CondTrayHasPaperSize(DriverContext *ctx, uint16_t tray, uint16_t paper);
// Paper code and orientation bit loaded in a tray; 1 when the tray is known. For automatic
// selection, an unknown code or a tray 4 that is not installed both outputs become -1 and the
// answer is 0.
int CondGetTrayPaper(DriverContext *ctx, uint16_t tray, int32_t *paper, int32_t *bit);

// ---- finisher feasibility -------------------------------------------------------------

// The first item of a finisher family names it.
enum CondFinisherFamily : uint16_t {
    COND_FIN_723 = 723, COND_FIN_730 = 730, COND_FIN_739 = 739, COND_FIN_755 = 755,
    COND_FIN_759 = 759, COND_FIN_771 = 771, COND_FIN_775 = 775, COND_FIN_787 = 787,
    COND_FIN_795 = 795, COND_FIN_803 = 803, COND_FIN_811 = 811, COND_FIN_872 = 872,
    COND_FIN_876 = 876
};

// 1 when any option item of the family is set.
int CondIsFinisherInstalled(DriverContext *ctx, uint16_t family);
// Value of a finisher item; -1 when the item belongs to no family's roles.
int CondGetFinisherItem(DriverContext *ctx, uint16_t id);
// Feed direction the current finishing needs: 0 none, 1 orientation bit 0, 2 bit 1, 3 either.
uint32_t CondGetFeedDirection(DriverContext *ctx);
int CondNeedsFeedDirection1(DriverContext *ctx);
int CondNeedsFeedDirection2(DriverContext *ctx);

// ---- resolution, paper-class and custom-size checks --------------------------------------

// The print quality to switch to (600) when the paper does not fit the coordinate range of the
// processing mode at the current resolution, else 0. kind 0: dmPrintQuality, 1: the output
// resolution; mode 0 reports any other value, 1 only a lower one. Re-derives the paper geometry.
uint16_t CondCheckResolution(DriverContext *ctx, int kind, int mode);
uint16_t CondResolutionFallback(DriverContext *ctx, int kind);
uint16_t CondResolutionReduction(DriverContext *ctx, int kind);
int CondOutputFitsMaxDots(DriverContext *ctx);
int CondSourceFitsMaxDots(DriverContext *ctx);
int CondOutputFitsLargeDots(DriverContext *ctx);
int CondSourceFitsLargeDots(DriverContext *ctx);
uint8_t CondGetPaperClass(DriverContext *ctx, uint16_t paper);
int CondClassFeedPossible(DriverContext *ctx, int wantLandscape);
int CondBypassFree(DriverContext *ctx);
int CondFreeSizeOverLongLimit(DriverContext *ctx, uint16_t item, int fromManualTray);
