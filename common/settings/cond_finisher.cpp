// Finisher feasibility: can the installed finisher staple or punch the output paper in the
// position asked, and which way must the paper be fed for it. Thirteen finisher families share
// one set of rules; everything that differs between them (paper lists, installed and variant
// items, staple and punch tables, machine exceptions) is data in the tables below.
#include "cond.h"
#include "geo.h"
#include "itm_ids.h"

// ---- paper and machine lists (zero-terminated) ---------------------------------------------

static const uint16_t kSizeFull[] = {8, 9, 12, 13, 1, 5, 3, 514, 513, 14, 7, 517, 93, 0};
// Each size list is the base of FinSize for the family that names it. The 0 at the end stops
// CondInList, so it must stay last; paper 0 matches no list.
static const uint16_t kSize739[] = {8, 9, 12, 13, 1, 5, 3, 14, 517, 93, 7, 0};
static const uint16_t kSize771[] = {8, 9, 12, 13, 1, 5, 3, 514, 513, 14, 517, 93, 7, 512, 0};
static const uint16_t kSize787[] = {8, 9, 12, 1, 5, 3, 14, 0};
static const uint16_t kSize775[] = {8, 9, 12, 13, 1, 5, 3, 0};
static const uint16_t kSize730[] = {8, 9, 12, 13, 1, 5, 3, 512, 5, 514, 513, 14, 7, 0};
static const uint16_t kSize872[] = {8, 9, 12, 13, 1, 5, 3, 93, 7, 0};
// These lists work the other way round from the size lists: FinMultiHole answers 1 for a paper
// that is not listed. With kMultiStd, paper 9 gives 0 and paper 8 gives 1, so adding a paper here
// withdraws it from the multi-hole test.
static const uint16_t kMultiStd[] = {9, 11, 13, 5, 1, 6, 514, 513, 14, 7, 93, 0};
static const uint16_t kMulti775[] = {9, 12, 13, 1, 5, 514, 513, 14, 7, 517, 93, 0};
static const uint16_t kMulti730[] = {9, 11, 13, 5, 1, 6, 514, 513, 14, 7, 0};
// Papers loaded one way only.
static const uint16_t kOneWay[] = {8, 12, 5, 3, 514, 513, 14, 517, 512, 0};
// Codes that some machines take through the extended size only. They appear in EXT_ADD rows, so
// they widen punching and the position items of a family but not its staple test, which reads
// FinSize.
static const uint16_t kCustomCodes[] = {256, 384, 385, 386, 387, 388, 389, 390, 391, 392, 393,
                                        448, 449, 0};

static const uint16_t kP5[] = {5, 0}, kP6[] = {6, 0}, kP7[] = {7, 0}, kP8[] = {8, 0},
                      kP9[] = {9, 0}, kP11[] = {11, 0}, kP12[] = {12, 0}, kP512[] = {512, 0},
                      kP11And6[] = {11, 6, 0}, kP6And13[] = {6, 13, 0}, kP517And93[] = {517, 93, 0},
                      kPA4Letter[] = {9, 1, 0}, kP7_13_93[] = {7, 13, 93, 0};

// A list named after one machine can hold several: kM146 also covers 175, and kM158 also covers
// 186 and 165. On machine 165, rows with kM158 and rows with kM165 therefore apply together.
static const uint16_t kM131[] = {131, 0}, kM138[] = {138, 0}, kM142[] = {142, 0},
                      kM144[] = {144, 0}, kM162[] = {162, 0}, kM165[] = {165, 0},
                      kM146[] = {146, 175, 0}, kM158[] = {158, 186, 165, 0};

// A null list and an empty one mean opposite things: null accepts any value, while a list holding
// just the 0 accepts none. The rule tables rely on this to write "every machine" as nullptr.
static int CondInList(const uint16_t *list, uint32_t v)
{
    if (!list)
        return 1;   // no list: anything
    for (; *list; list++)
        if (*list == v)
            return 1;
    return 0;
}

// ---- families ------------------------------------------------------------------------------

// Item roles, in the order of a family's item numbers.
enum FinRole { ROLE_PORT, ROLE_LAND, ROLE_STAPLE_SIZE, ROLE_PUNCH_TYPE, ROLE_STAPLE_TYPE,
               ROLE_PUNCH_SIZE, ROLE_MULTI_HOLE, ROLE_NONE };
// The index is the item id minus the family's base id, so the order here fixes which id means
// what. CondGetFinisherItem also takes sizeof of this array as the number of items, which works
// because the elements are one byte wide.
static const uint8_t kFullRoles[] = {ROLE_PORT, ROLE_LAND, ROLE_STAPLE_SIZE, ROLE_PUNCH_TYPE,
                                     ROLE_STAPLE_TYPE, ROLE_PUNCH_SIZE, ROLE_MULTI_HOLE};
// Staple-only families: one size item, which their Port and Land items also use.
static const uint8_t kStapleRoles[] = {ROLE_PORT, ROLE_LAND, ROLE_STAPLE_SIZE, ROLE_STAPLE_TYPE};

// Staple rules (table cells of the staple-type items).
enum StapleRule : uint8_t {
    // Alpha and beta are worked out in FinStapleCell from the way the paper is held and the page
    // orientation. SR_ONE skips that test, so such a type passes whenever the finisher is
    // installed, the size fits and the tray holds the paper at all.
    SR_ONE, SR_ALPHA, SR_BETA,
    SR_ALPHA_NO_B5_PORT, SR_BETA_NO_B5_PORT,   // with P taken as 0 for B5
    SR_775_B, SR_775_C, SR_775_CORNER, SR_775_MIDDLE,
    SR_MIDDLE_A, SR_MIDDLE_D, SR_MIDDLE_E, SR_MIDDLE_876
};
// A table ends at the cell with type 0, so a staple type of 0 never finds a rule. A type without a
// cell makes the staple-type item 0.
struct StapleCell {
    uint8_t type;
    uint8_t rule;
};
// The macro has no end cell, so each table that uses it must add {0, 0} after its own extras;
// without it the search in FinStapleType would run past the array.
#define STAPLE_COMMON {33, SR_ALPHA}, {34, SR_BETA}, {49, SR_ONE}, {50, SR_ONE}, \
    {65, SR_ALPHA}, {66, SR_BETA}, {67, SR_BETA}
static const StapleCell kStaple723[] = {STAPLE_COMMON, {1, SR_BETA}, {2, SR_BETA},
                                        {17, SR_ALPHA}, {18, SR_ALPHA}, {0, 0}};
static const StapleCell kStaple730[] = {STAPLE_COMMON, {68, SR_MIDDLE_A}, {0, 0}};
static const StapleCell kStaple739[] = {{49, SR_ALPHA_NO_B5_PORT}, {50, SR_BETA_NO_B5_PORT},
                                        {0, 0}};
static const StapleCell kStaple755[] = {{33, SR_ALPHA}, {34, SR_BETA}, {0, 0}};
static const StapleCell kStaple759[] = {STAPLE_COMMON, {0, 0}};
static const StapleCell kStaple771[] = {{49, SR_ONE}, {50, SR_ONE}, {65, SR_ALPHA},
                                        {66, SR_BETA}, {67, SR_BETA}, {0, 0}};
// Family 775 has its own rules because B5 held with orientation bit 0 is refused here for stapling
// types that the common cells would allow.
static const StapleCell kStaple775[] = {{33, SR_775_B}, {34, SR_775_C}, {49, SR_775_CORNER},
                                        {50, SR_775_CORNER}, {65, SR_775_B}, {66, SR_775_C},
                                        {67, SR_775_C}, {68, SR_775_MIDDLE}, {0, 0}};
