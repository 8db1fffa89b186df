#!/usr/bin/env python3
"""Writes modeldata/status_strings.rc: the string tables of the model data DLL.

Every language table holds the same 561 ids:
  1000-1196 titles and 2000-2196 message texts of the first status set,
  1500-1542 titles and 2500-2542 message texts of the second status set,
  3000-3046 unit names, 3500 the unit-list separator, 4000-4014 option names,
  5000-5023 input tray and output bin names.
English is complete. Japanese translates the most visible texts; every text without a
translation (and every text of the other languages) is the English one.

Run from the repository root:  python3 tools/gen_status_strings.py
"""
import os

SET1 = [10001, -254, 10002, 10034, 10033, 10003, 610023, 10023, 10035, 630001, 50101, 50102,
        50103, 50104, 50108, 50110, 50111, 50112, 50113, 50109, 50105, 50114, 30330, 30331,
        30350, 30351, 30352, 30353, 30354, 30355, 30356, 30357, 30358, 30359, 30340, 30341,
        30343, 13000, 13200, 13300, 13400, 13500, 12201, 12301, 12401, 12501, 12001, 30260,
        30540, 30510, 30301, 30744, 30303, 30401, 10006, 30990, 30991, 30992, 30993, 30994,
        30995, 40440, 40441, 40342, 10032, 30743, 30740, 30711, 30763, 30722, 30723, 30724,
        30725, 30721, 40910, 40911, 40912, 40913, 40914, 40915, 40916, 40260, 40711, 40540,
        40510, 40392, 40490, 40491, 40902, 640101, 46000, 46100, 46200, 46300, 46400, 46500,
        47000, 47100, 47200, 47300, 47400, 47500, 48000, 48100, 48200, 48300, 48400, 48500,
        640200, 45000, 640201, 41000, 41100, 41200, 41300, 41400, 41500, 1041000, 1041200,
        1041300, 1041400, 1041500, 610002, 40300, 40301, 40350, 40351, 40352, 40353, 40354,
        40355, 40356, 40357, 40358, 40359, 40340, 40341, 40343, 40010, 40011, 40200, 40201,
        40202, 40210, 40220, 40261, 40231, 40232, 40233, 40241, 40156, 40242, 40243, 40244,
        40245, 40246, 40251, 40252, 40253, 42000, 42001, 42004, 42005, 42007, 42009, 40800,
        40763, 510023, 340101, 540101, 340201, 240101, 242001, 410023, 410028, 230001, 230002,
        430001, 440101, 40722, 40723, 40724, 40725, 40906, 40721, 1030302, 50115, 30608, 30617,
        30616, 30610, 30607, 30609, 40979, 40100, 310033, 440002]
SET2 = [10001, -254, 630001, 50101, 50102, 50103, 50104, 50108, 50112, 50113, 50109, 50105,
        50114, 30744, 30401, 10006, 10032, 30743, 30740, 30711, 30763, 30722, 30723, 30724,
        30725, 30721, 40711, 40010, 40011, 40800, 40763, 430001, 40722, 40723, 40724, 40725,
        40906, 40721, 50115, 30610, 30607, 30609, 40100]
assert len(SET1) == 197 and len(SET2) == 43
assert SET1[159] == 42000 and SET1[165] == 40800

UNITS = ["Tray 1", "Tray 2", "Tray 3", "Tray 4", "LCT", "Bypass Tray", "Internal Tray 1",
         "Internal Tray 2", "Finisher Upper Tray", "Finisher Shift Tray 1",
         "Finisher Shift Tray 2", "Finisher Shift Tray", "Finisher Booklet Tray", "Duplex Unit",
         "Front Cover", "Upper Right Cover", "Right Cover", "Lower Right Cover",
         "Bridge Unit Cover (Right)", "Bridge Unit Cover (Center)", "Bridge Unit Cover (Left)",
         "LCT Cover", "ADF Cover", "Duplex Unit Cover", "Finisher Upper Cover",
         "Finisher Front Cover", "Finisher Upper Cover (Right)", "Finisher Upper Cover (Left)",
         "Finisher Right Guide Plate", "", "Finisher Front Cover (Upper)",
         "Finisher Front Cover (Lower)", "Finisher Lower Left Cover", "Mailbox Upper Cover",
         "Mailbox Upper Tray", "Mailbox Tray 1", "Mailbox Tray 2", "Mailbox Tray 3",
         "Mailbox Tray 4", "Mailbox Tray 5", "Mailbox Tray 6", "Mailbox Tray 7", "Mailbox Tray 8",
         "Mailbox Tray 9", "Booklet Finisher", "Mailbox Front Cover (Upper)",
         "Mailbox Front Cover (Right)"]
