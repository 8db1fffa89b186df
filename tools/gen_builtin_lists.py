#!/usr/bin/env python3
"""Writes common/tables/val_builtin_lists.cpp: the built-in value lists of this model, one row per
item whose raw values are restricted to a fixed list, as static data.

A row is (item, values); a value is a number or an inclusive range (first, last). Rows with the
same values share one array. Run from the repository root after a change of the rows below:
    python3 tools/gen_builtin_lists.py"""
import os
import sys

TRAYS = [7, 1, 3, 2, 256, 11, 4, 261, 286]          # automatic, trays 1-4, LCT, manual, mass, cover
PAPERS = [(1, 31), 34, 37, 38, 43, 70, 88, 256, (267, 271), (512, 514), (384, 393)]  # 56 codes
# Output papers: every standard code, the custom size, the driver's own sizes 267-271 and
# 512-561, the user sizes, the custom entry of the output list and 1024-1028 (same as the
# document, automatic).
OUT_PAPERS = [(1, 118), 256, (267, 271), (384, 393), 448, (512, 561), (1024, 1028)]   # 190 codes
NUP_TYPES = [(0, 3), 17, 18, (33, 36), (49, 52), (65, 68), (81, 84), (97, 100), (113, 116),
             129, 130, 145, 146, (161, 164), 177, 178, 193, 194, 209]           # 43 values
RESOLUTIONS = [150, 200, 300, 400, 600, 1200, 2400]
MEDIA = [(0, 11)]
OFF_ON = [0, 1]
USER_CMM = (200, 215)        # stored values of the user colour-matching entries 0-15

# The options of the model's items, as their value tables give them.
MODEL_OPTIONS = [
    (7, [1, 2]), (8, PAPERS), (13, TRAYS), (14, RESOLUTIONS), (15, [1, 2]), (36, OFF_ON),
    (37, [(0, 15)]), (38, RESOLUTIONS), (53, [(0, 4)]), (54, MEDIA), (87, [(0, 3)]),
    (91, [(0, 2)]), (92, NUP_TYPES), (94, [(1, 3), (17, 22)]), (95, [(0, 3)]), (108, [(0, 6)]),
    (110, [(0, 6)]), (111, [(0, 2)]), (112, [(0, 6)]), (113, [(0, 2)]), (119, [(0, 3)]),
    (120, [(0, 3), (17, 19), (33, 35), (49, 51)]), (122, [(0, 2)]), (123, TRAYS), (124, [(0, 3)]),
    (125, TRAYS), (126, [(0, 2)]), (127, TRAYS), (128, OFF_ON), (129, [(0, 3)]), (171, OFF_ON),
    (177, [(0, 4)]), (178, [17, 18]), (180, [(0, 2)]), (181, OFF_ON), (182, OFF_ON),
    (200, [(0, 2)]), (209, [(0, 5)]), (227, [(0, 2), (16, 18)]), (229, [(0, 2)]), (232, [(0, 4)]),
    (342, TRAYS), (343, [1, 2]), (346, TRAYS), (347, [1, 2]), (403, OFF_ON), (404, MEDIA),
    (405, MEDIA), (406, MEDIA), (407, MEDIA), (444, OFF_ON), (512, [(0, 3)]), (522, [(0, 2)]),
    (523, [(0, 2)]), (526, [(0, 2)]), (602, [(0, 3)]), (918, TRAYS), (919, [1, 2]),
    (928, [(0, 2)]), (954, NUP_TYPES), (955, [(1, 3), (17, 22)]),
    (956, [(0, 3), (17, 19), (33, 35), (49, 51)]), (957, [1, 2, 17, 18, 33, 34, 49, 50, (65, 68)]),
    (967, [(0, 2)]), (968, [(0, 2)]), (969, [(0, 2)]), (997, [0] + TRAYS), (998, [0] + TRAYS),
    (999, [0] + TRAYS), (1002, [(0, 2)]), (1003, [0] + TRAYS), (1004, [(0, 2)]), (1110, [(0, 2)]),
    (1162, [1, 2]), (10012, [0, 64, 128, 256, 512, 1024]),
    (10175, PAPERS), (10176, PAPERS), (10177, PAPERS), (10178, PAPERS), (10200, PAPERS),
    (10202, PAPERS), (10207, MEDIA), (10208, MEDIA), (10209, MEDIA), (10210, MEDIA),
    (10232, MEDIA), (10234, MEDIA), (10276, [0] + TRAYS), (10277, [0] + TRAYS),
    (10278, [0] + TRAYS), (10279, [0] + TRAYS), (10280, [0] + TRAYS),
    (46, OUT_PAPERS),
]

# Items the default walk tests against their own list: the model's options where it has
# them, and always the value the walk itself stores as the default.
DEFAULT_WALK = [
    (39, RESOLUTIONS),                  # ndmDstResolutionH, as ndmDstResolutionW
    (88, OFF_ON),                       # ndmScaleCentering
    (93, [(0, 3)]),                     # ndmNUPLine: none, solid, dashed, dotted
    (109, [(0, 2), 4]),                 # ndmHFDateForm: the three forms and the default 4
    (117, [(0, 3), 128]),               # ndmWmKind: none, text, bitmap, own file, security pattern
    (121, [0, 33, 34, 49, 50, (65, 68)]),  # ndmStapleType: 0 none
    (130, OFF_ON),                      # ndmColorMatching
    (131, [(0, 2)]),                    # ndmICMType: all objects, per object (two forms)
    (132, [(0, 3)]),                    # ndmICMIntent: the four rendering intents
    (133, [(0, 3), USER_CMM]),          # ndmColorMatchingMode and the user entries
    (134, [(0, 2)]),                    # ndmColorMode
    (135, OFF_ON),                      # ndmCharBlack
    (136, OFF_ON),                      # ndmAutoCorrectPhoto
    (137, [(0, 3), 257]),               # ndmDitherType: the default 257
    (174, [(0, 255)]),                  # ndmImagePrint: any 8-bit value
    (175, [(0, 2)]),                    # ndmColorProcess
    (176, OFF_ON),                      # ndmUseUserMacro
    (179, [(0, 2), (32, 39)]),          # ndmUserPrintMacro: the user quality sets 32-39
    (199, OFF_ON),                      # ndmCosmeticLine
    (228, OFF_ON),                      # ndmRemotePrint
    (242, [(0, 2)]),                    # ndmDriverType
    (243, OFF_ON),                      # ndmAPIUseFlag
    (398, [(0, 2)]),                    # ndmPassMode
]

