// Watermark statuses: the working stamp field by field (16) and the stamp a job uses with the
// watermark switch (17).
#include "api_status.h"
#include "ctx.h"
#include "itm_access.h"
#include "itm_ids.h"
#include "mem.h"
#include "pst.h"
#include "val.h"
#include <string.h>

// Converts between a caller's flat, versioned watermark record and the driver's settings items.
// Setting copies the record, checks its fields against the kind, writes the items inside an undo
// span and saves them as stamp 256 before the span is popped. Reading loads that stamp inside such
// a span, fills the record from the items and pops, so job settings return as they were. The
// second status selects which stamp a job uses and whether the switch is on. The two public
// functions at the end pick the path by status ID.
#define API_STAMP_WORKING 256
enum { WM_NONE = 0, WM_TEXT = 1, WM_BITMAP = 2, WM_FILE = 3, WM_PATTERN = 128 };
// Byte offsets in the caller's record. The texts are unaligned: text takes 44 to 76, font 77 to
// 108 and image 109 to 368, and three spare bytes follow before the pitch at 372.
enum { WO_KIND = 4, WO_POSITION = 8, WO_OPAQUE = 12, WO_FIRST = 16, WO_STYLE = 20, WO_EFFECT = 24, WO_COLOR = 28,
       WO_DENSITY = 32, WO_SIZE = 36, WO_ANGLE = 40, WO_TEXT = 44, WO_FONT = 77, WO_IMAGE = 109, WO_PITCH = 372,
       WO_TEXT_PATTERN = 376, WO_TILE_PATTERN = 380, WO_TILE_COLOR = 384, WO_TILE_DENSITY = 388, WO_TILE_MASK = 392,
       WO_TILE_ROTATE = 396, WO_SECRET = 400, WO_RESERVED = 404, WO_TWO_PLANE = 412, WO_ORDER = 416 };

// The sizes end on field boundaries: 372 stops just before WO_PITCH, 412 just before WO_TWO_PLANE,
// and 420 just after WO_ORDER.
static const ApiRecordVersion kWatermarkVersions[] = {{372, 1}, {412, 3}, {420, 10}};

// Answers of ApiReadWmCaps; each stays 0 unless the record is version 3 or later and the kind is
// text or bitmap.
struct ApiWmCaps {
    int textTwoPlane, imageTwoPlane, order;
};

// The text kinds: kind 1, and the pattern with a text.
static int ApiIsTextKind(uint32_t kind, const char *text)
{
    // A pattern with an empty text is not a text kind, so its font, colour and tile fields are
    // neither checked nor written.
    return kind == WM_TEXT || (kind == WM_PATTERN && text[0]);
}

// Writes the three components of a table colour to the items r, g and b, for the text colour as
// well as the tile colour.
static void ApiPutColor(DriverContext *ctx, uint32_t color, uint16_t r, uint16_t g, uint16_t b)
{
    // The lookup compares the low byte only, so 257 would find row 1; the test against 6 stops
    // such values.
    const ApiColorEntry *e = ApiFindColorEntry(color);
    if (!e || color > 6)
        return;    // colour 7 has no row: the components stay
    ApiPutItem(ctx, r, e->red);
    ApiPutItem(ctx, g, e->green);
    ApiPutItem(ctx, b, e->blue);
}

// Capability 77 lists the kinds offered for the two-plane stamp; 78 offers the print order.
static int ApiReadWmCaps(DriverContext *ctx, uint32_t version, uint32_t kind, ApiWmCaps *caps)
{
    memset(caps, 0, sizeof *caps);
    // Not an error: the caller goes on with all flags at 0. The return value 0 is left for a
    // failed allocation.
    if (version < 3 || (kind != WM_TEXT && kind != WM_BITMAP))
        return 1;
    // Asked twice: without a buffer for the number of entries, then with one for the entries.
    int count = ApiAskCapability(ctx, 77, nullptr);
    if (count > 0) {
        int32_t *list = (int32_t *)MemAllocZero((size_t)count * 4 + 16);
        if (!list)
            return 0;
        int got = ApiAskCapability(ctx, 77, list);
        // The second answer counts only if it fits the buffer sized by the first; otherwise both
        // two-plane flags stay 0.
        if (got > 0 && got <= count) {
            caps->textTwoPlane = ApiListHolds(list, got, WM_TEXT);
            caps->imageTwoPlane = ApiListHolds(list, got, WM_BITMAP);
        }
        MemFree(list);
    }
    caps->order = ApiIsCapabilityOffered(ctx, 78);
    return 1;
}