assert len(UNITS) == 47

OPTIONS = ["Bypass Tray", "Lower Paper Tray", "Large Capacity Tray", "Internal Tray 2",
           "Finisher 1000", "Finisher 2250", "Booklet Finisher", "Booklet Finisher",
           "Ethernet Board", "IEEE1394 Board", "IEEE802.11b Board", "BT Interface", "Duplex Unit",
           "External Tray", "IEEE1284 Board"]

TRAYS_BINS = ["Tray 1", "Tray 2", "Tray 3", "Tray 4", "LCT", "Bypass Tray", "Internal Tray 1",
              "Internal Tray 2", "External Tray", "Mailbox Upper Tray"] + \
             ["Mailbox Tray %d" % i for i in range(1, 10)] + \
             ["Finisher Upper Tray", "Finisher Shift Tray", "Finisher Booklet Tray",
              "Finisher Shift Tray 1", "Finisher Shift Tray 2"]
assert len(TRAYS_BINS) == 24

WAIT = "Please wait."
CHECK = "Check the indicated location:\n%s"
JAM = "Open the indicated cover, and then remove any jammed paper.\n%s"
COVER = "Close the indicated cover.\n%s"
FULL = "Remove the paper from the indicated tray.\n%s"
NEAR_FULL = "The indicated tray is almost full.\n%s"
LOAD = "Load paper in the indicated tray.\n%s"
SERVICE = "Turn the main power switch off and on. If the message appears again, contact your service representative."

