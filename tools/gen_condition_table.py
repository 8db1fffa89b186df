#!/usr/bin/env python3
"""Writes common/tables/val_condition_data.cpp: the PJL command table of this model (48 rows,
their value rows, side lists and the condition and set chains) as static data.

Rows: (item, keyword, kind mask, value type, test bits, side list, values or None).
A value: (driver value, PJL text, flags, conditions, sets); conditions are (item, value) pairs
ORed; sets are (item, value, link flags)."""
import os

FIN_ANY = [10061, 10059, 10077, 10076, 10075, 10074]
FIN_NO_PUNCH = [10077, 10076, 10075, 10074]
STAPLERS = [10059, 10077, 10076, 10075, 10074]

def v(value, text, flags=0, cond=(), sets=()):
    return (value, text, flags, [(i, 1) for i in cond] if cond and isinstance(cond[0], int) else list(cond), list(sets))

# Paper words the device understands: 14 is Folio, 513 Foolscap.
TRAY_PAPERS = [(0, "NONE"), (8, "A3"), (9, "A4"), (11, "A5"), (12, "JISB4"), (13, "JISB5"), (1, "LETTER"),
               (5, "LEGAL"), (3, "LEDGER"), (6, "HALFLETTER"), (7, "EXECUTIVE"), (514, "FGL"),
               (513, "FOOLSCAP"), (14, "FOLIO"), (256, "CUSTOM")]
MANUAL_PAPERS = [(0, "NONE"), (8, "A3"), (9, "A4"), (11, "A5"), (70, "A6"), (12, "JISB4"), (13, "JISB5"),
                 (1, "LETTER"), (5, "LEGAL"), (6, "HALFLETTER"), (3, "LEDGER"), (7, "EXECUTIVE"),
                 (514, "FGL"), (513, "FOOLSCAP"), (14, "FOLIO"), (256, "CUSTOM")]
MEDIA = [(300, "PLAINORRECYCLED"), (301, "AUTO"), (1, "PLAIN"), (260, "RECYCLED"), (264, "COLOR"),
         (258, "SPECIAL"), (265, "LETTERHEAD"), (268, "BOND"), (267, "PREPUNCHED"), (266, "PREPRINTED"),
         (269, "CARDSTOCK"), (262, "LABELS"), (2, "TRANSPARENCY"), (257, "THICK")]
ORIENT = [v(0, "PORTRAIT"), v(1, "LANDSCAPE")]
RES = [v(600, "600", sets=[(178, 17, 1), (176, 0, 0)])]

def plain(pairs):
    return [v(a, b) for a, b in pairs]

out_bins = [v(2, "UPPER"), v(13, "INNER", cond=[10056]), v(37, "FINISHERPROOF", cond=[10061]),
            v(38, "FINISHERSHIFT", cond=[10061])]
out_bins += [v(31, "FINISHERPROOF", 0x10, FIN_NO_PUNCH), v(32, "FINISHERSHIFT", 0x10, FIN_NO_PUNCH),
             v(34, "FINISHERSHIFT", 0x10, [10059]), v(33, "FINISHERPROOF", 0x10, [10059]),
             v(35, "FINISHERBOOKLET", 0, [10059])]
out_bins += [v(13 + n, "OPTIONALOUTPUTBIN%d" % n, 0, [10048]) for n in range(1, 11)]
out_bins += [v(0, "UPPER", 0x10)]

staple = [v(34, "LEFTTOPSLANT", 0, STAPLERS, [(63, 1, 0)]), v(33, "RIGHTTOPSLANT", 0, STAPLERS, [(63, 1, 0)])]
staple += [v(65, "TOP2", 0, FIN_ANY, [(63, 1, 0)]), v(67, "LEFT2", 0, FIN_ANY, [(63, 1, 0)]),
           v(66, "RIGHT2", 0, FIN_ANY, [(63, 1, 0)]), v(68, "BOOKLET", 0, [10059], [(63, 1, 0)]),
           v(50, "LEFTTOP", 0, FIN_ANY, [(63, 1, 0)]), v(49, "RIGHTTOP", 0, FIN_ANY, [(63, 1, 0)]),
           v(0, "OFF", 0x1, (), [(63, 0, 0)])]

punch = [v(1, "TOP", 0, [10075, 10074], [(62, 1, 0)]), v(2, "RIGHT", 0, [10075, 10074], [(62, 1, 0)]),
         v(3, "LEFT", 0, [10075, 10074], [(62, 1, 0)])]
for base, item, flags in ((17, 10074, 0x110), (33, 10075, 0x110), (49, 10076, 0x10)):
    punch += [v(base, "TOP", flags, [item], [(62, 1, 0)]), v(base + 1, "RIGHT", flags, [item], [(62, 1, 0)]),
              v(base + 2, "LEFT", flags, [item], [(62, 1, 0)])]
punch += [v(0, "OFF", 0x1, (), [(62, 0, 0)])]