static const StapleCell kStaple795[] = {STAPLE_COMMON, {68, SR_MIDDLE_D}, {0, 0}};
static const StapleCell kStaple803[] = {STAPLE_COMMON, {68, SR_MIDDLE_E}, {0, 0}};
static const StapleCell kStaple872[] = {{33, SR_ONE}, {34, SR_ONE}, {65, SR_ALPHA},
                                        {66, SR_BETA}, {67, SR_BETA}, {0, 0}};
static const StapleCell kStaple876[] = {{49, SR_ONE}, {50, SR_ONE}, {65, SR_ALPHA},
                                        {66, SR_BETA}, {67, SR_BETA}, {68, SR_MIDDLE_876}, {0, 0}};

// Papers a middle staple refuses, by machine (machine 0: every other machine).
enum MiddleExclusion : uint8_t { MX_A, MX_D, MX_E };
// The machine's own row replaces the general one and is not added to it. Under MX_A, paper 5 is
// refused through kMxOther on most machines but allowed on machine 162, whose list has just 7, 14,
// 513 and 514.
struct MiddleExclusionRow {
    uint8_t exclusion;
    uint16_t machine;
    const uint16_t *papers;
};
static const uint16_t kMxA162[] = {7, 14, 513, 514, 0};
static const uint16_t kMxD144[] = {7, 13, 93, 513, 514, 0};
static const uint16_t kMxE144[] = {5, 7, 13, 14, 93, 513, 514, 517, 0};
static const uint16_t kMxE158[] = {7, 13, 14, 93, 513, 514, 517, 0};
static const uint16_t kMxE162[] = {13, 512, 0};
static const uint16_t kMxOther[] = {13, 5, 0};
static const uint16_t kMx876[] = {5, 7, 14, 513, 514, 0};
// FinMiddleAllowed returns on an exact machine match and keeps a machine 0 row until the end, so
// the order of the rows does not matter. Removing a machine 0 row would lift the exclusion from
// machines that have no row of their own.
static const MiddleExclusionRow kMiddleExclusions[] = {
    {MX_A, 162, kMxA162}, {MX_A, 0, kMxOther},
    {MX_D, 144, kMxD144}, {MX_D, 0, kMxOther},
    {MX_E, 144, kMxE144}, {MX_E, 158, kMxE158}, {MX_E, 186, kMxE158}, {MX_E, 165, kMxE158},
    {MX_E, 162, kMxE162}, {MX_E, 0, kMxOther},
};

// Punch variants: the first installed item of the list decides which punch types the finisher
// allows; a row with a machine applies only there and comes before the row for the others.
struct PunchVariant {
    uint8_t getter;
    uint16_t machine;
    const uint8_t *types;
};
static const uint8_t kPunch123[] = {1, 2, 3, 0};
static const uint8_t kPunch123_1719[] = {1, 2, 3, 17, 18, 19, 0};
static const uint8_t kPunch123_3335[] = {1, 2, 3, 33, 34, 35, 0};
static const uint8_t kPunch4951[] = {49, 50, 51, 0};
static const uint8_t kPunch1719[] = {17, 18, 19, 0};
static const uint8_t kPunch3335[] = {33, 34, 35, 0};
static const uint8_t kPunch123_66[] = {1, 2, 3, 66, 0};
static const uint8_t kPunch123_17_19[] = {1, 2, 3, 17, 19, 0};
static const uint8_t kPunch123_33_35[] = {1, 2, 3, 33, 35, 0};
#define OPT(item) CG_OPT(ITEM_##item)
// The order is a priority. If both ndmOutputOptionTypeFin2000 and ndmOutputOptionTypeFin2000NA are
// set, the first wins and types 17 to 19 are refused. Rows are compared by item until CG_NONE,
// which has to close the table.
static const PunchVariant kVariants723[] = {
    {OPT(ndmOutputOptionTypeFin2000), 0, kPunch123},
    {OPT(ndmOutputOptionTypeFin3000), 0, kPunch123},
    {OPT(ndmOutputOption2TypeFin3000NA2), 0, kPunch123},
    {OPT(ndmOutputOption2TypeFin3000EU2), 0, kPunch123},
    {OPT(ndmOutputOptionTypeFin2000NA), 0, kPunch123_1719},
    {OPT(ndmOutputOptionTypeFin2000EU), 0, kPunch123_3335},
    {OPT(ndmOutputOptionTypeFin2000NE), 0, kPunch4951},
    {OPT(ndmOutputOption2TypeFin3000NA3), 0, kPunch1719},
    {CG_NONE, 0, nullptr}};
static const PunchVariant kVariants730[] = {
    {OPT(ndmOutputOption2TypeFin1Dom), 0, kPunch123},
    {OPT(ndmOutputOption2TypeFIN4NA2), 0, kPunch123_1719},
    {OPT(ndmOutputOption2TypeFIN4EU), 0, kPunch123_3335},
    {OPT(ndmOutputOption2TypeFIN4NE), 0, kPunch4951},
    {CG_NONE, 0, nullptr}};
static const PunchVariant kVariants759[] = {
    {OPT(ndmOutputOption2TypeFin50), 0, kPunch123},
    {OPT(ndmOutputOption2TypeFIN2NA), 0, kPunch123_1719},
    {OPT(ndmOutputOption2TypeFIN2EU), 0, kPunch123_3335},
    {OPT(ndmOutputOption2TypeFIN2NE), 0, kPunch4951},
    {CG_NONE, 0, nullptr}};
static const PunchVariant kVariants775[] = {
    {CG_775_FIN1DOM, 0, kPunch123},
    {CG_775_FIN4NA2, 0, kPunch123_1719},
    {CG_775_FIN4EU, 0, kPunch123},
    {CG_775_FIN4NE, 0, kPunch4951},
    {OPT(ndmOutputOption2TypeFin2Dom), 0, kPunch3335},
    {CG_NONE, 0, nullptr}};
// The three rows of ndmOutputOption2TypeFin100 must stay next to each other with machine 0 last,
// because FinVariantTypes walks consecutive rows of one item and takes the first that fits.
// Machine 165 gets type 66 this way; with the general row first it would be left with 1, 2 and 3.
static const PunchVariant kVariants795[] = {
    {OPT(ndmOutputOption2TypeFin100), 144, kPunch123_1719},
    {OPT(ndmOutputOption2TypeFin100), 165, kPunch123_66},
    {OPT(ndmOutputOption2TypeFin100), 0, kPunch123},
    {OPT(ndmOutputOption2TypeFIN3NA), 0, kPunch123_1719},
    {OPT(ndmOutputOption2TypeFIN3EU), 0, kPunch123_3335},
    {OPT(ndmOutputOption2TypeFIN3NE), 0, kPunch4951},
    {CG_NONE, 0, nullptr}};
static const PunchVariant kVariants803[] = {
    {OPT(ndmOutputOption2TypeFinMF), 0, kPunch123},
    {OPT(ndmOutputOption2TypeFIN1NA), 0, kPunch123_1719},
    {OPT(ndmOutputOption2TypeFIN1EU), 0, kPunch123_3335},
    {OPT(ndmOutputOption2TypeFIN1NE), 0, kPunch4951},
    {CG_NONE, 0, nullptr}};
static const PunchVariant kVariants811[] = {
    {CG_811_A, 0, kPunch123}, {CG_811_B, 0, kPunch1719}, {CG_811_C, 0, kPunch123},
    {CG_811_D, 0, kPunch3335}, {CG_NONE, 0, nullptr}};
static const PunchVariant kVariants876[] = {
    {OPT(ndmOutputOption2TypeFin4Dom), 0, kPunch123},
    {CG_876_FIN4NA2, 0, kPunch123_17_19},
    {CG_876_FIN4EU, 0, kPunch123_33_35},
    {CG_876_FIN4NE, 0, kPunch4951},
    {CG_NONE, 0, nullptr}};

