"""Text sizes for the layout step of tools/gen_pages.py: how wide a text is in the dialog font,
in dialog units, in the longest of its English, German and French forms (the German and French
templates are the English ones with their texts, tools/gen_lang_res.py).

Widths come from tools/dlg_font_widths.py (tools/gen_dlg_font.py). The room the controls take
beside their text is what the common controls draw: a check box's or radio button's box and the
gap after it, a push button's edges, a combo box's arrow, a group box's title indent."""
import math
import os
import re

import dlg_font_widths as FONT
import gen_lang_res

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_tables = [gen_lang_res.Table(os.path.join(ROOT, 'ui64', 'res', code, 'texts.txt')) for code in ('gm', 'fr')]

# Pixels beside the text, as the walker and the controls count them, with a little to spare
# for the rounding of the hinted widths.
BOX = 17        # a check box's or radio button's box and gap
PUSH = 6        # a push button's edges
ARROW = 21      # a combo box's arrow and edge
GROUP = 12      # a group box's title indent
SPARE = 4
# The hinted widths the screen draws run a little wider than the sum of the rounded ones.
SLACK = 1.04


def forms(text):
    """The text and its translations."""
    out = [text]
    for table in _tables:
        t = table.translate(text)
        if t is not None:
            out.append(t)
    return out


def pixels(text):
    """The width of one line of text in pixels; '&' marks a mnemonic and takes no room."""
    text = re.sub(r'&(.)', r'\1', text)
    return sum(FONT.WIDTHS.get(ord(c), FONT.DEFAULT) for c in text)


def px_to_du(px):
    return int(math.ceil(px * 4.0 / FONT.BASE_X))


def du_to_px(du):
    return du * FONT.BASE_X // 4


def width(text, extra=0):
    """Dialog units a control needs for the text in its longest language, with `extra` pixels."""
    if not text:
        return 0
    return px_to_du(max(pixels(t) for t in forms(text)) * SLACK + extra + SPARE)


def entries_width(texts, extra=ARROW):
    """Dialog units a list or combo box needs for its longest entry, in any language."""
    best = 0
    for text in texts:
        best = max(best, max(pixels(t) for t in forms(text)))
    return px_to_du(best * SLACK + extra + SPARE) if best else 0


def lines(text, du, extra=0):
    """The number of lines the text takes wrapped at `du` dialog units (less `extra` pixels), in
    its longest language: words are broken at spaces as a static control breaks them."""
    room = du_to_px(du) - extra - SPARE
    most = 1
    for t in forms(text):
        n, line = 1, 0
        for word in t.split(' '):
            w = pixels(word) * SLACK
            space = pixels(' ') if line else 0
            if line and line + space + w > room:
                n += 1
                line = w
            else:
                line += space + w
        most = max(most, n)
    return most


def _option_texts():
    """Item keyword name -> the texts of its option values (the option strings' English)."""
    with open(os.path.join(ROOT, 'ui64', 'res', 'en', 'options.rc'), encoding='utf-8') as f:
        strings = dict((int(m.group(1)), m.group(2).replace('""', '"'))
                       for m in re.finditer(r'^\s+(\d+) "((?:[^"]|"")*)"', f.read(), re.M))
    with open(os.path.join(ROOT, 'common', 'tables', 'itm_names_data.cpp')) as f:
        text = f.read()
    names = dict((int(m.group(1)), m.group(2)) for m in re.finditer(r'\{-?\d+, (\d+), "NPD_([A-Za-z0-9_]+)"\}', text))
    out = {}
    for m in re.finditer(r'\{\d+, (\d+), (\d+), \d+, "[A-Za-z0-9_]+", -?\d+\}', text):
        name = names.get(int(m.group(1)))
        if name and int(m.group(2)) in strings:
            out.setdefault(name, []).append(strings[int(m.group(2))])
    return out


def _stamp_names():
    """The names of the watermarks every printer starts with (the driver INI's, in every language)."""
    with open(os.path.join(ROOT, 'common', 'data', 'NQ48E172.ini'), encoding='utf-8') as f:
        return re.findall(r'^wdmWmCharName=(.+)$', f.read(), re.M)


OPTIONS = _option_texts()
# The watermark list shows the printer's stamps by their names.
OPTIONS['ndmWmID'] = _stamp_names()
# Lists whose entries are not their item's own options: the trays of the sources, the paper
# sizes and types of the options page's tray list, the fonts of the system (the longest family
# name of the fonts the test machines have).
FONT_NAMES = ['DejaVu Sans Condensed', 'DejaVu Sans Mono']
SHOWN_AS = {'TrayPaperShown': 'dmPaperSize', 'TrayMediaShown': 'ndmMediaType'}


def item_entries(item):
    """The texts a list or combo bound to the item shows (English)."""
    if not item:
        return []
    item = SHOWN_AS.get(item, item)
    if item in OPTIONS:
        return OPTIONS[item]
    if re.search(r'Font$|FontName$|DeviceFont|TTOption', item):
        return FONT_NAMES
    if re.search(r'Tray|Source', item):
        return OPTIONS.get('dmDefaultSource', [])
    return []
