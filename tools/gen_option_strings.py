#!/usr/bin/env python3
"""Writes ui64/res/en/options.rc: the English text of every option value, the string whose ID is
the value (the lists, combo boxes and summaries show it). The texts are made from the option
names of common/tables/itm_names_data.cpp: the item's own prefix is dropped and the rest spelt
out word by word, with the words of papers, trays and media spelt as the sheets show them.
IDs that another string table of the language DLL already uses are left to it."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NAMES = os.path.join(ROOT, 'common', 'tables', 'itm_names_data.cpp')
OUT = os.path.join(ROOT, 'ui64', 'res', 'en', 'options.rc')
OTHER_TABLES = ['lang.rc', 'alerts.rc']

WORDS = {
    'AUTO': 'Auto Select', 'OFF': 'Off', 'ON': 'On', 'NONE': 'None', 'MANUAL': 'Bypass Tray',
    'LCT': 'Large-Capacity Tray', 'MASSTRAY5': 'Tray 5 (High Capacity)', 'COVERFEEDER': 'Cover Feeder',
    'OHP': 'Transparency', 'CARDSTOCK': 'Card Stock', 'PREPRINTED': 'Preprinted',
    'LETTERSMALL': 'Letter Small', 'DLT': 'Tabloid', 'HLT': 'Statement', 'A4SMALL': 'A4 Small',
    'ENVDL': 'Envelope DL', 'ENVC3': 'Envelope C3', 'ENVC4': 'Envelope C4', 'ENVC5': 'Envelope C5',
    'ENVC6': 'Envelope C6', 'ENVB5': 'Envelope B5', 'ENVPERSONAL': 'Envelope Personal',
    'ENV9': 'Envelope #9', 'ENV10': 'Envelope #10', 'ENV11': 'Envelope #11', 'ENV12': 'Envelope #12',
    'ENV14': 'Envelope #14', 'CSHEET': 'C Sheet', 'DSHEET': 'D Sheet', 'ESHEET': 'E Sheet',
    '10X14': '10 x 14 in', '11X17': '11 x 17 in', '12X18': '12 x 18 in', 'USERDEFINED': 'User Defined',
    'TOPLEFT': 'Top Left', 'TOPRIGHT': 'Top Right', 'BOTTOMLEFT': 'Bottom Left',
    'BOTTOMRIGHT': 'Bottom Right', 'TOPCENTER': 'Top Center', 'BOTTOMCENTER': 'Bottom Center',
    'BOLDITALIC': 'Bold Italic', 'LONGLEFT': 'Long Edge Left', 'LONGRIGHT': 'Long Edge Right',
    'SHORTTOP': 'Short Edge Top', 'SHORTLEFT': 'Short Edge Left', 'SHORTRIGHT': 'Short Edge Right',
    'LONGTOP': 'Long Edge Top', 'BOOKLETLEFT': 'Booklet Left', 'BOOKLETRIGHT': 'Booklet Right',
    'BOOKLETTOP': 'Booklet Top', 'MAGAZINELEFT': 'Magazine Left', 'MAGAZINERIGHT': 'Magazine Right',
    'MAGAZINETOP': 'Magazine Top', 'PUN': 'Punch', 'PUN3': '3 Holes', 'PUN4': '4 Holes',
    'PUN4B': '4 Holes (Wide)', 'L': '(Landscape)', 'R': '(Right)', 'T': '(Top)', 'IDC': '',
    'MARGE': 'Job Merge', 'SAMEASDOC': 'Same as Document', 'CAD': 'CAD',
    'MM': 'Millimetres', 'INCH': 'Inches',
    'NUP': 'Pages per Sheet', 'NEWPAGE': 'New Page', 'NEWSHEET': 'New Sheet',
}
PREFIXED = re.compile(r'^(TRAY|USER|PRESET)(\d+)$')
# Options whose text is not their words spelt out: what the sheets say for them.
NAMED = {
    'NDMTTFONT_DEVICEFONT': 'Substitute with Printer Fonts', 'NDMTTFONT_DOWNLOAD': 'Download as Soft Fonts',
    'NDMTTFONT_BITMAP': 'Print as Graphics',
    'NDMBOOKLAYOUT_LEFT': 'Left Binding', 'NDMBOOKLAYOUT_RIGHT': 'Right Binding',
    'NDMCOLORMODE_BLACK': 'Black Toner Grey', 'NDMCOLORMODE_COMPOSITE': 'Four-Colour Grey',
    'NDMQUALITYFUNCDITHERED_OFF': 'Standard', 'NDMQUALITYFUNCDITHERED_ON': 'Smooth',
    'NDMDSPLANGUAGEID_ENGLISH': 'English (United States)', 'NDMDSPLANGUAGEID_GERMAN': 'German (Germany)',
    'NDMDSPLANGUAGEID_FRENCH': 'French (France)',
    'NDMTONERSAVEDENSITYTYPE_LIGHT': 'Light Print', 'NDMTONERSAVEDENSITYTYPE_LIGHTEST': 'Lightest Print',
    'NDMICMINTENT_PERCEPTUAL': 'Perceptual (Photos)', 'NDMICMINTENT_SATURATION': 'Saturation (Graphics)',
    'NDMICMINTENT_RELATIVE': 'Relative Colorimetric', 'NDMICMINTENT_ABSOLUTE': 'Absolute Colorimetric',
    'NDMICMTYPE_DRIVER': 'Driver Profile', 'NDMICMTYPE_USER': 'User Profile', 'NDMICMTYPE_PRINTER': 'Printer Profile',
}
# Resolutions read in dots per inch.
RESOLUTION = re.compile(r'^[NW]DMDSTRESOLUTION[WH]_(\d+)$')


def spell(word):
    if word in WORDS:
        return WORDS[word]
    m = PREFIXED.match(word)
    if m:
        return '%s %s' % (m.group(1).capitalize(), m.group(2))
    if any(ch.isdigit() for ch in word):
        return word
    return word.capitalize()


# Pages-per-sheet values: bits 5 and up the family, the low bits the page order. The orders of a
# family are numbered in the order of their values (a family has up to eight), so that no two
# entries of one list read alike.
NUP_PAGES = {0: 2, 1: 4, 2: 9, 3: 16}
NUP_ORDERS = {}


def nup_orders():
    if not NUP_ORDERS:
        raws = set()
        for line in open(NAMES, encoding='utf-8'):
            m = re.match(r'\s*\{\d+, \d+, \d+, \d+, "[NW]DMNUPTYPE_[0-9A-Z_]+", (\d+)\},', line)
            if m:
                raws.add(int(m.group(1)))
        for raw in sorted(raws):
            family = [r for r in sorted(raws) if r and r >> 5 == raw >> 5]
            if raw:
                NUP_ORDERS[raw] = family.index(raw) + 1
    return NUP_ORDERS


def nup_text(raw):
    if raw == 0:
        return 'Off'
    pages = NUP_PAGES.get(raw >> 5)
    if not pages:
        return 'N-up %d' % raw
    return '%d in 1, order %d' % (pages, nup_orders()[raw])


def text_of(name, raw):
    if name in NAMED:
        return NAMED[name]
    if RESOLUTION.match(name):
        return '%s dpi' % RESOLUTION.match(name).group(1)
    if re.match(r'^[NW]DMNUPTYPE_', name):
        return nup_text(raw)
    if name.startswith('IDS_'):
        name = name[4:]
    words = name.split('_')[1:] or [name]
    if all(w.isdigit() for w in words):
        return ' '.join(words)
    return ' '.join(t for t in (spell(w) for w in words) if t)


def taken_ids():
    ids = set()
    for name in OTHER_TABLES:
        path = os.path.join(os.path.dirname(OUT), name)
        for line in open(path, encoding='utf-8'):
            m = re.match(r'\s+(\d+)\s+"', line)
            if m:
                ids.add(int(m.group(1)))
    return ids


def main():
    taken = taken_ids()
    rows = {}
    for line in open(NAMES, encoding='utf-8'):
        m = re.match(r'\s*\{\d+, \d+, (\d+), \d+, "([A-Z0-9_]+)", (-?\d+)\},', line)
        # A picture's resource name (IDB_) names a bitmap, not a string.
        if m and not m.group(2).startswith('IDB_') and int(m.group(1)) not in taken:
            rows.setdefault(int(m.group(1)), text_of(m.group(2), int(m.group(3))))
    out = ['// Written by tools/gen_option_strings.py: the text of each option value. Do not edit.',
           'STRINGTABLE', 'BEGIN']
    for sid in sorted(rows):
        out.append('    %d "%s"' % (sid, rows[sid].replace('"', '""')))
    out.append('END')
    text = '\n'.join(out) + '\n'
    if '--check' in sys.argv:
        sys.exit(0 if open(OUT, encoding='utf-8').read() == text else 1)
    with open(OUT, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    print('%d option texts' % len(rows))


if __name__ == '__main__':
    main()