// Installed items (any set), first group of family 723, NoPunch items.
static const uint8_t kInst723First[] = {
    OPT(ndmOutputOptionTypeFin2000), OPT(ndmOutputOptionTypeFin2000NA),
    OPT(ndmOutputOptionTypeFin2000EU), OPT(ndmOutputOptionTypeFin2000NE),
    OPT(ndmOutputOptionTypeFin2000NoPunch), CG_NONE};
// The first five entries repeat kInst723First, which one size rule tests separately, so a new item
// of that group belongs in both lists. NoPunch items count as installed too, since such a finisher
// can still staple; kNoPunch723 is what blocks its punching.
static const uint8_t kInst723[] = {
    OPT(ndmOutputOptionTypeFin2000), OPT(ndmOutputOptionTypeFin2000NA),
    OPT(ndmOutputOptionTypeFin2000EU), OPT(ndmOutputOptionTypeFin2000NE),
    OPT(ndmOutputOptionTypeFin2000NoPunch), OPT(ndmOutputOptionTypeFin3000),
    OPT(ndmOutputOption2TypeFin3000NA2), OPT(ndmOutputOption2TypeFin3000EU2),
    OPT(ndmOutputOption2TypeFin3000NA3), OPT(ndmOutputOption2TypeFin3000NoPunch), CG_NONE};
static const uint8_t kInst730[] = {
    OPT(ndmOutputOption2TypeFin1Dom), OPT(ndmOutputOption2TypeFIN4NA2),
    OPT(ndmOutputOption2TypeFIN4EU), OPT(ndmOutputOption2TypeFIN4NE),
    OPT(ndmOutputOption2TypeFIN4NoPunch), CG_NONE};
static const uint8_t kInst739[] = {OPT(ndmOutputOptionType14), CG_NONE};
static const uint8_t kInst755[] = {OPT(ndmOutputOptionTypeFin1000), CG_NONE};
static const uint8_t kInst759[] = {
    OPT(ndmOutputOption2TypeFin50), OPT(ndmOutputOption2TypeFIN2NA),
    OPT(ndmOutputOption2TypeFIN2EU), OPT(ndmOutputOption2TypeFIN2NE),
    OPT(ndmOutputOption2TypeFIN2NoPunch), CG_NONE};
static const uint8_t kInst771[] = {OPT(ndmOutputOptionType15), CG_NONE};
static const uint8_t kInst775[] = {CG_775_FIN1DOM, CG_775_FIN4NA2, CG_775_FIN4EU, CG_775_FIN4NE,
                                   CG_775_FIN4NOPUNCH, OPT(ndmOutputOption2TypeFin2Dom), CG_NONE};
// This item also matters outside its own family: the SR_MIDDLE_D rule, used by families 795 and
// 811, needs it to be set before a middle staple is allowed.
static const uint8_t kInst787[] = {OPT(ndmOutputOptionTypeFinBF), CG_NONE};
static const uint8_t kInst795[] = {
    OPT(ndmOutputOption2TypeFin100), OPT(ndmOutputOption2TypeFIN3NA),
    OPT(ndmOutputOption2TypeFIN3EU), OPT(ndmOutputOption2TypeFIN3NE),
    OPT(ndmOutputOption2TypeFIN3NoPunch), CG_NONE};
static const uint8_t kInst803[] = {
    OPT(ndmOutputOption2TypeFinMF), OPT(ndmOutputOption2TypeFIN1NA),
    OPT(ndmOutputOption2TypeFIN1EU), OPT(ndmOutputOption2TypeFIN1NE),
    OPT(ndmOutputOption2TypeFIN1NoPunch), CG_NONE};
static const uint8_t kInst811[] = {CG_811_A, CG_811_B, CG_811_C, CG_811_D, CG_NONE};
static const uint8_t kInst872[] = {OPT(ndmOutputOption2TypeFin3Dom), CG_NONE};
static const uint8_t kInst876[] = {OPT(ndmOutputOption2TypeFin4Dom), CG_876_FIN4NA2,
                                   CG_876_FIN4EU, CG_876_FIN4NE, CG_876_FIN4NOPUNCH, CG_NONE};
// Any set item of a NoPunch list makes FinPunchType answer 0 and makes CondGetFeedDirection ignore
// punching. The punch-size item does not look at these lists.
static const uint8_t kNoPunch723[] = {OPT(ndmOutputOptionTypeFin2000NoPunch),
                                      OPT(ndmOutputOption2TypeFin3000NoPunch), CG_NONE};
static const uint8_t kNoPunch730[] = {OPT(ndmOutputOption2TypeFIN4NoPunch), CG_NONE};
static const uint8_t kNoPunch759[] = {OPT(ndmOutputOption2TypeFIN2NoPunch), CG_NONE};
static const uint8_t kNoPunch775[] = {CG_775_FIN4NOPUNCH, CG_NONE};
static const uint8_t kNoPunch795[] = {OPT(ndmOutputOption2TypeFIN3NoPunch), CG_NONE};
static const uint8_t kNoPunch803[] = {OPT(ndmOutputOption2TypeFIN1NoPunch), CG_NONE};
static const uint8_t kNoPunch876[] = {CG_876_FIN4NOPUNCH, CG_NONE};

// Feed direction of a staple type: 2 when E else 1, 1 when E else 2, either, or bit 0.
enum FeedCode : uint8_t { FD_E21 = 1, FD_E12, FD_EITHER, FD_PORT };
// A feed table pairs a staple type with a code that FinFeedCode turns into a direction. The codes
// start at 1 and type 0 ends the table, so a type that is not listed yields direction 0.
struct FeedCell {
    uint8_t type;
    uint8_t code;
};
#define FEED_COMMON {33, FD_E21}, {65, FD_E21}, {34, FD_E12}, {66, FD_E12}, {67, FD_E12}, \
    {49, FD_EITHER}, {50, FD_EITHER}
static const FeedCell kFeedCommon[] = {FEED_COMMON, {0, 0}};
static const FeedCell kFeedCommon68[] = {FEED_COMMON, {68, FD_PORT}, {0, 0}};
static const FeedCell kFeed755[] = {{33, FD_E21}, {34, FD_E12}, {0, 0}};
// Types 49 and 50 depend on the page orientation here, while the common cells take either
// direction for them. This matches kStaple739, where the same two types follow alpha and beta.
static const FeedCell kFeed739[] = {{49, FD_E21}, {50, FD_E12}, {0, 0}};
static const FeedCell kFeed787[] = {{33, FD_EITHER}, {34, FD_EITHER}, {65, FD_E21},
                                    {66, FD_E12}, {67, FD_E12}, {68, FD_PORT}, {0, 0}};
static const FeedCell kFeed771[] = {{49, FD_EITHER}, {50, FD_EITHER}, {65, FD_E21},
                                    {66, FD_E12}, {67, FD_E12}, {0, 0}};
// Punch types the feed direction knows (top: 1, 17, 33, 49).
static const uint8_t kFeedPunchAll[] = {1, 2, 3, 17, 18, 19, 33, 34, 35, 49, 50, 51, 0};
// Types 49 to 51 are left out. When one of them is selected for family 811, the feed direction is
// not taken from the punch but from the staple settings.
static const uint8_t kFeedPunch811[] = {1, 2, 3, 17, 18, 19, 33, 34, 35, 0};
static const uint8_t kFeedPunch795[] = {1, 2, 3, 17, 18, 19, 33, 34, 35, 49, 50, 51, 66, 0};