out_paper = [v(1024, "SAME"), v(8, "A3"), v(9, "A4"), v(11, "A5"), v(70, "A6", 0, [10021]), v(12, "JISB4"),
             v(13, "JISB5"), v(1, "LETTER"), v(5, "LEGAL"), v(6, "HALFLETTER"), v(3, "LEDGER"),
             v(7, "EXECUTIVE", 0, [10021]), v(514, "FGL", 0, [10021]), v(513, "FOOLSCAP", 0, [10021]),
             v(14, "FOLIO", 0, [10021]), v(448, "CUSTOM", 0, [10021])]
out_paper += [v(384 + n, "CUSTOM", 0x10, [10021]) for n in range(10)]

nup = []
for value, text, kind, flags in ((1, "2IN1P1", 1, 0), (2, "2IN1P2", 1, 0), (3, "2IN1P1", 1, 0x10),
                                 (33, "4IN1P1", 2, 0), (37, "4IN1P2", 2, 0), (34, "4IN1P3", 2, 0), (38, "4IN1P4", 2, 0),
                                 (65, "9IN1P1", 3, 0), (69, "9IN1P2", 3, 0), (66, "9IN1P3", 3, 0), (70, "9IN1P4", 3, 0),
                                 (97, "16IN1P1", 4, 0), (101, "16IN1P2", 4, 0), (98, "16IN1P3", 4, 0), (102, "16IN1P4", 4, 0)):
    nup.append(v(value, text, flags, (), [(91, kind, 1), (56, 1, 0)]))
nup.append(v(0, "OFF", 0x1, (), [(56, 0, 0)]))

binding = []
for base, flags in ((1, 0), (17, 0x10), (20, 0x10)):
    binding += [v(base + 2, "LEFT", flags, [(58, 1)]), v(base + 1, "RIGHT", flags, [(58, 1)]), v(base, "TOP", flags, [(58, 1)])]

ROWS = [
    (119, "COLLATE", 3, 1, 0x1, [], [v(1, "SORT", 0, [10070], [(61, 1, 0)]), v(6, "ROTATEALL", 0, [10070], [(61, 1, 0)]),
                                     v(4, "SHIFT", 0, [10061, 10059, 10077, 10076, 10075, 10074], [(61, 1, 0)]),
                                     v(0, "OFF", 0x1, (), [(61, 0, 0)])]),
    (53, "OUTBIN", 3, 1, 0x1, [], out_bins),
    (13, "TRAY", 3, 1, 0x1, [], [v(7, "ALL"), v(1, "TRAY1"), v(3, "TRAY2"), v(2, "TRAY3", 0, [10020]),
                                 v(256, "TRAY4", 0, [10020]), v(11, "LCT", 0, [10018]), v(4, "MANUAL", 0, [10021])]),
    (58, "DUPLEX", 3, 1, 0x1, [], [v(1, "ON", 0, [10014]), v(0, "OFF")]),
    (121, "STAPLE", 3, 1, 0x1, [], staple),
    (120, "PUNCH", 3, 1, 0x10201, [], punch),
    (10012, "MEMORYSIZE", 4, 1, 0x2, [], None),
    (10003, "USERCODE", 4, 16, 0x2, [(10002, 1, 0)], None),
]
for n, item in enumerate((10175, 10176, 10177, 10178)):
    ROWS.append((item, "TRAYPAPER%d" % (n + 1), 4, 1, 0x1, [], plain(TRAY_PAPERS)))
ROWS.append((10200, "LCTPAPER1", 4, 1, 0x1, [], plain(TRAY_PAPERS)))
ROWS.append((10202, "MANUALPAPER", 4, 1, 0x1, [], plain(MANUAL_PAPERS)))
for n, item in enumerate((10143, 10144, 10145, 10146)):
    ROWS.append((item, "TRAYPAPERORIENT%d" % (n + 1), 4, 1, 0x1, [], ORIENT))
ROWS.append((10168, "LCTPAPERORIENT1", 4, 1, 0x1, [], ORIENT))
ROWS.append((10170, "MANUALPAPERORIENT", 4, 1, 0x1, [], ORIENT))
for n, item in enumerate((10207, 10208, 10209, 10210)):
    ROWS.append((item, "TRAYPAPERMEDIA%d" % (n + 1), 4, 1, 0x1, [], plain(MEDIA)))