// Returns 1 when the stamp was saved, otherwise -1. Every check stands before CtxPushUndo, so a
// rejected record needs no pop.
static int ApiSetWatermark(DriverContext *ctx, void *in)
{
    uint32_t v = ApiRecGet(in, 0);
    if (!ApiIsVersionAllowed(kWatermarkVersions, 3, v))
        return -1;
    // A copy of exactly the caller's version, texts terminated within their fields.
    BYTE rec[420 + 4] = {};
    // The copy is zeroed first, so fields beyond the caller's version read as 0. Version 0 takes
    // the size of version 1.
    memcpy(rec, in, ApiFindRecordVersion(kWatermarkVersions, 3, v ? v : 1)->size);
    // Each buffer is one byte longer than its field, which keeps a terminator even when the caller
    // fills the field completely.
    char text[34] = {}, font[33] = {}, image[261] = {};
    memcpy(text, rec + WO_TEXT, 33);
    memcpy(font, rec + WO_FONT, 32);
    memcpy(image, rec + WO_IMAGE, 260);
    // Reads from the copy at each call, so a later ApiRecPut into rec is seen by the checks and
    // writes below.
    auto at = [&](uint32_t offset) { return ApiRecGet(rec, offset); };
    uint32_t kind = at(WO_KIND);
    ApiWmCaps caps;
    if (!ApiReadWmCaps(ctx, v, kind, &caps)) {
        ApiSetContextError(ctx, API_ERR_GENERAL);
        return -1;
    }
    if (kind != WM_NONE && kind != WM_TEXT && kind != WM_BITMAP && kind != WM_FILE && kind != WM_PATTERN)
        return -1;
    // A pattern needs API level 3, record version 2 and the bit tested by ApiFunc1Bit0, all
    // together.
    if (kind == WM_PATTERN && (ApiGetLevel() < 3 || v < 2 || !ApiFunc1Bit0(ctx)))
        return -1;
    // Blanks both texts, as not every kind writes them; a text stamp, for instance, sets no image.
    ApiPutItemText(ctx, ITEM_wdmWmChar, "", 1);
    ApiPutItemText(ctx, ITEM_wdmWmImage, "", 1);
    int textKind = ApiIsTextKind(kind, text), imageKind = kind == WM_BITMAP;
    if ((textKind || imageKind) && !ValIsInBuiltinList(ITEM_wdmWmPosi, (int32_t)at(WO_POSITION)))
        return -1;
    if (((kind >= WM_TEXT && kind <= WM_FILE) || textKind) && at(WO_OPAQUE) > 1)
        return -1;
    if (at(WO_FIRST) > 1)
        return -1;
    // Where text can go to the two-plane stamp, the colour is forced to 0 before it is read, so
    // the caller's value is ignored and cannot cause a rejection.
    int plainColor = caps.textTwoPlane && kind == WM_TEXT;
    if (plainColor)
        ApiRecPut(rec, WO_COLOR, 0);
    uint32_t color = at(WO_COLOR);
    if (textKind) {
        if (at(WO_STYLE) > 3 || at(WO_EFFECT) > 4 || at(WO_DENSITY) > 100)
            return -1;
        if (kind == WM_TEXT && color > 7)
            return -1;
        // Patterns take only the rows for black (0), cyan (4) and magenta (5) of the colour table.
        if (kind == WM_PATTERN && color != 0 && color != 4 && color != 5)
            return -1;
        if (at(WO_SIZE) < 6 || at(WO_SIZE) > 999 || at(WO_ANGLE) > 359)
            return -1;
        // A pattern counted as text kind has a text by definition, so only kind 1 needs the text
        // test; both need a font.
        if ((kind == WM_TEXT && !text[0]) || !font[0])
            return -1;
        if (!ApiIsFontInstalled(ctx, font)) {
            ApiSetContextError(ctx, API_ERR_FONT);
            return -1;
        }
    }
    // WO_SIZE has two meanings: font points from 6 to 999 for text, a scale from 30 to 999 for a
    // bitmap.
    if (imageKind && (at(WO_SIZE) < 30 || at(WO_SIZE) > 999))
        return -1;
    if (kind == WM_BITMAP || kind == WM_FILE) {
        if (!image[0] || !ApiCheckFileArgument(ctx, (int)kind, image)) {
            ApiSetContextError(ctx, API_ERR_FILE);
            return -1;
        }
    }
    // For a pattern the image field may be empty but holds at most 32 characters.
    if (kind == WM_PATTERN && strlen(image) > 32)
        return -1;
    // A turned text is accepted only at position 0 or 64: angle 45 with position 64 passes, angle
    // 45 with position 1 fails.
    if (textKind && at(WO_ANGLE) != 0 && at(WO_POSITION) != 0 && at(WO_POSITION) != 64)
        return -1;
    if (kind == WM_PATTERN && textKind
        && (at(WO_PITCH) > 999 || at(WO_TEXT_PATTERN) > 10 || at(WO_TILE_PATTERN) > 10 || at(WO_TILE_COLOR) > 7
            || at(WO_TILE_MASK) > 10 || at(WO_TILE_DENSITY) > 100))
        return -1;
    if (kind == WM_PATTERN && at(WO_SECRET) > 7)
        return -1;
    // Fields that the version, kind or capability does not support are ignored, not rejected.
    int twoPlane = v >= 3 && ((kind == WM_TEXT && caps.textTwoPlane) || (kind == WM_BITMAP && caps.imageTwoPlane));
    int order = v >= 3 && (kind == WM_TEXT || kind == WM_BITMAP) && caps.order;
    if ((twoPlane && at(WO_TWO_PLANE) > 1) || (order && at(WO_ORDER) > 1))
        return -1;

    // Applied on a copy of the settings and saved as the working stamp only.
    CtxPushUndo(ctx);
    ApiPutItem(ctx, ITEM_ndmWmKind, kind);
    if (textKind)
        ApiPutItem(ctx, ITEM_wdmWmUnit, 0);
    if (textKind || imageKind)
        ApiPutItem(ctx, ITEM_wdmWmPosi, at(WO_POSITION));
    ApiPutItem(ctx, ITEM_wdmWmOpaque, at(WO_OPAQUE));
    ApiPutItem(ctx, ITEM_wdmWmPage, at(WO_FIRST));
    // The record has no page range, so the stamp gets the fixed range 1 to 1.
    ApiPutItem(ctx, ITEM_wdmWmStartPage, 1);
    ApiPutItem(ctx, ITEM_wdmWmEndPage, 1);
    if (textKind) {
        ApiPutItem(ctx, ITEM_wdmWmFontStyle, at(WO_STYLE));
        ApiPutItem(ctx, ITEM_wdmWmEffect, at(WO_EFFECT));
        ApiPutItem(ctx, ITEM_wdmWmColor, color);
        ApiPutColor(ctx, color, ITEM_wdmWmColorR, ITEM_wdmWmColorG, ITEM_wdmWmColorB);
        ApiPutItem(ctx, ITEM_wdmWmDensity, at(WO_DENSITY));
        ApiPutItem(ctx, ITEM_wdmWmFontPoint, at(WO_SIZE));
        ApiPutItem(ctx, ITEM_wdmWmAngle, at(WO_ANGLE));
        ApiPutItemText(ctx, ITEM_wdmWmChar, text, sizeof text);
        ApiPutItemText(ctx, ITEM_wdmWmFontName, font, sizeof font);
    }
    if (imageKind)
        ApiPutItem(ctx, ITEM_wdmWmFontScale, at(WO_SIZE));
    if (kind == WM_BITMAP || kind == WM_FILE || kind == WM_PATTERN)
        ApiPutItemText(ctx, ITEM_wdmWmImage, image, sizeof image);
    if (kind == WM_PATTERN && textKind) {
        ApiPutItem(ctx, ITEM_wdmWmLinePitch, at(WO_PITCH));
        ApiPutItem(ctx, ITEM_wdmWmTextPattern, at(WO_TEXT_PATTERN));
        ApiPutItem(ctx, ITEM_wdmWmTilePattern, at(WO_TILE_PATTERN));
        ApiPutItem(ctx, ITEM_wdmWmTileColor, at(WO_TILE_COLOR));
        ApiPutColor(ctx, at(WO_TILE_COLOR), ITEM_wdmWmTileColorR, ITEM_wdmWmTileColorG, ITEM_wdmWmTileColorB);
        ApiPutItem(ctx, ITEM_wdmWmTileDensity, at(WO_TILE_DENSITY));
        ApiPutItem(ctx, ITEM_wdmWmTileMask, at(WO_TILE_MASK));
        // Only the lowest bit counts and is stored as 2 or 0: 3 gives 2, while 2 gives 0.
        // ApiGetWatermark turns any nonzero item back into 1.
        ApiPutItem(ctx, ITEM_wdmWmTileRotate, (at(WO_TILE_ROTATE) & 1) ? 2 : 0);
    }
    // Also covers the pattern without a text, which skipped the text block above.
    if (kind == WM_PATTERN) {
        ApiPutItemText(ctx, ITEM_wdmWmChar, text, sizeof text);
        ApiPutItem(ctx, ITEM_wdmWmSecretPattern, at(WO_SECRET));
    }
    if (twoPlane)
        ApiPutItem(ctx, ITEM_wdmWMPrinterStamp2PlanePrint, at(WO_TWO_PLANE));
    if (order)
        ApiPutItem(ctx, ITEM_wdmWMFuncSelectOrder, at(WO_ORDER));
    // Must run before the pop, while the items written above are still in place.
    int saved = PstSaveStampAt(ctx, API_STAMP_WORKING);
    CtxPopUndo(ctx, 1);
    return saved ? 1 : -1;
}