enum FamilyFlags : uint8_t {
    // The flags are separate bits so that one family can combine them, as 723 does. This one also
    // chooses the shorter role table, and with it the number of item ids the family answers.
    FAM_STAPLE_ONLY = 1,        // Port and Land use the plain size list
    FAM_ONE_WAY_LAND_150 = 2,   // on machine 150, L counts 0 for one-way papers
    FAM_BETA_19_35 = 4,         // punch types 19 and 35 follow beta, not the multi-hole rule
    FAM_FEED_EXTENDED = 8,      // the feed direction tests the extended size
};

// A null pointer switches a feature off: no variants or no staple cells make the matching item 0,
// no multiHole makes that test 0, no feedPunch makes the feed direction ignore punching, and no
// noPunch list means that nothing blocks punching. The initialisers go by position, so new fields
// must be added to every row in the same order.
struct FinisherFamily {
    uint16_t family;
    uint8_t flags;
    const uint8_t *installed;
    const uint16_t *sizes;
    const uint16_t *multiHole;   // X-list, or null when the family has no multi-hole test
    const uint8_t *noPunch;
    const PunchVariant *variants;
    const StapleCell *staples;
    const FeedCell *feed;
    const uint8_t *feedPunch;
};

// The id blocks, each starting at the family's base id, must not overlap, since
// CondGetFinisherItem keeps the last row that matches. A family also needs an entry in kFeedOrder
// to influence the feed direction; 872 and 876 have none, which is why their feed tables can be
// null.
static const FinisherFamily kFamilies[] = {
    {COND_FIN_723, FAM_ONE_WAY_LAND_150 | FAM_FEED_EXTENDED, kInst723, kSizeFull, kMultiStd,
     kNoPunch723, kVariants723, kStaple723, kFeedCommon, kFeedPunchAll},
    {COND_FIN_730, FAM_FEED_EXTENDED, kInst730, kSize730, kMulti730, kNoPunch730, kVariants730,
     kStaple730, kFeedCommon68, kFeedPunchAll},
    {COND_FIN_739, FAM_STAPLE_ONLY, kInst739, kSize739, nullptr, nullptr, nullptr, kStaple739,
     kFeed739, nullptr},
    {COND_FIN_755, FAM_STAPLE_ONLY, kInst755, kSizeFull, nullptr, nullptr, nullptr, kStaple755,
     kFeed755, nullptr},
    {COND_FIN_759, FAM_FEED_EXTENDED, kInst759, kSizeFull, kMultiStd, kNoPunch759, kVariants759,
     kStaple759, kFeedCommon, kFeedPunchAll},
    {COND_FIN_771, FAM_STAPLE_ONLY, kInst771, kSize771, nullptr, nullptr, nullptr, kStaple771,
     kFeed771, nullptr},
    {COND_FIN_775, FAM_FEED_EXTENDED, kInst775, kSize775, kMulti775, kNoPunch775, kVariants775,
     kStaple775, kFeedCommon68, kFeedPunchAll},
    {COND_FIN_787, 0, kInst787, kSize787, nullptr, nullptr, nullptr, nullptr, kFeed787, nullptr},
    {COND_FIN_795, FAM_FEED_EXTENDED, kInst795, kSizeFull, kMultiStd, kNoPunch795, kVariants795,
     kStaple795, kFeedCommon68, kFeedPunch795},
    {COND_FIN_803, FAM_FEED_EXTENDED, kInst803, kSizeFull, kMultiStd, kNoPunch803, kVariants803,
     kStaple803, kFeedCommon68, kFeedPunchAll},
    // Family 811 has no NoPunch item of its own.
    {COND_FIN_811, FAM_FEED_EXTENDED, kInst811, kSizeFull, kMultiStd, nullptr, kVariants811,
     kStaple795, kFeedCommon68, kFeedPunch811},
    {COND_FIN_872, FAM_STAPLE_ONLY, kInst872, kSize872, nullptr, nullptr, nullptr, kStaple872,
     nullptr, nullptr},
    {COND_FIN_876, FAM_BETA_19_35, kInst876, kSizeFull, kMultiStd, kNoPunch876, kVariants876,
     kStaple876, nullptr, nullptr},
};

// The family that decides the feed direction: the first installed one in this order.
static const uint16_t kFeedOrder[] = {COND_FIN_723, COND_FIN_755, COND_FIN_787, COND_FIN_739,
                                      COND_FIN_771, COND_FIN_803, COND_FIN_811, COND_FIN_759,
                                      COND_FIN_795, COND_FIN_775, COND_FIN_730, 0};

// ---- size rules -------------------------------------------------------------------------------

enum SizeRuleKind : uint8_t {
    SIZE_ADD,           // the size list (and so the extended size) takes these papers too
    // This holds as long as the family has no EXT_ADD row for the same paper, because
    // FinExtendedSize accepts such a row even after FinSize has answered 0. Families 739 and 771,
    // which use this kind, have no EXT_ADD rows.
    SIZE_REJECT,        // neither size test takes them
    EXT_ADD,            // the extended size takes them
    PUNCH_SIZE_REJECT,  // the punch-size item refuses them
    PUNCH_TYPE_REJECT   // the punch-type item refuses them
};
// WHEN_INSTALLED matters for items that do not test installation themselves. With family 803, the
// punch-size item for paper 6 is 0 while no finisher item is set and becomes 1 once one is.
enum SizeRuleWhen : uint8_t { WHEN_ALWAYS, WHEN_INSTALLED, WHEN_723_FIRST_GROUP };
struct SizeRule {
    uint16_t family;
    const uint16_t *machines;   // null: every machine
    uint8_t kind;
    uint8_t when;
    const uint16_t *papers;
};
// One matching row of a kind is enough, and each kind is asked for separately, so row order is
// free and rows cannot cancel each other. For family 759 on machine 162, paper 512 passes FinSize
// through SIZE_ADD and can be stapled, yet its punch-type item is 0 through PUNCH_TYPE_REJECT.
static const SizeRule kSizeRules[] = {
    {COND_FIN_723, nullptr, EXT_ADD, WHEN_ALWAYS, kP11},
    {COND_FIN_723, nullptr, EXT_ADD, WHEN_723_FIRST_GROUP, kP6},
    {COND_FIN_730, nullptr, EXT_ADD, WHEN_ALWAYS, kP11And6},
    {COND_FIN_730, kM162, EXT_ADD, WHEN_ALWAYS, kCustomCodes},
    {COND_FIN_730, kM162, PUNCH_TYPE_REJECT, WHEN_ALWAYS, kP512},
    {COND_FIN_739, kM146, SIZE_REJECT, WHEN_ALWAYS, kP517And93},
    {COND_FIN_759, kM162, SIZE_ADD, WHEN_ALWAYS, kP512},
    {COND_FIN_759, nullptr, EXT_ADD, WHEN_ALWAYS, kP11},
    {COND_FIN_759, nullptr, EXT_ADD, WHEN_INSTALLED, kP6},
    {COND_FIN_759, kM162, EXT_ADD, WHEN_ALWAYS, kCustomCodes},
    {COND_FIN_759, kM158, PUNCH_SIZE_REJECT, WHEN_ALWAYS, kP517And93},
    {COND_FIN_759, kM158, PUNCH_TYPE_REJECT, WHEN_ALWAYS, kP517And93},
    {COND_FIN_759, kM162, PUNCH_TYPE_REJECT, WHEN_ALWAYS, kP512},
    {COND_FIN_771, kM146, SIZE_REJECT, WHEN_ALWAYS, kP517And93},
    {COND_FIN_775, nullptr, EXT_ADD, WHEN_INSTALLED, kP6},
    {COND_FIN_795, nullptr, EXT_ADD, WHEN_ALWAYS, kP11},
    {COND_FIN_795, nullptr, EXT_ADD, WHEN_INSTALLED, kP6},
    {COND_FIN_795, kM162, EXT_ADD, WHEN_ALWAYS, kP512},
    {COND_FIN_795, kM165, EXT_ADD, WHEN_ALWAYS, kCustomCodes},
    {COND_FIN_795, kM158, PUNCH_SIZE_REJECT, WHEN_ALWAYS, kP517And93},
    {COND_FIN_795, kM158, PUNCH_TYPE_REJECT, WHEN_ALWAYS, kP517And93},
    {COND_FIN_803, kM162, SIZE_ADD, WHEN_ALWAYS, kP512},
    {COND_FIN_803, nullptr, EXT_ADD, WHEN_ALWAYS, kP11},
    {COND_FIN_803, nullptr, EXT_ADD, WHEN_INSTALLED, kP6},
    {COND_FIN_803, kM162, EXT_ADD, WHEN_ALWAYS, kCustomCodes},
    {COND_FIN_803, kM158, PUNCH_SIZE_REJECT, WHEN_ALWAYS, kP517And93},
    {COND_FIN_803, kM158, PUNCH_TYPE_REJECT, WHEN_ALWAYS, kP517And93},
    {COND_FIN_811, nullptr, EXT_ADD, WHEN_ALWAYS, kP11},
    {COND_FIN_811, nullptr, EXT_ADD, WHEN_INSTALLED, kP6},
    {COND_FIN_811, kM162, EXT_ADD, WHEN_ALWAYS, kP512},
    {COND_FIN_811, kM158, PUNCH_SIZE_REJECT, WHEN_ALWAYS, kP517And93},
    {COND_FIN_876, nullptr, EXT_ADD, WHEN_ALWAYS, kP11And6},
};