ROWS.append((10232, "LCTPAPERMEDIA1", 4, 1, 0x1, [], plain(MEDIA)))
ROWS.append((10234, "MANUALPAPERMEDIA", 4, 1, 0x1, [], plain(MEDIA)))
ROWS += [
    (8, "APLPAGESIZE", 1, 1, 0x1, [], plain([(8, "A3"), (9, "A4"), (11, "A5"), (70, "A6"), (12, "JISB4"), (13, "JISB5"),
                                             (1, "LETTER"), (5, "LEGAL"), (6, "HALFLETTER"), (3, "LEDGER"), (7, "EXECUTIVE"),
                                             (514, "FGL"), (513, "FOOLSCAP"), (14, "FOLIO"), (256, "CUSTOM")])),
    (7, "APLPAGELAYOUT", 1, 1, 0x1, [], [v(1, "PORTRAIT"), v(2, "LANDSCAPE")]),
    (46, "PAPER", 3, 1, 0x1, [], out_paper),
    (12, "COPIES", 1, 8, 0x2, [], None),
    (87, "SCALETYPE", 1, 1, 0x1, [], [v(2, "PAPERDEFSCALE", 0, (), [(55, 1, 0)]), v(1, "PAPERSCALE", 0, (), [(55, 1, 0)]),
                                      v(0, "OFF", 0x1, (), [(55, 0, 0)])]),
    (90, "PAPERSCALEH", 1, 8, 0x2, [], []),
    (89, "PAPERSCALEW", 1, 8, 0x2, [], []),
    (94, "BINDING", 1, 1, 0x10801, [], binding),
    (98, "MARGINODD", 1, 8, 0x2, [], None),
    (99, "MARGINEVEN", 1, 8, 0x2, [], None),
    (92, "NUP", 1, 1, 0x1, [], nup),
    (93, "NUPENCLOSURE", 1, 1, 0x1, [], [v(1, "CHAINSTITCH", 0, [(56, 1)]), v(0, "OFF", 0, [(56, 1)])]),
    (54, "MEDIATYPE", 1, 1, 0x1, [], plain(MEDIA)),
    (39, "DSTRESOLUTIONH", 1, 1, 0x1, [], RES),
    (38, "DSTRESOLUTIONW", 1, 1, 0x1, [], RES),
    (17, "SRCRESOLUTIONH", 1, 1, 0x1, [], RES),
    (14, "SRCRESOLUTIONW", 1, 1, 0x1, [], RES),
    (15, "COLORSELECT", 1, 1, 0x1, [], [v(1, "MONO")]),
    (95, "SIMPLEXBINDING", 1, 1, 0x1, [], [v(3, "LEFT", 0, [(58, 0)]), v(2, "RIGHT", 0, [(58, 0)]),
                                           v(1, "TOP", 0, [(58, 0)]), v(4, "BOTTOM", 0, [(58, 0)])]),
    (0, "FORCEFEED", 1, 1, 0x10100, [], None),
    (723, "PUNCHHOLE", 3, 1, 0x10401, [], [v(1, "JP2", 0, [10075]), v(2, "US2", 0, [10074]), v(3, "US3", 0, [10074]),
                                          v(4, "EU4", 0, [10075]), v(5, "NEU4", 0, [10076])]),
    (724, "BOOKLET", 1, 1, 0x11001, [], [v(2, "BOOKLETF", 0, [(58, 1)]), v(1, "BOOKLETC", 0, [(58, 1)]), v(0, "OFF")]),
]
assert len(ROWS) == 48, len(ROWS)

def main():
    lines = []
    w = lines.append
    w("// The PJL command table of this model: every value an item may take with its PJL word, the")
    w("// options the value needs and the items set with it. Generated by tools/gen_condition_table.py:")
    w("// edit the generator, not this file.")
    w('#include "val_condition_data.h"')
    w("")
    links = []

    chains = {}

    def chain(pairs, name):
        # pairs: (item, value, flags); built back to front so each link names its successor.
        # Equal chains are written once.
        key = tuple(pairs)
        if key in chains:
            return chains[key]
        nxt = "nullptr"
        for k in reversed(range(len(pairs))):
            item, value, flags = pairs[k]
            ident = "%s_%d" % (name, k)
            links.append("static const ConditionLink %s = {%s, %d, %d, %d};" % (ident, nxt, flags, item, value))
            nxt = "&" + ident
        chains[key] = nxt
        return nxt

    body = []
    lists = []
    shared = {}
    for r, (item, keyword, mask, vtype, bits, side, values) in enumerate(ROWS):
        side_ref = chain(side, "kSide%d" % r)
        key = repr(values)
        if values is None:
            list_ref = "nullptr"
        elif key in shared:
            list_ref = shared[key]  # rows with the same values share one list
        else:
            rows = []
            for k, (value, text, flags, cond, sets) in enumerate(values):
                cref = chain([(i, val, 0) for i, val in cond], "kCond%d_%d" % (r, k))
                sref = chain(sets, "kSet%d_%d" % (r, k))
                rows.append('    {0x%X, %d, "%s", nullptr, %s, %s, 0},' % (flags, value, text, sref, cref))
            if rows:
                lists.append("static const ConditionValue kValues%d[] = {\n%s\n};" % (r, "\n".join(rows)))
                lists.append("static const ConditionValueList kList%d = {%d, kValues%d};" % (r, len(rows), r))
            else:
                lists.append("static const ConditionValueList kList%d = {0, nullptr};" % r)
            list_ref = "&kList%d" % r
            shared[key] = list_ref
        body.append('    {%d, 0, 0x%X, %d, %d, "%s", %s, %s, nullptr},' % (item, bits, mask, vtype, keyword, side_ref, list_ref))
    lines += links + [""] + lists + [""]
    w("static const ConditionEntry kRows[] = {")
    lines += body
    w("};")
    w("")
    w("const ConditionTable g_conditionTable = {sizeof kRows / sizeof kRows[0], kRows};")
    path = os.path.join(os.path.dirname(__file__), "..", "common", "tables", "val_condition_data.cpp")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")

main()