# Title and message text of every message key; "%s" stands for the units of the status.
TEXTS = {
    10001: ("Operational", "Ready"),
    -254: ("No Response from Machine", "Check the cable, power cord, and main switch."),
    10002: ("Offline", "Press the Online key on the Operation Panel to enable printing."),
    10034: ("Canceling Job", WAIT),
    10033: ("Processing", WAIT),
    10003: ("Warming Up", WAIT),
    610023: ("Fax Communicating", ""),
    10023: ("Printing", "Printing is in progress."),
    10035: ("Waiting for Data", WAIT),
    630001: ("Fax Memory Almost Full", "Print or send the documents stored in memory."),
    50101: ("Scanner Not Available", "The scanner function cannot be used at the moment."),
    50102: ("Scanner Busy", "The scanner is being used by another function."),
    50103: ("Scanner Memory Full", "Reduce the number of pages, and then scan again."),
    50104: ("Scanner Error", "Scan the originals again."),
    50105: ("Network Error", "Check the network connection."),
    50108: ("Destination Error", "Check the destination, and then send again."),
    50109: ("Send Error", "Check the destination, and then send again."),
    50110: ("Hard Disk Full", "Delete unneeded stored documents."),
    50111: ("Document Server Full", "Delete unneeded stored documents."),
    50112: ("Authentication Error", "Check the user name and the password."),
    50113: ("Mail Server Error", "Check the mail server settings."),
    50114: ("Folder Error", "Check the destination folder."),
    50115: ("Function Locked", "Contact the administrator."),
    30330: ("Output Tray Almost Full", NEAR_FULL), 30331: ("Output Tray Almost Full", NEAR_FULL),
    30340: ("Finisher Tray Almost Full", NEAR_FULL), 30341: ("Finisher Tray Almost Full", NEAR_FULL),
    30343: ("Finisher Tray Almost Full", NEAR_FULL),
    13000: ("Paper Almost Out", LOAD), 13200: ("Paper Almost Out", LOAD),
    13300: ("Paper Almost Out", LOAD), 13400: ("Paper Almost Out", LOAD),
    13500: ("Paper Almost Out", LOAD),
    12201: ("Tray Not Set", "Set the indicated tray correctly.\n%s"),
    12301: ("Tray Not Set", "Set the indicated tray correctly.\n%s"),
    12401: ("Tray Not Set", "Set the indicated tray correctly.\n%s"),
    12501: ("Tray Not Set", "Set the indicated tray correctly.\n%s"),
    12001: ("Out of Paper", "Load paper."),
    30260: ("Duplex Unit Warning", CHECK), 30540: ("Finisher Warning", CHECK),
    30510: ("Duplex Unit Warning", CHECK),
    30301: ("Internal Tray Almost Full", "Remove the paper from the internal tray."),
    30303: ("Output Tray Almost Full", "Remove the paper from the output tray."),
    1030302: ("Output Tray Full", "Remove the paper from the output tray."),
    30744: ("Toner Almost Empty", "Prepare a new toner cartridge."),
    30401: ("Waste Toner Almost Full", "Prepare a new waste toner bottle."),
    10006: ("Energy Saver Mode", "The machine is in Energy Saver mode."),
    30990: ("Paper Size Mismatch", CHECK), 30991: ("Paper Size Mismatch", CHECK),
    30992: ("Paper Size Mismatch", CHECK), 30993: ("Paper Size Mismatch", CHECK),
    30994: ("Paper Size Mismatch", CHECK), 30995: ("Paper Size Mismatch", CHECK),
    40440: ("Staples Almost Out", "Prepare a new staple cartridge."),
    40441: ("Staples Out", "Replace the staple cartridge."),
    40342: ("Punch Receptacle Full", "Empty the punch waste receptacle."),
    10032: ("Toner Almost Empty", "Prepare a new toner cartridge."),
    30743: ("Replace Maintenance Kit Soon", "Prepare a new maintenance kit."),
    30740: ("Replace Fusing Unit Soon", "Prepare a new fusing unit."),
    30711: ("Replace Drum Soon", "Prepare a new drum unit."),
    30763: ("Replace Transfer Roller Soon", "Prepare a new transfer roller."),
    30721: ("Tray Warning", CHECK), 30722: ("Tray Warning", CHECK), 30723: ("Tray Warning", CHECK),
    30724: ("Tray Warning", CHECK), 30725: ("Tray Warning", CHECK),
    40910: ("Add Toner", "Replace the toner cartridge."),
    40911: ("Waste Toner Full", "Replace the waste toner bottle."),
    40912: ("Replace Fusing Unit", "Replace the fusing unit."),
    40913: ("Replace Drum", "Replace the drum unit."),
    40914: ("Replace Transfer Roller", "Replace the transfer roller."),
    40915: ("Replace Maintenance Kit", "Replace the maintenance kit."),
    40916: ("Toner Cartridge Not Set", "Set the toner cartridge correctly."),
    40260: ("Duplex Unit Error", CHECK),
    40711: ("Memory Error", SERVICE),
    40540: ("Finisher Error", CHECK),
    40510: ("Duplex Unit Error", CHECK),
    40392: ("Finisher Not Ready", "Check the finisher."),
    40490: ("Finisher Jam", JAM), 40491: ("Finisher Jam", JAM),
    40902: ("Hard Disk Error", SERVICE),
    640101: ("Fax Error", "Check the fax line."),
    640200: ("Fax Memory Full", "Print or send the documents stored in memory."),
    640201: ("Fax Line Error", "Check the fax line."),
    610002: ("Fax Offline", "Check the fax unit."),
    45000: ("Toner Empty", "Replace the toner cartridge."),
    1041000: ("Tray Open", "Close the indicated tray.\n%s"),
    1041200: ("Tray Open", "Close the indicated tray.\n%s"),
    1041300: ("Tray Open", "Close the indicated tray.\n%s"),
    1041400: ("Tray Open", "Close the indicated tray.\n%s"),
    1041500: ("Tray Open", "Close the indicated tray.\n%s"),
    40010: ("Cover Open", COVER), 40200: ("Cover Open", COVER), 40201: ("Cover Open", COVER),
    40202: ("Cover Open", COVER), 40210: ("Cover Open", COVER), 40220: ("Cover Open", COVER),
    40261: ("Cover Open", COVER), 40231: ("Cover Open", COVER), 40232: ("Cover Open", COVER),
    40233: ("Cover Open", COVER), 40241: ("Cover Open", COVER), 40156: ("Cover Open", COVER),
    40242: ("Cover Open", COVER), 40243: ("Cover Open", COVER), 40244: ("Cover Open", COVER),
    40245: ("Cover Open", COVER), 40246: ("Cover Open", COVER), 40251: ("Cover Open", COVER),
    40252: ("Cover Open", COVER), 40253: ("Cover Open", COVER), 40100: ("Cover Open", COVER),
    40011: ("Machine Error", SERVICE),
    42000: ("Paper Misfeed", JAM), 42001: ("Paper Misfeed", JAM), 42004: ("Paper Misfeed", JAM),
    42005: ("Paper Misfeed", JAM), 42007: ("Paper Misfeed", JAM), 42009: ("Paper Misfeed", JAM),
    40800: ("Call Service Center", "Contact your service representative. "),
    40763: ("Machine Error", SERVICE),
    510023: ("Copying", "Copying is in progress."),
    340101: ("Copier Error", "Check the copier."),
    540101: ("Copier Error", "Check the copier."),
    340201: ("Finisher Error", "Check the finisher."),
    240101: ("Original Misfeed", "Open the ADF cover, and then remove the originals.\n%s"),
    242001: ("ADF Cover Open", "Close the ADF cover.\n%s"),
    410023: ("Scanning", "Scanning is in progress."),
    410028: ("Scanner Warming Up", WAIT),
    230001: ("Original Set", "Originals are set in the document feeder."),
    230002: ("Original Being Scanned", WAIT),
    430001: ("Scanner Error", "Check the scanner."),
    440101: ("Scanner Error", "Check the scanner."),
    440002: ("Scanner Memory Error", "Scan the originals again."),
    40722: ("Tray Error", CHECK), 40723: ("Tray Error", CHECK), 40724: ("Tray Error", CHECK),
    40725: ("Tray Error", CHECK), 40721: ("Tray Error", CHECK),
    40906: ("Network Board Error", SERVICE),
    30608: ("Hard Disk Almost Full", "Delete unneeded stored documents."),
    30617: ("Document Server Almost Full", "Delete unneeded stored documents."),
    30616: ("Log Almost Full", "Contact the administrator."),
    30610: ("Counter Limit Reached", "Contact the administrator."),
    30607: ("Memory Almost Full", WAIT),
    30609: ("Unit Check Needed", "Contact your service representative."),
    40979: ("Controller Error", SERVICE),
    310033: ("Scanner Processing", WAIT),
}
for code in range(30350, 30360):
    TEXTS[code] = ("Mailbox Tray Almost Full", NEAR_FULL)