// Papers for which the PortSet or LandSet item of a family is 0.
struct PositionVeto {
    uint16_t family;
    const uint16_t *machines;
    uint8_t role;
    const uint16_t *papers;
};
// These rows reach just FinPort and FinLand. The staple-type and punch-type items do not read
// them, so a position item can be 0 while the other items still accept the paper.
static const PositionVeto kPositionVetoes[] = {
    {COND_FIN_759, kM138, ROLE_PORT, kP11}, {COND_FIN_759, kM138, ROLE_LAND, kP11},
    {COND_FIN_795, kM138, ROLE_PORT, kP11}, {COND_FIN_795, kM138, ROLE_LAND, kP11},
    {COND_FIN_803, kM138, ROLE_PORT, kP11}, {COND_FIN_803, kM138, ROLE_LAND, kP11},
    {COND_FIN_811, kM138, ROLE_PORT, kP11}, {COND_FIN_811, kM138, ROLE_LAND, kP11},
    {COND_FIN_739, nullptr, ROLE_PORT, kP7_13_93}, {COND_FIN_739, kM131, ROLE_LAND, kP7},
    {COND_FIN_771, kM142, ROLE_PORT, kP512},
};

// Vetoes of the punch position rule. Every punch type has two halves: the L half (the paper is
// held with orientation bit 1 and the page lies the way the type needs) and the P half (held
// with bit 0; for the multi-hole types this half is the multi-hole test). A veto zeroes one half
// for some papers, on some machines, when one of its items is installed (or, with absent set,
// when it is not).
enum PunchHalf : uint8_t { HALF_L, HALF_P };
// All conditions of a row must hold together: family, machine, type range, half, paper and item.
// The type bounds are inclusive, so 18 to 19 leaves type 17 alone.
struct PunchVeto {
    uint16_t family;
    const uint16_t *machines;
    uint8_t getters[2];         // any installed; CG_NONE: no item condition
    uint8_t absent;             // the veto holds when no getter is installed
    uint8_t typeLo, typeHi;
    uint8_t half;
    const uint16_t *papers;     // null: every paper
    // Turns the list from papers refused into papers spared. For family 775 and types 33 to 35,
    // the L half survives for paper 9 alone and the P half for paper 8 alone.
    uint8_t otherPapers;        // the veto holds for papers outside the list
};
#define G2(a, b) {a, b}
// Fills the second slot with CG_NONE so that FinHalfVetoed does not look up a second item. An item
// condition must sit in the first slot, because CG_NONE there means that there is no condition at
// all.
#define G1(a) {a, CG_NONE}
#define G0 {CG_NONE, CG_NONE}
// A single matching row zeroes the half, so rows can only take away. Several rows may cover one
// type: on machine 144, family 811 loses the P half of types 33 to 35 for all papers when CG_811_D
// is not set, and for paper 12 even when it is.
static const PunchVeto kPunchVetoes[] = {
    {COND_FIN_730, kM144, G2(OPT(ndmOutputOption2TypeFIN4NA2), OPT(ndmOutputOption2TypeFIN4EU)),
     0, 17, 35, HALF_L, kP6, 0},
    {COND_FIN_803, kM144, G2(OPT(ndmOutputOption2TypeFIN1NA), OPT(ndmOutputOption2TypeFIN1EU)),
     0, 17, 35, HALF_L, kP6, 0},
    {COND_FIN_803, kM165, G2(OPT(ndmOutputOption2TypeFIN1NA), OPT(ndmOutputOption2TypeFIN1EU)),
     0, 17, 35, HALF_L, kP11And6, 0},
    {COND_FIN_811, kM144, G1(CG_811_B), 0, 17, 19, HALF_L, kP6, 0},
    {COND_FIN_811, kM165, G1(CG_811_B), 0, 17, 19, HALF_L, kP11And6, 0},
    {COND_FIN_811, kM162, G1(CG_811_B), 0, 18, 19, HALF_L, kP11And6, 0},
    {COND_FIN_811, kM144, G1(CG_811_D), 0, 33, 35, HALF_L, kP6And13, 0},
    {COND_FIN_811, kM165, G1(CG_811_D), 0, 33, 35, HALF_L, kP11And6, 0},
    {COND_FIN_811, kM162, G1(CG_811_D), 0, 34, 35, HALF_L, kP11And6, 0},
    {COND_FIN_811, kM144, G1(CG_811_D), 1, 33, 35, HALF_P, nullptr, 0},
    {COND_FIN_811, kM144, G0, 0, 33, 35, HALF_P, kP12, 0},
    {COND_FIN_795, kM144, G1(OPT(ndmOutputOption2TypeFIN3NA)), 0, 17, 19, HALF_L, kP6, 0},
    {COND_FIN_795, kM165, G1(OPT(ndmOutputOption2TypeFIN3NA)), 0, 17, 19, HALF_L, kP11And6, 0},
    {COND_FIN_795, kM144, G1(OPT(ndmOutputOption2TypeFIN3EU)), 0, 33, 35, HALF_L, kP6And13, 0},
    {COND_FIN_795, kM165, G1(OPT(ndmOutputOption2TypeFIN3EU)), 0, 33, 35, HALF_L, kP11And6, 0},
    {COND_FIN_795, kM144, G1(OPT(ndmOutputOption2TypeFIN3EU)), 1, 33, 35, HALF_P, nullptr, 0},
    {COND_FIN_795, kM144, G0, 0, 33, 35, HALF_P, kP12, 0},
    {COND_FIN_795, kM144, G1(OPT(ndmOutputOption2TypeFIN3NE)), 0, 49, 51, HALF_P, kP6, 0},
    {COND_FIN_775, nullptr, G1(CG_775_FIN4NA2), 0, 1, 3, HALF_L, kPA4Letter, 1},
    {COND_FIN_775, nullptr, G1(CG_775_FIN4NA2), 0, 1, 3, HALF_P, kP12, 0},
    {COND_FIN_775, nullptr, G0, 0, 17, 19, HALF_L, kPA4Letter, 1},
    {COND_FIN_775, nullptr, G0, 0, 33, 35, HALF_L, kP9, 1},
    {COND_FIN_775, nullptr, G0, 0, 33, 35, HALF_P, kP8, 1},
};