# The value sets the external driver API tests a SET against.
API_SETS = [
    (173, [(0, 5)]),                    # ndmExtPrintArea
    (201, [(0, 14), (32, 47), 255]),    # ndmEmulation
    (183, OFF_ON), (184, OFF_ON), (187, OFF_ON), (193, OFF_ON), (383, OFF_ON), (393, OFF_ON),
    (394, OFF_ON), (539, OFF_ON), (10358, OFF_ON),
    # watermark
    (939, [0, 1, 2, 4, 8, 16, 32, 64, 65, 66, 68, 72, 80, 96]),  # wdmWmPosi
    (935, OFF_ON), (941, OFF_ON), (951, [(0, 3)]), (938, [(0, 4)]), (947, [(0, 7)]),
    (937, [(0, 100)]), (946, [(6, 999)]), (952, [(30, 999)]), (944, [(0, 359)]),
    (1022, [(0, 999)]), (1023, [(0, 10)]), (1024, [(0, 10)]), (1025, [(0, 7)]),
    (1029, [(0, 100)]), (1030, [(0, 10)]), (1031, [0, 2]), (1032, [(0, 7)]), (1081, OFF_ON),
    (1098, OFF_ON),
]

# Switches (0 off, 1 on) and small codes of the device mode, the colour adjustments per object
# and the installed options.
SWITCHES = [(i, OFF_ON) for i in
            list(range(55, 86)) +                       # ndmFuncSelectScale .. FreeShortOver
            list(range(100, 104)) +                     # ndmHFFuncSelectDate .. Order
            list(range(144, 148)) +                     # ndmPlaneUseCMYKCyan .. Black
            [153, 154, 155] + list(range(159, 169)) +   # ndmQualityFunc...
            [185, 186] + list(range(188, 193)) + list(range(194, 199)) +  # ndmExtOutput...
            [381, 382, 385, 386, 387, 388, 389, 391, 392] +             # ndmExtOutput2...
            list(range(514, 521)) +                     # ndmCopyProtectFuncSelect...
            [530, 531, 532, 537] + list(range(540, 546)) + [561] +       # ndmFunc2Select...
            [601, 607] +                                # ndmPreviewPrint, ndmSharedPrnData
            [10014, 10018, 10020, 10021]]             # installed input options
SMALL_CODES = [
    (603, OFF_ON),                      # ndmTonerSaveDensityType
    (604, [(0, 2)]), (605, [(0, 2)]), (606, [(0, 2)]),   # toner-save densities
    (679, [(1, 3)]),                    # ndmNupLayout
    (680, [1, 2]),                      # ndmBookLayout
    (958, [(0, 3)]), (959, [(0, 3)]), (960, [(0, 3)]),   # intents per object
    (961, [(0, 3), USER_CMM]), (962, [(0, 3), USER_CMM]), (963, [(0, 3), USER_CMM]),
    (964, [(0, 2)]), (965, [(0, 2)]), (966, [(0, 2)]),   # colour modes per object
]

ROWS = MODEL_OPTIONS + DEFAULT_WALK + API_SETS + SWITCHES + SMALL_CODES
ROW_COUNT = 259


def expand(values):
    out = []
    for v in values:
        if isinstance(v, tuple):
            out.extend(range(v[0], v[1] + 1))
        else:
            out.append(v)
    if len(set(out)) != len(out):
        sys.exit("duplicate value in %r" % (values,))
    return out


def main():
    rows = sorted(((item, expand(values)) for item, values in ROWS), key=lambda r: r[0])
    items = [r[0] for r in rows]
    if len(set(items)) != len(items):
        sys.exit("an item has two rows: %r" % sorted(i for i in items if items.count(i) > 1))
    if len(rows) != ROW_COUNT:
        sys.exit("%d rows, not %d" % (len(rows), ROW_COUNT))
    arrays = {}
    lines = []
    for item, values in rows:
        key = tuple(values)
        if key not in arrays:
            arrays[key] = "kList%d" % item
            body = ", ".join(str(v) for v in values)
            lines.append("static const int32_t %s[] = {%s};" % (arrays[key], body))
    out = ["// Built-in value lists: the raw values an item may take in this model, one row per item whose",
           "// values are restricted to a fixed list. Written by tools/gen_builtin_lists.py; change the",
           "// rows there.",
           '#include "val_builtin_lists.h"',
           ""]
    out += lines
    out += ["", "static const BuiltinValueList kBuiltinLists[] = {"]
    out += ["    {%d, %d, %s}," % (item, len(values), arrays[tuple(values)]) for item, values in rows]
    out += ["    {0, 0, nullptr},", "};", "",
            "const BuiltinValueList *ValGetBuiltinLists(void)", "{", "    return kBuiltinLists;", "}", ""]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common", "tables",
                        "val_builtin_lists.cpp")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