for code in range(40350, 40360):
    TEXTS[code] = ("Mailbox Tray Full", FULL)
TEXTS[40300] = TEXTS[40301] = TEXTS[40340] = TEXTS[40341] = TEXTS[40343] = ("Output Tray Full", FULL)
for base, title, text in ((46000, "Paper Size Error", "Check the paper size in the indicated tray.\n%s"),
                          (47000, "Paper Type Error", "Check the paper type in the indicated tray.\n%s"),
                          (48000, "Paper Setting Error", "Check the paper settings of the indicated tray.\n%s"),
                          (41000, "Out of Paper", LOAD)):
    for step in range(6):
        TEXTS[base + 100 * step] = (title, text)
missing = [k for k in SET1 + SET2 if k not in TEXTS]
assert not missing, missing

# Set 1 messages that stay empty.
EMPTY_SET1_TEXTS = {2006, 2167, 2173, 2174}

# Japanese texts for the most visible ids; the others fall back to English.
JA = {
    1000: "印刷可能", 2000: "印刷できます",
    1001: "本体からの応答がありません", 2001: "ケーブル、電源コード、主電源スイッチを確認してください。",
    1002: "オフライン", 2002: "操作部のオンラインキーを押して、印刷できる状態にしてください。",
    1159: "紙づまり", 2159: "表示されているカバーを開けて、つまった用紙を取り除いてください。\n%s",
    1165: "サービスコールです", 2165: "サービス実施店に連絡してください。",
    3500: "、",
}
JA_UNITS = ["トレイ1", "トレイ2", "トレイ3", "トレイ4", "大量給紙トレイ", "手差しトレイ",
            "本体トレイ1", "本体トレイ2", "フィニッシャー上トレイ", "フィニッシャーシフトトレイ1",
            "フィニッシャーシフトトレイ2", "フィニッシャーシフトトレイ", "フィニッシャー中綴じトレイ",
            "両面ユニット", "前カバー", "右上カバー", "右カバー", "右下カバー",
            "中継ユニットカバー(右)", "中継ユニットカバー(中央)", "中継ユニットカバー(左)",
            "大量給紙トレイカバー", "ADFカバー", "両面ユニットカバー", "フィニッシャー上カバー",
            "フィニッシャー前カバー", "フィニッシャー上カバー(右)", "フィニッシャー上カバー(左)",
            "フィニッシャー右ガイド板", "", "フィニッシャー前カバー(上)", "フィニッシャー前カバー(下)",
            "フィニッシャー左下カバー", "メールボックス上カバー", "メールボックス上トレイ"] + \
           ["メールボックストレイ%d" % i for i in range(1, 10)] + \
           ["中綴じフィニッシャー", "メールボックス前カバー(上)", "メールボックス前カバー(右)"]