// ---- evaluation ------------------------------------------------------------------------------

// What every rule of one evaluation reads.
struct FinState {
    DriverContext *ctx;
    uint32_t machine;
    uint16_t p;          // effective output paper
    uint32_t flags;      // tray orientation flags of p in the selected source
    // P is bit 0 and L is bit 1 of flags. Both can be 1 at once when the paper is held both ways,
    // and both can be 0. E is nonzero when the page counts as landscape.
    int P, L, E;
};

// The paper has to be found before the flags, which are looked up for that paper. The state is a
// snapshot of one call; installed items and the staple and punch settings are not in it and are
// read when a rule needs them.
static void FinLoadState(DriverContext *ctx, FinState *s)
{
    s->ctx = ctx;
    s->machine = CondGetMachineId(ctx);
    s->p = (uint16_t)GeoGetOutputPaper(ctx);
    s->flags = CondGetTrayPaperFlags(ctx, s->p);
    s->P = (s->flags & 1) != 0;
    s->L = (s->flags & 2) != 0;
    s->E = CondIsEffectiveLandscape(ctx);
}

static const FinisherFamily *FinFind(uint16_t family)
{
    for (const FinisherFamily &f : kFamilies)
        if (f.family == family)
            return &f;
    return nullptr;
}

// Here a null list means that nothing is set, the opposite of CondInList. Family 811 relies on it:
// its null NoPunch list never blocks punching.
static int FinAnySet(DriverContext *ctx, const uint8_t *getters)
{
    if (!getters)
        return 0;
    for (; *getters != CG_NONE; getters++)
        if (CondGetCachedRaw(ctx, *getters) != 0)
            return 1;
    return 0;
}

static int FinInstalled(const FinState *s, const FinisherFamily *f)
{
    return FinAnySet(s->ctx, f->installed);
}

// Tells whether one row holds for the current paper and machine. The family and kind are compared
// first, so items are looked up just for rows that could still apply.
static int FinRuleApplies(const FinState *s, const FinisherFamily *f, const SizeRule &r,
                          uint8_t kind)
{
    if (r.family != f->family || r.kind != kind || !CondInList(r.machines, s->machine) ||
        !CondInList(r.papers, s->p))
        return 0;
    switch (r.when) {
    case WHEN_INSTALLED: return FinInstalled(s, f);
    case WHEN_723_FIRST_GROUP: return FinAnySet(s->ctx, kInst723First);
    default: return 1;
    }
}

static int FinHasRule(const FinState *s, const FinisherFamily *f, uint8_t kind)
{
    for (const SizeRule &r : kSizeRules)
        if (FinRuleApplies(s, f, r, kind))
            return 1;
    return 0;
}

// A rejection is tested before the list because the rejected papers are in it: on machine 175,
// paper 517 is in kSize739 but gives 0, while on a machine outside kM146 it gives 1. This is the
// size test that stapling uses.
static int FinSize(const FinState *s, const FinisherFamily *f)
{
    if (FinHasRule(s, f, SIZE_REJECT))
        return 0;
    return CondInList(f->sizes, s->p) || FinHasRule(s, f, SIZE_ADD);
}

// Wider than FinSize and used for punching and for the position items of families that can punch.
// Paper 11 in family 759 passes here but not in FinSize, so it may be punched while its staple
// type stays 0.
static int FinExtendedSize(const FinState *s, const FinisherFamily *f)
{
    return FinSize(s, f) || FinHasRule(s, f, EXT_ADD);
}

// Looks at the paper alone: neither installation nor size is tested, so a caller that needs those
// must check them itself, as FinPunchType does. A family without a list answers 0.
static int FinMultiHole(const FinState *s, const FinisherFamily *f)
{
    return f->multiHole && !CondInList(f->multiHole, s->p);
}

static int FinOneWay(uint16_t p)
{
    return CondInList(kOneWay, p);
}

static int FinPositionVetoed(const FinState *s, const FinisherFamily *f, uint8_t role)
{
    for (const PositionVeto &v : kPositionVetoes)
        if (v.family == f->family && v.role == role && CondInList(v.machines, s->machine) &&
            CondInList(v.papers, s->p))
            return 1;
    return 0;
}

// L as a family sees it: family 723 on machine 150 ignores one-way papers held with bit 1.
static int FinL(const FinState *s, const FinisherFamily *f)
{
    // For paper 8 held with bit 1 alone on machine 150, this makes L 0, so alpha and beta both
    // fail. Types 49 and 50 of family 723 still pass, since SR_ONE does not look at L and the
    // flags themselves stay nonzero.
    if ((f->flags & FAM_ONE_WAY_LAND_150) && s->machine == 150 && FinOneWay(s->p))
        return 0;
    return s->L;
}

// Asks the selected source for the paper with orientation argument 0 instead of using P from the
// state. The size test must match the family: staple-only families use the plain size, the others
// the extended one.
static int FinPort(const FinState *s, const FinisherFamily *f)
{
    int size = (f->flags & FAM_STAPLE_ONLY) ? FinSize(s, f) : FinExtendedSize(s, f);
    return FinInstalled(s, f) && size && CondSourceTrayHoldsPaper(s->ctx, s->p, 0) &&
           !FinPositionVetoed(s, f, ROLE_PORT);
}

// Mirrors FinPort with orientation argument 1. One-way papers are refused for each family that
// comes here, whatever the machine, while FinL drops them just for family 723 on machine 150.
static int FinLand(const FinState *s, const FinisherFamily *f)
{
    int size = (f->flags & FAM_STAPLE_ONLY) ? FinSize(s, f) : FinExtendedSize(s, f);
    return FinInstalled(s, f) && size && !FinOneWay(s->p) &&
           CondSourceTrayHoldsPaper(s->ctx, s->p, 1) && !FinPositionVetoed(s, f, ROLE_LAND);
}

static int FinMiddleAllowed(const FinState *s, uint8_t exclusion)
{
    // The machine's own row, else the row for every other machine.
    const MiddleExclusionRow *fallback = nullptr;
    for (const MiddleExclusionRow &r : kMiddleExclusions) {
        if (r.exclusion != exclusion)
            continue;
        if (r.machine == s->machine)
            return !CondInList(r.papers, s->p);
        if (r.machine == 0)
            fallback = &r;
    }
    // An exclusion without any fitting row forbids nothing.
    return fallback ? !CondInList(fallback->papers, s->p) : 1;
}