// Returns the record size, or -1 with a context error. A null record is a size query and needs no
// stored stamp.
static int ApiGetWatermark(DriverContext *ctx, void *record, uint32_t v)
{
    if (!ApiIsVersionAllowed(kWatermarkVersions, 3, v)) {
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    int size = (int)ApiFindRecordVersion(kWatermarkVersions, 3, v)->size;
    if (!record || size == 0)
        return size;
    if (!ApiHasApiStamp(ctx)) {
        ApiSetContextError(ctx, API_ERR_NO_STAMP);
        return -1;
    }
    CtxPushUndo(ctx);
    // Blanked inside the undo span, so a text that the load does not fill reads as empty and not
    // as the job's own.
    ApiPutItemText(ctx, ITEM_wdmWmChar, "", 1);
    ApiPutItemText(ctx, ITEM_wdmWmImage, "", 1);
    PstLoadStampAt(ctx, API_STAMP_WORKING);
    uint32_t kind = ApiItem(ctx, ITEM_ndmWmKind);
    // Version 1 has no pattern fields. This exit lies after the push, so it has to pop first.
    if (kind == WM_PATTERN && v < 2) {
        CtxPopUndo(ctx, 1);
        ApiSetContextError(ctx, API_ERR_VERSION);
        return -1;
    }
    BYTE *rec = (BYTE *)record;
    // Leaves the version in the first four bytes alone; fields that do not apply to the kind are
    // returned as 0.
    memset(rec + 4, 0, (size_t)size - 4);
    ApiRecPut(rec, WO_KIND, kind);
    char text[34];
    ApiGetItemText(ctx, ITEM_wdmWmChar, text, sizeof text);
    int textKind = ApiIsTextKind(kind, text), imageKind = kind == WM_BITMAP;
    if (textKind || imageKind)
        ApiRecPut(rec, WO_POSITION, ApiItem(ctx, ITEM_wdmWmPosi));
    if ((kind >= WM_TEXT && kind <= WM_FILE) || textKind)
        ApiRecPut(rec, WO_OPAQUE, ApiItem(ctx, ITEM_wdmWmOpaque));
    ApiRecPut(rec, WO_FIRST, ApiItem(ctx, ITEM_wdmWmPage));
    if (textKind) {
        ApiRecPut(rec, WO_STYLE, ApiItem(ctx, ITEM_wdmWmFontStyle));
        ApiRecPut(rec, WO_EFFECT, ApiItem(ctx, ITEM_wdmWmEffect));
        ApiRecPut(rec, WO_COLOR, ApiItem(ctx, ITEM_wdmWmColor));
        ApiRecPut(rec, WO_DENSITY, ApiItem(ctx, ITEM_wdmWmDensity));
        ApiRecPut(rec, WO_SIZE, ApiItem(ctx, ITEM_wdmWmFontPoint));
        ApiRecPut(rec, WO_ANGLE, ApiItem(ctx, ITEM_wdmWmAngle));
        memcpy(rec + WO_TEXT, text, 33);
        ApiGetItemText(ctx, ITEM_wdmWmFontName, (char *)rec + WO_FONT, 32);
    } else if (imageKind) {
        ApiRecPut(rec, WO_SIZE, ApiItem(ctx, ITEM_wdmWmFontScale));
    }
    if (kind == WM_BITMAP || kind == WM_FILE || (kind == WM_PATTERN && v >= 2))
        ApiGetItemText(ctx, ITEM_wdmWmImage, (char *)rec + WO_IMAGE, 260);
    if (v >= 2) {
        if (kind == WM_PATTERN && textKind) {
            ApiRecPut(rec, WO_PITCH, ApiItem(ctx, ITEM_wdmWmLinePitch));
            ApiRecPut(rec, WO_TEXT_PATTERN, ApiItem(ctx, ITEM_wdmWmTextPattern));
            ApiRecPut(rec, WO_TILE_PATTERN, ApiItem(ctx, ITEM_wdmWmTilePattern));
            ApiRecPut(rec, WO_TILE_COLOR, ApiItem(ctx, ITEM_wdmWmTileColor));
            ApiRecPut(rec, WO_TILE_DENSITY, ApiItem(ctx, ITEM_wdmWmTileDensity));
            ApiRecPut(rec, WO_TILE_MASK, ApiItem(ctx, ITEM_wdmWmTileMask));
            ApiRecPut(rec, WO_TILE_ROTATE, ApiItem(ctx, ITEM_wdmWmTileRotate) ? 1 : 0);
        }
        if (kind == WM_PATTERN)
            ApiRecPut(rec, WO_SECRET, ApiItem(ctx, ITEM_wdmWmSecretPattern));
    }
    if (v >= 3) {
        ApiWmCaps caps;
        // The result can be ignored: after a failed allocation the flags are 0 and both fields
        // stay 0.
        ApiReadWmCaps(ctx, v, kind, &caps);
        if ((kind == WM_TEXT && caps.textTwoPlane) || (kind == WM_BITMAP && caps.imageTwoPlane))
            ApiRecPut(rec, WO_TWO_PLANE, ApiItem(ctx, ITEM_wdmWMPrinterStamp2PlanePrint));
        if (caps.order)
            ApiRecPut(rec, WO_ORDER, ApiItem(ctx, ITEM_wdmWMFuncSelectOrder));
    }
    CtxPopUndo(ctx, 1);
    return size;
}

// Turning the switch off skips the number check and keeps the stamp chosen before.
static int ApiSetStampChoice(DriverContext *ctx, const void *record)
{
    uint32_t number = ApiRecGet(record, 4), on = ApiRecGet(record, 28);
    if (on == 0) {
        ApiPutItem(ctx, ITEM_ndmFuncSelectWaterMark, 0);
        return 1;
    }
    if (number == API_STAMP_WORKING) {
        if (!ApiHasApiStamp(ctx))
            return -1;
    } else {
        int32_t *list = nullptr;
        // Ordinary stamps must appear in the list of capability 32, which is freed here whether or
        // not the number is found.
        int count = ApiFetchCapabilityList(ctx, 32, &list);
        int listed = count > 0 && ApiListHolds(list, count, (int32_t)number);
        MemFree(list);
        if (!listed)
            return -1;
    }
    // Callers count stamps from 1, the item from 0: 3 is stored as 2. The working stamp keeps 256
    // in both.
    ApiPutItem(ctx, ITEM_ndmWmID, number == API_STAMP_WORKING ? API_STAMP_WORKING : number - 1);
    ApiPutItem(ctx, ITEM_ndmFuncSelectWaterMark, on);
    return 1;
}

// Any ID other than 16 is handled as the stamp choice, so the status table must route only 16 and
// 17 here.
int ApiSetWatermarkStatus(DriverContext *ctx, uint32_t id, void *record, uint8_t *, int)
{
    if (!record)
        return -1;
    return id == 16 ? ApiSetWatermark(ctx, record) : ApiSetStampChoice(ctx, record);
}

// For the stamp choice the size 32 is returned with or without a record, and the version is not
// looked at.
int ApiGetWatermarkStatus(DriverContext *ctx, uint32_t id, void *record, uint32_t version)
{
    if (id == 16)
        return ApiGetWatermark(ctx, record, version);
    if (record) {
        uint32_t stamp = ApiItem(ctx, ITEM_ndmWmID);
        ApiRecPut(record, 4, stamp == API_STAMP_WORKING ? API_STAMP_WORKING : stamp + 1);
        ApiRecPut(record, 28, ApiItem(ctx, ITEM_ndmFuncSelectWaterMark));
    }
    return 32;
}