assert len(JA_UNITS) == 47
JA_TRAYS_BINS = ["トレイ1", "トレイ2", "トレイ3", "トレイ4", "大量給紙トレイ", "手差しトレイ",
                 "本体トレイ1", "本体トレイ2", "外部トレイ", "メールボックス上トレイ"] + \
                ["メールボックストレイ%d" % i for i in range(1, 10)] + \
                ["フィニッシャー上トレイ", "フィニッシャーシフトトレイ", "フィニッシャー中綴じトレイ",
                 "フィニッシャーシフトトレイ1", "フィニッシャーシフトトレイ2"]
assert len(JA_TRAYS_BINS) == 24
for i, name in enumerate(JA_UNITS):
    JA[3000 + i] = name
for i, name in enumerate(JA_TRAYS_BINS):
    JA[5000 + i] = name
JA[4012] = "両面ユニット"
JA[4000] = "手差しトレイ"

LANGUAGES = [  # (primary, sub, comment)
    (0x09, 1, "English"), (0x11, 1, "Japanese"), (0x07, 1, "German"), (0x0C, 1, "French"),
    (0x10, 1, "Italian"), (0x0A, 1, "Spanish"), (0x13, 1, "Dutch"), (0x1D, 1, "Swedish"),
    (0x06, 1, "Danish"), (0x14, 1, "Norwegian"), (0x16, 1, "Portuguese"), (0x15, 1, "Polish"),
    (0x0B, 1, "Finnish"), (0x04, 2, "Simplified Chinese"), (0x04, 1, "Traditional Chinese"),
]


def english():
    t = {}
    for i, key in enumerate(SET1):
        title, text = TEXTS[key]
        t[1000 + i] = title
        t[2000 + i] = "" if 2000 + i in EMPTY_SET1_TEXTS else text
    for i, key in enumerate(SET2):
        title, text = TEXTS[key]
        t[1500 + i] = "" if i == 0 else title
        t[2500 + i] = "" if i == 0 else text
    for i, name in enumerate(UNITS):
        t[3000 + i] = name
    t[3500] = ", "
    for i, name in enumerate(OPTIONS):
        t[4000 + i] = name
    for i, name in enumerate(TRAYS_BINS):
        t[5000 + i] = name
    assert len(t) == 567, len(t)  # with the empty ids, which the tables leave out
    return t


def quote(s):
    return '"' + s.replace('"', '""').replace("\\", "\\\\").replace("\n", "\\n") + '"'


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    en = english()
    out = ["// Generated by tools/gen_status_strings.py: do not edit by hand.",
           "#pragma code_page(65001)", ""]
    for primary, sub, name in LANGUAGES:
        table = dict(en)
        if primary == 0x11:
            table.update(JA)
        out.append("// %s" % name)
        out.append("LANGUAGE 0x%02X, %d" % (primary, sub))
        out.append("STRINGTABLE")
        out.append("BEGIN")
        for sid in sorted(table):
            if not table[sid]:
                continue  # an id that is not in its block loads as an empty text
            out.append("    %d, %s" % (sid, quote(table[sid])))
        out.append("END")
        out.append("")
    path = os.path.join(root, "modeldata", "status_strings.rc")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