// Takes P and L as arguments because L may already have been cleared by FinL. The caller has
// checked installation, size and tray flags, so a rule decides on orientation and its own
// exceptions alone.
static int FinStapleCell(const FinState *s, int P, int L, uint8_t rule)
{
    int E = s->E;
    // Alpha wants the short story of "held with bit 0 and portrait, or with bit 1 and landscape";
    // beta is the reverse. With P=1, L=0, E=0, alpha is 1 and beta 0. A paper held both ways
    // satisfies both for either orientation, so such a tray can serve every alpha and beta type.
    int alpha = (P && !E) || (L && E), beta = (P && E) || (L && !E);
    int b5 = s->p == COND_PAPER_B5;
    switch (rule) {
    case SR_ONE: return 1;
    case SR_ALPHA: return alpha;
    case SR_BETA: return beta;
    // Only the P half is closed to B5. Held with bit 1, B5 still passes here on a landscape page,
    // and in the beta form on a portrait one.
    case SR_ALPHA_NO_B5_PORT: return ((P && !b5) && !E) || (L && E);
    case SR_BETA_NO_B5_PORT: return ((P && !b5) && E) || (L && !E);
    // When P holds on a portrait page the L half is already false, because it needs a landscape
    // page. Choosing between the two therefore loses no case; B5 is refused on the P side and
    // still accepted on the L side.
    case SR_775_B: return (P && !E) ? !b5 : (L && E);
    case SR_775_C: return (P && E) ? !b5 : (L && !E);
    // Refuses B5 only when it is held with bit 0 alone. If it is held both ways the corner staple
    // stays possible, whatever the page orientation.
    case SR_775_CORNER: return !(b5 && P && !L);
    case SR_775_MIDDLE: return P && !b5;
    case SR_MIDDLE_A: return P && FinMiddleAllowed(s, MX_A);
    case SR_MIDDLE_D:
        return CondGetCachedRaw(s->ctx, OPT(ndmOutputOptionTypeFinBF)) != 0 && P &&
               FinMiddleAllowed(s, MX_D);
    case SR_MIDDLE_E: return P && FinMiddleAllowed(s, MX_E);
    case SR_MIDDLE_876: return P && !CondInList(kMx876, s->p);
    default: return 0;
    }
}

static int FinStapleType(const FinState *s, const FinisherFamily *f)
{
    // Flags of 0 must stop here, since SR_ONE would otherwise accept a paper that the tray does
    // not hold in either orientation. Family 787 has no staple cells and gets its answer from
    // Fin787.
    if (!f->staples || !FinInstalled(s, f) || !FinSize(s, f) || s->flags == 0)
        return 0;
    uint16_t type = (uint16_t)CondGetCachedRaw(s->ctx, CG_STAPLE_TYPE);
    for (const StapleCell *c = f->staples; c->type; c++)
        if (c->type == type)
            return FinStapleCell(s, s->P, FinL(s, f), c->rule);
    return 0;
}

// The punch types the installed variant allows, or null.
static const uint8_t *FinVariantTypes(const FinState *s, const FinisherFamily *f)
{
    for (const PunchVariant *v = f->variants; v && v->getter != CG_NONE; v++) {
        // A row whose item is not set is skipped, so the search settles on the first set item, not
        // on the first row that suits the machine.
        if (CondGetCachedRaw(s->ctx, v->getter) == 0)
            continue;
        // The first installed item decides; pick its row for this machine.
        for (const PunchVariant *w = v; w->getter == v->getter; w++)
            if (w->machine == 0 || w->machine == s->machine)
                return w->types;
        // Once an item has decided, later items are not tried. Null makes FinTypeInList refuse
        // every punch type.
        return nullptr;
    }
    return nullptr;
}

// Accepts a null list and then finds nothing, which lets callers pass the result of
// FinVariantTypes without a check. Type 0 ends the list and never matches.
static int FinTypeInList(const uint8_t *types, uint32_t type)
{
    for (; types && *types; types++)
        if (*types == type)
            return 1;
    return 0;
}

// Answers 1 at the first row whose conditions all hold. Each test below skips a row that does not
// apply, so reaching the end of the loop body means a veto.
static int FinHalfVetoed(const FinState *s, const FinisherFamily *f, uint16_t type, uint8_t half)
{
    for (const PunchVeto &v : kPunchVetoes) {
        if (v.family != f->family || v.half != half || type < v.typeLo || type > v.typeHi ||
            !CondInList(v.machines, s->machine))
            continue;
        // Skips the row when the paper is on the spared side. With otherPapers set and the list
        // {9, 1}, paper 9 gives 1 == 1 and is skipped, while paper 13 gives 0 == 1 and goes on to
        // be vetoed. A null list skips nothing.
        if (v.papers && CondInList(v.papers, s->p) == (v.otherPapers != 0))
            continue;
        if (v.getters[0] != CG_NONE) {
            int any = CondGetCachedRaw(s->ctx, v.getters[0]) != 0 ||
                      (v.getters[1] != CG_NONE && CondGetCachedRaw(s->ctx, v.getters[1]) != 0);
            // With absent 0 the row needs at least one item to be set; with absent 1 it needs none
            // to be. The row is dropped when the two values are equal.
            if (any == (v.absent != 0))
                continue;
        }
        return 1;
    }
    return 0;
}

// Checks in turn the finisher and paper, the types of the installed variant, and the half through
// which the paper is held. Unlike stapling, it uses the extended size, so papers from EXT_ADD rows
// can get this far.
static int FinPunchType(const FinState *s, const FinisherFamily *f)
{
    if (!f->variants || FinAnySet(s->ctx, f->noPunch) || !FinInstalled(s, f) ||
        !FinExtendedSize(s, f) || s->flags == 0)
        return 0;
    uint16_t type = (uint16_t)CondGetCachedRaw(s->ctx, CG_PUNCH_TYPE);
    if (!FinTypeInList(FinVariantTypes(s, f), type) || FinHasRule(s, f, PUNCH_TYPE_REJECT))
        return 0;
    int P = s->P, L = FinL(s, f), E = s->E;
    // Must come before the split into position and pattern: 66 is 0x42, which would be read as
    // position 2 and handled as side punching. It also bypasses the veto table.
    if (type == 66)   // two holes on the long edge: portrait A4 and custom sizes only
        return P && !E && (s->p == COND_PAPER_A4 || CondIsCustomPaperCode(s->ctx, s->p));
    // The low four bits give the position and the rest the pattern. Type 17 is 0x11, position 1
    // and pattern 1; type 35 is 0x23, position 3 and pattern 2; type 49 is 0x31, pattern 3, and so
    // is not one of the multi-hole types below.
    uint32_t position = type & 0xF, pattern = type >> 4;
    // Top punching follows alpha, side punching beta.
    int top = position == 1;
    // The two halves need opposite page orientations, so at most one of them is true even when the
    // paper is held both ways. That is why the order of the two returns below does not matter.
    int halfL = L && (top ? E : !E);
    int halfP = P && (top ? !E : E);
    int multi = pattern == 1 || pattern == 2;
    int valueP = 1;
    // Replaces the P half's answer for patterns 1 and 2. With kMultiStd, type 18 on paper 9 held
    // with bit 0 gives 0, and on paper 8 it gives 1. In family 876 type 19 keeps the value 1, but
    // type 17 is a top type and still takes the multi-hole test.
    if (multi && !((f->flags & FAM_BETA_19_35) && !top))
        valueP = FinMultiHole(s, f);
    // The multi-hole result is left out on purpose of the data: it belongs to the P half, so here
    // a veto row is the one thing that can still refuse the type.
    if (halfL)
        return !FinHalfVetoed(s, f, type, HALF_L);
    if (halfP)
        return valueP && !FinHalfVetoed(s, f, type, HALF_P);
    return 0;
}

// Covers the paper size alone. It can be 1 with no finisher installed or with a NoPunch item set;
// the punch-type item is the one that tests those.
static int FinPunchSize(const FinState *s, const FinisherFamily *f)
{
    return FinExtendedSize(s, f) && !FinHasRule(s, f, PUNCH_SIZE_REJECT);
}

// ---- family 787 ----------------------------------------------------------------------------

enum Fin787Item { F787_PORT, F787_LAND, F787_A4LT, F787_MIDDLE, F787_SIZE, F787_STAPLE };

// Family 787 answers all its items here because its positions depend on paper groups and not on
// the tables. The staple item calls back into the position items, which do not call further, so
// the recursion is one level deep.
static int Fin787(const FinState *s, const FinisherFamily *f, int which)
{
    int inst = FinInstalled(s, f);
    uint16_t p = s->p;
    int a4lt = p == COND_PAPER_A4 || p == COND_PAPER_LETTER;
    DriverContext *ctx = s->ctx;
    switch (which) {
    case F787_PORT: return inst && FinOneWay(p) && CondSourceTrayHoldsPaper(ctx, p, 0);
    case F787_LAND: return inst && (a4lt || p == COND_PAPER_B5) && CondSourceTrayHoldsPaper(ctx, p, 1);
    case F787_A4LT: return inst && a4lt && CondSourceTrayHoldsPaper(ctx, p, 0);
    case F787_MIDDLE:
        // Legal takes a middle staple on machines 151, 174 and 85 alone. Elsewhere it is refused
        // before the one-way test gets a chance to accept it.
        if (p == COND_PAPER_LEGAL && s->machine != 151 && s->machine != 174 && s->machine != 85)
            return 0;
        return inst && (a4lt || FinOneWay(p)) && CondSourceTrayHoldsPaper(ctx, p, 0);
    case F787_SIZE:
        // Does not need the finisher to be installed. B5 can pass through the tray test when the
        // source holds it with orientation argument 1. CondGetFeedDirection uses just the list for
        // this family, without that tray test.
        return CondInList(kSize787, p) ||
               (p == COND_PAPER_B5 && CondSourceTrayHoldsPaper(ctx, p, 1));
    case F787_STAPLE: {
        if (!inst)
            return 0;
        int port = Fin787(s, f, F787_PORT), land = Fin787(s, f, F787_LAND);
        int a4 = Fin787(s, f, F787_A4LT);
        uint16_t type = (uint16_t)CondGetCachedRaw(ctx, CG_STAPLE_TYPE);
        // On machines 174 and 85 the two types split by page orientation: 49 needs portrait and 50
        // landscape, with the paper held the port way. On other machines both reach the default
        // below and give 0.
        if ((s->machine == 174 || s->machine == 85) && (type == 49 || type == 50))
            return (port || a4) && (type == 49 ? !s->E : s->E);
        switch (type) {
        case 33: case 34: return port || land || a4;
        case 65: return (port && !s->E) || (land && s->E);
        case 66: case 67: return (port && s->E) || (land && !s->E);
        case 68: return Fin787(s, f, F787_MIDDLE);
        default: return 0;
        }
    }
    default:
        return 0;
    }
}

// ---- entry points ------------------------------------------------------------------------------

int CondIsFinisherInstalled(DriverContext *ctx, uint16_t family)
{
    const FinisherFamily *f = FinFind(family);
    return f && FinAnySet(ctx, f->installed);
}

// Finds the family whose id block contains the item, loads the state once and hands over to the
// rule for that role. It returns -1 for an unknown id or a null context, so callers can tell that
// apart from 0, which means "not possible".
int CondGetFinisherItem(DriverContext *ctx, uint16_t id)
{
    // The family whose block holds the item, and the item's role in it.
    const FinisherFamily *f = nullptr;
    unsigned offset = 0;
    for (const FinisherFamily &k : kFamilies) {
        // Family 787 has no staple-only flag, so its six items need their own case; the general
        // count would be seven and claim one id too many.
        unsigned count = k.family == COND_FIN_787 ? 6
                         : (k.flags & FAM_STAPLE_ONLY) ? sizeof kStapleRoles
                                                        : sizeof kFullRoles;
        if (id >= k.family && id < k.family + count) {
            f = &k;
            offset = id - k.family;
        }
    }
    if (!f || !ctx)
        return -1;
    FinState s;
    FinLoadState(ctx, &s);
    // The offset of this family counts Fin787Item values, so it must leave before the role tables
    // are read. Offset 3 is the middle item here, but the staple type in a staple-only family and
    // the punch type in the others.
    if (f->family == COND_FIN_787)
        return Fin787(&s, f, (int)offset);
    uint8_t role = (f->flags & FAM_STAPLE_ONLY) ? kStapleRoles[offset] : kFullRoles[offset];
    switch (role) {
    case ROLE_PORT: return FinPort(&s, f);
    case ROLE_LAND: return FinLand(&s, f);
    case ROLE_STAPLE_SIZE: return FinSize(&s, f);
    case ROLE_PUNCH_TYPE: return FinPunchType(&s, f);
    case ROLE_STAPLE_TYPE: return FinStapleType(&s, f);
    case ROLE_PUNCH_SIZE: return FinPunchSize(&s, f);
    case ROLE_MULTI_HOLE: return FinMultiHole(&s, f);
    default: return -1;
    }
}

// Results read as bits: 1 and 2 are the two directions and 3 allows either. 0 means that no
// direction is known.
static uint32_t FinFeedCode(uint8_t code, int E)
{
    switch (code) {
    case FD_E21: return E ? 2 : 1;
    case FD_E12: return E ? 1 : 2;
    case FD_EITHER: return 3;
    case FD_PORT: return 1;
    default: return 0;
    }
}

// Picks one installed family, tests the paper size, then lets punching decide before stapling. It
// returns 0 when there is no context, no family in kFeedOrder is installed, the size does not fit
// or the staple type is unknown. It does not check that the tray really holds the paper that way.
uint32_t CondGetFeedDirection(DriverContext *ctx)
{
    if (!ctx)
        return 0;
    FinState s;
    FinLoadState(ctx, &s);
    const FinisherFamily *f = nullptr;
    // Stops at the first installed family, so with several finishers set the order of kFeedOrder
    // decides, and the size and types of the later ones are not considered.
    for (const uint16_t *fam = kFeedOrder; *fam && !f; fam++) {
        const FinisherFamily *k = FinFind(*fam);
        if (k && FinInstalled(&s, k))
            f = k;
    }
    if (!f)
        return 0;
    int size = f->family == COND_FIN_787          ? CondInList(kSize787, s.p)
               : (f->flags & FAM_FEED_EXTENDED) ? FinExtendedSize(&s, f)
                                                : FinSize(&s, f);
    if (!size)
        return 0;
    // Punching goes first: when both are on and the punch type is known, the staple type is not
    // read. An unknown punch type falls through to the staple settings.
    if (f->feedPunch && CondGetCachedRaw(ctx, CG_PUNCH_ON) == 1 && !FinAnySet(ctx, f->noPunch)) {
        uint16_t type = (uint16_t)CondGetCachedRaw(ctx, CG_PUNCH_TYPE);
        if (FinTypeInList(f->feedPunch, type)) {
            // Agrees with FinPunchType, which accepts this type just for paper held with bit 0 on
            // a portrait page.
            if (type == 66)
                return 1;
            // Top types follow the alpha pattern and the rest beta. On a portrait page type 17
            // gives 1 and type 18 gives 2; on a landscape page the two results swap.
            int top = (type & 0xF) == 1;
            return top ? (s.E ? 2 : 1) : (s.E ? 1 : 2);
        }
    }
    // With no punch deciding and no staple wanted, the paper may be fed either way. This is
    // reached only after the size test, so an unsuitable paper still gives 0.
    if (CondGetCachedRaw(ctx, CG_STAPLE_ON) == 0)
        return 3;
    uint16_t type = (uint16_t)CondGetCachedRaw(ctx, CG_STAPLE_TYPE);
    for (const FeedCell *c = f->feed; c && c->type; c++)
        if (c->type == type)
            return FinFeedCode(c->code, s.E);
    return 0;
}

// True only when direction 1 is required. A result of 3 makes this and CondNeedsFeedDirection2
// both 0, as does a result of 0, so a caller that must tell free choice from failure needs
// CondGetFeedDirection.
int CondNeedsFeedDirection1(DriverContext *ctx)
{
    return CondGetFeedDirection(ctx) == 1;
}

int CondNeedsFeedDirection2(DriverContext *ctx)
{
    return CondGetFeedDirection(ctx) == 2;
}
