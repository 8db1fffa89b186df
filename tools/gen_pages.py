#!/usr/bin/env python3
"""Writes the page table and the English dialog templates from one description of every page.

Each page is described once below (its rows: labels, group boxes, combos, check boxes, radio
buttons, edits, buttons, pictures, with the item each bound control edits); this script lays the
rows out in dialog units and writes
  common/tables/dlg_pages.cpp     the static page table with one control list per page
  ui64/res/en/pages.rc            the dialog template of every page, by page ID
so that the template's control IDs and the table's rows can never drift apart.
Run it after a change of a page: python3 tools/gen_pages.py
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---- keywords of the key table ---------------------------------------------------------------
KEYS = {}
with open(os.path.join(ROOT, 'common/tables/itm_names_data.cpp')) as f:
    for m in re.finditer(r'\{(-?\d+), (\d+), "([A-Za-z0-9_]+)"\}', f.read()):
        KEYS.setdefault(m.group(3), int(m.group(2)))

# Control type IDs of the control-type table.
T_LABEL, T_PICTURE, T_GROUP, T_BUTTON, T_CHECK, T_RADIO = 1, 2, 4, 21, 22, 41
T_LIST, T_COMBO, T_ICONLIST, T_PRESETLIST, T_EDIT, T_NUMBER, T_SPIN, T_TREE = 42, 43, 47, 50, 61, 63, 23, 105

# Page flags.
DOC, DEV, DLG, ADV, NEST, OWN = 0x1, 0x2, 0x4, 0x8, 0x10, 0x20

PAGES = []      # (id, keyword name, page name, flags, help, caption, width, height, rows)
_auto_id = [2200]
_used_ids = set()


def next_id():
    while _auto_id[0] in _used_ids:
        _auto_id[0] += 1
    v = _auto_id[0]
    _auto_id[0] += 1
    return v


class Row:
    def __init__(self, kind, cid, text='', item=None, x=0, y=0, w=0, h=0, subject='', related=0,
                 help_id=0, radio=None, style=''):
        self.kind, self.cid, self.text, self.item = kind, cid, text, item
        self.x, self.y, self.w, self.h = x, y, w, h
        self.subject, self.related, self.help_id, self.radio, self.style = subject, related, help_id, radio, style


class Layout:
    """Rows placed top to bottom inside group boxes, in one or two columns."""

    def __init__(self, short, width):
        self.short, self.width, self.rows = short, width, []
        self.col_y = [7, 7]
        self.radio_groups = 0

    def _id(self, cid):
        return cid if cid else None

    def group(self, col, title, lines, span=False):
        x = 7 if col == 0 or span else self.width // 2 + 2
        w = self.width - 14 if span else self.width // 2 - 9
        y = max(self.col_y) if span else self.col_y[col]
        top = y
        y += 11
        start = len(self.rows)
        for line in lines:
            y = self._line(line, x + 7, y, w - 14)
        h = y - top + 4
        # The group box goes before its rows in the template so the rows stay on top of it.
        if title:
            self.rows.insert(start, Row('group', None, title, x=x, y=top, w=w, h=h, subject=title))
        if span:
            self.col_y = [top + h + 5, top + h + 5]
        else:
            self.col_y[col] = top + h + 5
        return self

    def _line(self, line, x, y, w):
        kind = line[0]
        if kind in ('combo', 'edit', 'num'):
            _, cid, item, label = line[:4]
            lw = w // 2 if w < 150 else w * 2 // 5
            self.rows.append(Row('label', None, label + ':', x=x, y=y + 2, w=lw - 2, h=8, subject=label))
            cw = w - lw
            if kind == 'num':
                unit = line[4] if len(line) > 4 else ''
                cw = 28 if w < 150 else 36
                self.rows.append(Row('num', cid, '', item, x + lw, y, cw, 12, label))
                if unit:
                    self.rows.append(Row('label', None, unit, x=x + lw + cw + 4, y=y + 2, w=w - lw - cw - 4, h=8, subject=label + ' unit'))
            elif kind == 'edit':
                self.rows.append(Row('edit', cid, '', item, x + lw, y, cw, 12, label))
            else:
                self.rows.append(Row('combo', cid, '', item, x + lw, y, cw, 100, label))
            y += 16
        elif kind == 'check':
            _, cid, item, text = line
            self.rows.append(Row('check', cid, text, item, x, y, w, 10, text))
            y += 13
        elif kind == 'radios':
            _, item, choices = line
            self.radio_groups += 1
            group = 'NPD_RADIOLIST_%d' % (len(RADIO_GROUPS) + 1)
            RADIO_GROUPS.append(group)
            for text in choices:
                self.rows.append(Row('radio', None, text, item, x, y, w, 10, text, radio=group))
                y += 12
            y += 2
        elif kind == 'label':
            self.rows.append(Row('label', None, line[1], x=x, y=y, w=w, h=8 * line[2] if len(line) > 2 else 8, subject='text'))
            y += 10 * (line[2] if len(line) > 2 else 1)
        elif kind == 'button':
            _, cid, text = line[:3]
            related = line[3] if len(line) > 3 else 0
            bw = min(w, 90)
            self.rows.append(Row('button', cid, text, x=x + w - bw, y=y, w=bw, h=14, subject=text, related=related))
            y += 18
        elif kind == 'buttons':
            bw = (w - 4 * (len(line[1]) - 1)) // len(line[1])
            bx = x
            for cid, text, related in line[1]:
                self.rows.append(Row('button', cid, text, x=bx, y=y, w=bw, h=14, subject=text, related=related))
                bx += bw + 4
            y += 18
        elif kind == 'list':
            _, cid, item, lines = line
            self.rows.append(Row('list', cid, '', item, x, y, w, 10 * lines + 4, 'list'))
            y += 10 * lines + 8
        elif kind == 'picture':
            _, cid, pw, ph, subject = line
            self.rows.append(Row('picture', cid, '', x=x + (w - pw) // 2, y=y, w=pw, h=ph, subject=subject))
            y += ph + 4
        elif kind == 'tree':
            _, cid, lines = line
            self.rows.append(Row('tree', cid, '', x=x, y=y, w=w, h=10 * lines, subject='tree'))
            y += 10 * lines + 4
        return y

    def dialog_buttons(self, height):
        bw, y = 50, height - 21
        x = self.width - 7 - 3 * bw - 8
        for cid, text in ((1, 'OK'), (2, 'Cancel'), (9, 'Help')):
            self.rows.append(Row('button', cid, text, x=x, y=y, w=bw, h=14, subject={1: 'OK', 2: 'CANCEL', 9: 'HELP'}[cid], style='dialog'))
            x += bw + 4

    def height(self):
        return max(self.col_y) + 2


RADIO_GROUPS = []


def page(pid, kw, name, flags, help_id, caption, width, build, height=None):
    lay = Layout(kw.replace('NPD_IDD_DIALOG_', '').replace('NPD_IDD_', '').replace('NPD_', ''), width)
    build(lay)
    h = height or lay.height()
    if flags & (DOC | DEV | OWN | NEST) == 0 and not (flags & 0xff00) and pid != 4006:
        h += 22
        lay.dialog_buttons(h)
    PAGES.append((pid, kw, name, flags, help_id, caption, width, h, lay.rows))


# ---- the pages -------------------------------------------------------------------------------
TRAYS = 'Paper source'


def preset_tab(l):
    l.group(0, 'One-click presets', [('list', 2001, 'ndmPresetNo', 9),
                                     ('buttons', [(2003, 'Register...', 0), (2004, 'Manage...', 1007)])])
    l.group(1, 'Current settings', [('edit', 2408, 'wdmPresetName', 'Preset name'),
                                    ('combo', 2017, 'dmPaperSize', 'Paper size'),
                                    ('combo', 2007, 'dmDefaultSource', TRAYS),
                                    ('combo', 2005, 'ndmMediaType', 'Paper type'),
                                    ('combo', 2006, 'dmOrientation', 'Orientation'),
                                    ('combo', 2008, 'dmDuplex', '2-sided'),
                                    ('num', 2009, 'dmCopies', 'Copies', ''),
                                    ('combo', 2010, 'dmColor', 'Colour')])
    l.group(0, 'Summary', [('label', 'The settings of the selected preset are shown on the right. Choose a preset or change the settings on the other pages.', 3)], span=True)
    l.group(0, '', [('buttons', [(2011, 'Restore Defaults', 0), (2012, 'About...', 1025)])], span=True)


def basic_tab(l):
    l.group(0, 'Paper', [('combo', 2017, 'dmPaperSize', 'Document size'),
                         ('combo', 2018, 'ndmOutputSize', 'Print on'),
                         ('combo', 2007, 'dmDefaultSource', TRAYS),
                         ('combo', 2019, 'ndmMediaType', 'Paper type'),
                         ('combo', 2020, 'ndmOutputTrayID', 'Output tray'),
                         ('button', 2021, 'Custom Paper Size...', 1017)])
    l.group(0, 'Orientation', [('radios', 'dmOrientation', ['Portrait', 'Landscape']),
                               ('check', 2024, 'ndmRotate180', 'Rotate by 180 degrees')])
    l.group(1, 'Preview', [('picture', 2039, 100, 64, 'preview')])
    l.group(1, 'Copies', [('num', 2030, 'dmCopies', 'Copies', '(1-999)'),
                          ('check', 2031, 'dmCollate', 'Collate')])
    l.group(1, 'Layout', [('combo', 2032, 'ndmNUPType', 'Pages per sheet'),
                          ('combo', 2033, 'dmDuplex', '2-sided printing')])
    l.group(0, 'Preset', [('combo', 2036, 'wdmPresetName', 'Saved settings'),
                          ('buttons', [(2038, 'Register Current Settings...', 0), (2037, 'Restore Defaults', 0)])], span=True)


def edit_tab(l):
    l.group(0, 'Layout', [('combo', 2041, 'ndmNUPType', 'Pages per sheet'),
                          ('combo', 2042, 'ndmNUPLine', 'Page order'),
                          ('check', 2043, 'ndmNUPLineDraw', 'Draw frame border'),
                          ('check', 2044, 'ndmFuncSelectBooklet', 'Booklet')])
    l.group(0, 'Scaling', [('radios', 'ndmScaleType', ['Fit to paper size', 'Specify zoom']),
                           ('num', 2047, 'dmScale', 'Zoom', '%')])
    l.group(0, 'Margins', [('button', 2048, 'Binding Margin...', 1024)])
    l.group(1, 'Preview', [('picture', 2039, 100, 64, 'preview')])
    l.group(1, 'Watermark', [('check', 2050, 'ndmFuncSelectWaterMark', 'Print watermark'),
                             ('combo', 2051, 'ndmWmID', 'Watermark'),
                             ('buttons', [(2052, 'Text...', 1022), (2053, 'Image...', 1023)])])
    l.group(1, 'Overlay', [('button', 2054, 'Overlay...', 1037)])
    l.group(0, 'Preset', [('combo', 2078, 'wdmPresetName', 'Saved settings'),
                          ('buttons', [(2080, 'Register Current Settings...', 0), (2081, 'Restore Defaults', 0)])], span=True)


def finish_tab(l):
    l.group(0, 'Finishing', [('check', 2090, 'ndmFuncSelectStaple', 'Staple'),
                             ('combo', 2091, 'ndmStapleType', 'Staple position'),
                             ('check', 2092, 'ndmFuncSelectPunch', 'Punch'),
                             ('combo', 2093, 'ndmPunchType', 'Punch position'),
                             ('check', 2094, 'ndmFuncSelectFold', 'Fold'),
                             ('button', 2099, 'Folding...', 4034)])
    l.group(0, 'Output', [('combo', 2096, 'ndmOutputTrayID', 'Output tray'),
                          ('check', 2098, 'ndmExtOutputPaperRotation', 'Rotate sorted sets')])
    l.group(1, 'Preview', [('picture', 2039, 100, 64, 'preview')])
    l.group(1, 'Sort', [('radios', 'dmCollate', ['Off', 'Collate']),
                        ('button', 2101, 'Sort Options...', 1014)])
    l.group(0, 'Preset', [('combo', 2095, 'wdmPresetName', 'Saved settings'),
                          ('buttons', [(2097, 'Register Current Settings...', 0), (2103, 'Restore Defaults', 0)])], span=True)


def cover_tab(l):
    l.group(0, 'Covers', [('check', 2700, 'ndmFuncSelectCover', 'Front cover'),
                          ('combo', 2701, 'ndmCoverInputTray', 'Cover source'),
                          ('combo', 2702, 'ndmCoverType', 'Print on cover'),
                          ('button', 2703, 'Back Cover...', 1043)])
    l.group(0, 'Chapters', [('check', 2704, 'ndmFuncSelectChapter', 'Chapter pages'),
                            ('button', 2705, 'Chapters...', 1044)])
    l.group(1, 'Slip sheets', [('check', 2706, 'ndmFuncSelectReverseCover', 'Slip sheets'),
                               ('button', 2707, 'Slip Sheets...', 4014)])
    l.group(1, 'Marks', [('combo', 2708, 'ndmMarkPaperType', 'Mark paper'),
                         ('combo', 2709, 'ndmMPInputTray', 'Mark source'),
                         ('button', 2710, 'Marks...', 1031)])
    l.group(0, 'Preset', [('combo', 2713, 'wdmPresetName', 'Saved settings'),
                          ('buttons', [(2715, 'Register Current Settings...', 0), (2716, 'Restore Defaults', 0)])], span=True)


def others_tab(l):
    l.group(0, 'Job', [('combo', 2104, 'ndmPrintType', 'Job type'),
                       ('button', 2105, 'Details...', 1019),
                       ('check', 2106, 'ndmTonerSave', 'Toner saving')])
    l.group(0, 'Advanced', [('button', 2107, 'Printer Commands...', 1040),
                            ('button', 2108, 'Font Substitution...', 1009)])
    l.group(1, 'Preview', [('picture', 2039, 100, 64, 'preview')])
    l.group(0, 'Preset', [('combo', 2109, 'wdmPresetName', 'Saved settings'),
                          ('buttons', [(2115, 'Register Current Settings...', 0), (2116, 'Restore Defaults', 0)])], span=True)


def quality_tab(l):
    l.group(0, 'Print quality', [('combo', 2120, 'dmPrintQuality', 'Resolution'),
                                 ('combo', 2121, 'dmColor', 'Colour mode'),
                                 ('combo', 2122, 'ndmDitherType', 'Dithering'),
                                 ('check', 2123, 'ndmTonerSave', 'Toner saving')])
    l.group(0, 'Gradation', [('radios', 'ndmQualityFuncDitherED', ['Fast', 'Standard', 'Fine'])])
    l.group(1, 'Colour adjustment', [('combo', 2130, 'ndmUserPrintMacro', 'Quality set'),
                                     ('buttons', [(2131, 'Quality...', 1021), (2132, 'Balance...', 1038)]),
                                     ('button', 2133, 'Colour Profile...', 1036)])
    l.group(1, 'Text and graphics', [('check', 2135, 'dmTTOption', 'Print TrueType as graphics'),
                                     ('button', 2136, 'Density...', 4024)])


def initial_tab(l):
    l.group(0, 'Units and display', [('combo', 2150, 'ndmUnitType', 'Units'),
                                     ('check', 2151, 'ndmShowTooltip', 'Show tooltips'),
                                     ('check', 2152, 'ndmShowConflict', 'Show conflict messages')])
    l.group(0, 'Defaults', [('button', 2153, 'Job Defaults...', 1029), ('button', 2154, 'Font Substitution...', 4004)])
    l.group(1, 'Settings files', [('buttons', [(2155, 'Load...', 4001), (2156, 'Save...', 4009)]),
                                  ('button', 2157, 'Manage Settings Files...', 4002)])
    l.group(1, 'Information', [('button', 2158, 'Version...', 1025)])


def utility_tab(l):
    l.group(0, 'Maintenance', [('button', 2170, 'Printer Status...', 1020),
                               ('button', 2171, 'Limitations...', 4032),
                               ('button', 2172, 'Extensions...', 4033)], span=True)
    l.group(0, 'About', [('label', 'Tools for the printer and its settings.', 1)], span=True)


def option_dialog(l):
    l.group(0, 'Installed options', [('check', 2180, 'ndmInOptionSupportDuplex', 'Duplex unit'),
                                     ('check', 2181, 'ndmInOptionSupport1', 'Paper feed unit'),
                                     ('combo', 2182, 'ndmInOptionSupport2Step', 'Tray 3'),
                                     ('combo', 2183, 'ndmInOptionSupport3Step', 'Tray 4'),
                                     ('check', 2184, 'ndmInOptionSupportLCT1', 'Large capacity tray'),
                                     ('check', 2185, 'ndmInOptionSupportLCT2', 'Side tray')])
    l.group(1, 'Output options', [('check', 2186, 'ndmExtOutputAutoTrayChange', 'Change output tray when full'),
                                  ('check', 2187, 'ndmExtOutputJamRecovery', 'Jam recovery'),
                                  ('check', 2188, 'ndmExtOutputIndexRotation', 'Rotate index sheets')])
    l.group(1, 'Device', [('button', 2189, 'Update from Printer', 0)])


def user_code_tab(l):
    l.group(0, 'User code', [('edit', 2190, 'ndmUserCode', 'User code'),
                             ('label', 'The user code is sent with every job so the printer can count it.', 2),
                             ('button', 2191, 'Change...', 1026)], span=True)


def printpost_dialog(l):
    l.group(0, 'After printing', [('check', 2195, 'ndmExtOutputAutoTrayChange', 'Notify me when the job is done'),
                                  ('check', 2196, 'ndmExtOutputJamRecovery', 'Keep jobs on the printer')], span=True)


def advanced_tab(l):
    l.group(0, 'Authentication', [('combo', 2985, 'ndmPrnFuncAuthenticationMode', 'Mode'),
                                  ('check', 2986, 'ndmPrnFuncAuthenticationSecureMode', 'Encrypt'),
                                  ('edit', 2988, 'wdmAuthenticationNetworkKey', 'Network key')], span=True)
    l.group(0, 'Spooling', [('check', 2989, 'ndmExtOutputJamRecovery', 'Spool in the printer')], span=True)


def generic(fields):
    def build(l):
        l.group(0, fields[0], fields[1], span=True)
    return build


def file_dialog(extra):
    def build(l):
        # Placeholder of the common file dialog (stc32) and the page's own buttons.
        l.rows.append(Row('label', 1119, '', x=0, y=0, w=280, h=20, subject='placeholder'))
        x = 7
        for cid, text in extra:
            l.rows.append(Row('button', cid, text, x=x, y=24, w=60, h=14, subject=text))
            x += 64
        l.col_y = [44, 44]
    return build


C = ('combo',)
page(1001, 'NPD_IDD_PRESET', 'PresetTab', DOC, 20101, 'Presets', 276, preset_tab)
page(1002, 'NPD_IDD_BASIC', 'BasicTab', DOC | NEST, 22001, 'Basic', 276, basic_tab)
page(1003, 'NPD_IDD_EDIT', 'EditTab', DOC | NEST, 22301, 'Layout', 276, edit_tab)
page(1004, 'NPD_IDD_FINISH', 'FinishTab', DOC | NEST, 22701, 'Finishing', 276, finish_tab)
page(1042, 'NPD_IDD_CVRMARK', 'CoverMarkTab', DOC | NEST, 24001, 'Covers', 276, cover_tab)
page(1005, 'NPD_IDD_OTHERS', 'OthersTab', DOC | NEST, 22801, 'Job', 276, others_tab)
page(1006, 'NPD_IDD_PRINTQUALITY', 'PrintQualityTab', DOC, 21401, 'Print Quality', 276, quality_tab)
page(1010, 'NPD_IDD_DIALOG_INIT', 'InitialSettingsTab', DOC | DLG, 20301, 'Initial Settings', 276, initial_tab)
page(1011, 'NPD_IDD_DIALOG_OPTION', 'OptionConfigDialog', DEV | DLG, 21001, 'Options', 276, option_dialog)
page(1009, 'NPD_IDD_TTF', 'FontSubstitutionDialog', DLG, 0, 'Font Substitution', 240, generic(('Substitution', [('combo', 0, 'dmTTOption', 'TrueType font'), ('combo', 0, None, 'Printer font')])))
page(1008, 'NPD_IDD_USER_CODE', 'UserCodeTab', DEV, 23301, 'User Code', 276, user_code_tab)
page(1015, 'NPD_IDD_DIALOG_PRINTPOST', 'PrintPostDialog', DEV | DLG, 20801, 'After Printing', 276, printpost_dialog)
page(1007, 'NPD_IDD_MAINTENANCE', 'PresetMaintenanceDialog', DLG, 0, 'Manage Presets', 260,
     generic(('Presets', [('list', 2139, 'ndmPresetNo', 8), ('edit', 2145, 'wdmPresetName', 'Name'), ('edit', 2146, 'wdmPresetComment', 'Comment'), ('buttons', [(2147, 'Delete', 0), (2148, 'Move Up', 0), (2149, 'Move Down', 0)])])))
page(1012, 'NPD_IDD_DIALOG_ROTATION', 'RotationDialog', DLG, 0, 'Rotation', 220, generic(('Rotation', [('radios', 'ndmExtOutputPaperRotation', ['No rotation', 'Rotate by 90 degrees'])])))
page(1013, 'NPD_IDD_DIALOG_UNIT', 'UnitDialog', DLG, 0, 'Units', 200, generic(('Units', [('radios', 'ndmUnitType', ['Millimetres', 'Inches'])])))
page(1014, 'NPD_IDD_DIALOG_SORT', 'SortDialog', DLG, 0, 'Sort Options', 220, generic(('Sort', [('radios', 'dmCollate', ['Off', 'Collate', 'Rotate collate'])])))
page(1016, 'NPD_IDD_DIALOG_ACTION', 'ActionDialog', DLG, 0, 'Action', 220, generic(('Action', [('label', 'Choose what happens with the job.', 1), ('combo', 0, None, 'Action')])))
page(1017, 'NPD_IDD_DIALOG_FREESIZE', 'FreeSizeDialog', DLG, 0, 'Custom Paper Size', 240,
     generic(('Custom size', [('combo', 0, None, 'Name'), ('num', 0, None, 'Width', 'mm'), ('num', 0, None, 'Length', 'mm'), ('combo', 0, None, 'Paper source'), ('radios', 'ndmUnitType', ['mm', 'inch']), ('button', 0, 'Restore Defaults')])))
page(1018, 'NPD_IDD_DIALOG_SCALE', 'ScaleDialog', DLG, 0, 'Zoom', 220, generic(('Zoom', [('num', 0, 'ndmScaleH', 'Horizontal', '%'), ('num', 0, 'ndmScaleV', 'Vertical', '%'), ('check', 0, 'ndmScaleCentering', 'Centre on page')])))
page(1019, 'NPD_IDD_DIALOG_PRINTTYPE', 'PrintTypeDialog', DLG, 0, 'Job Type Details', 240, generic(('Job', [('edit', 0, None, 'User ID'), ('edit', 0, None, 'File name'), ('edit', 0, None, 'Password')])))
page(1020, 'NPD_IDD_DIALOG_STATUS', 'StatusDialog', DLG, 0, 'Printer Status', 240, generic(('Status', [('label', 'The printer reports its status here.', 2), ('button', 0, 'Update')])))
page(1021, 'NPD_IDD_DIALOG_USER_PQC', 'UserQualitySheet', OWN, 21601, 'Quality', 276, generic(('Quality set', [('edit', 0, None, 'Name'), ('combo', 0, None, 'Mode'), ('combo', 0, None, 'Colour matching'), ('num', 0, None, 'Brightness', ''), ('num', 0, None, 'Contrast', '')])))
page(1038, 'NPD_IDD_DIALOG_USER_BALANCE', 'UserBalanceSheet', OWN, 23601, 'Colour Balance', 276, generic(('Colour balance', [('num', 2249, None, 'Cyan', ''), ('num', 0, None, 'Magenta', ''), ('num', 0, None, 'Yellow', ''), ('num', 0, None, 'Black', '')])))
page(4004, 'NPD_IDD_DIALOG_USER_TTF', 'UserFontSubstitutionDialog', DLG, 0, 'Font Substitution Table', 240, generic(('Substitution', [('combo', 0, None, 'TrueType font'), ('combo', 0, None, 'Printer font'), ('button', 0, 'Restore Defaults')])))
page(1029, 'NPD_IDD_DIALOG_USER_OTHERS', 'UserOthersSheet', OWN, 21801, 'Job Defaults', 276, generic(('Defaults', [('combo', 0, None, 'Job type'), ('edit', 0, None, 'User ID')])))
page(1022, 'NPD_IDD_DIALOG_STAMP_CHAR', 'StampTextDialog', DLG, 0, 'Text Watermark', 260, generic(('Text', [('picture', 2039, 100, 64, 'preview'), ('edit', 0, None, 'Name'), ('edit', 0, None, 'Text'), ('combo', 0, None, 'Font'), ('num', 0, None, 'Size', 'pt'), ('button', 0, 'Restore Defaults')])))
page(1023, 'NPD_IDD_DIALOG_STAMP_IMAGE', 'StampImageDialog', DLG, 0, 'Image Watermark', 260, generic(('Image', [('picture', 2039, 100, 64, 'preview'), ('edit', 0, None, 'Name'), ('edit', 0, None, 'File'), ('button', 0, 'Browse...', 4003), ('button', 0, 'Restore Defaults')])))
page(1024, 'NPD_IDD_DIALOG_MARGIN', 'MarginDialog', DLG, 0, 'Binding Margin', 240, generic(('Margin', [('combo', 0, None, 'Binding edge'), ('num', 0, None, 'Front', 'mm'), ('num', 0, None, 'Back', 'mm'), ('button', 0, 'Units...', 1013), ('button', 0, 'Restore Defaults')])))
page(1030, 'NPD_IDD_DIALOG_COVER', 'CoverDialog', DLG, 0, 'Front Cover', 220, generic(('Front cover', [('combo', 0, 'ndmCoverInputTray', 'Source'), ('combo', 0, 'ndmCoverType', 'Print on')])))
page(1031, 'NPD_IDD_DIALOG_MARK', 'MarkDialog', DLG, 0, 'Marks', 220, generic(('Marks', [('combo', 0, 'ndmMarkPaperType', 'Mark paper'), ('combo', 0, 'ndmMPInputTray', 'Source')])))
page(1034, 'NPD_IDD_DIALOG_REMOTE', 'RemoteDialog', DLG, 0, 'Remote Printing', 220, generic(('Remote', [('edit', 0, None, 'Address')])))
page(1035, 'NPD_IDD_DIALOG_ADDRESS', 'AddressDialog', DLG, 0, 'Address', 220, generic(('Address', [('edit', 0, None, 'Destination'), ('edit', 0, None, 'Sender')])))
page(1036, 'NPD_IDD_DIALOG_ICM', 'IcmDialog', DLG, 0, 'Colour Profile', 240, generic(('Colour profile', [('combo', 0, None, 'Rendering intent'), ('edit', 0, None, 'Profile'), ('buttons', [(0, 'Add...', 4011), (0, 'Modify...', 4012)])])))
page(1037, 'NPD_IDD_DIALOG_OVERLAY', 'OverlayDialog', DLG, 0, 'Overlay', 240, generic(('Overlay', [('edit', 0, None, 'Name'), ('edit', 0, None, 'File'), ('buttons', [(0, 'Browse...', 4008), (0, 'Create...', 4007)])])))
page(1039, 'NPD_IDD_DIALOG_INPUT_HFSTRING', 'HeaderFooterTextDialog', DLG, 0, 'Header and Footer', 240, generic(('Text', [('edit', 0, None, 'Header'), ('edit', 0, None, 'Footer'), ('combo', 0, None, 'Font')])))
page(1040, 'NPD_IDD_DIALOG_COMMAND', 'CommandDialog', DLG, 0, 'Printer Commands', 240, generic(('Commands', [('edit', 0, None, 'Job start'), ('edit', 0, None, 'Job end')])))
page(1041, 'NPD_IDD_DIALOG_FREESIZE_INPUT', 'FreeSizeInputDialog', DLG, 0, 'Custom Size', 220, generic(('Size', [('num', 0, None, 'Width', 'mm'), ('num', 0, None, 'Length', 'mm')])))
page(1043, 'NPD_IDD_DIALOG_BACKCOVER', 'BackCoverDialog', DLG, 0, 'Back Cover', 220, generic(('Back cover', [('combo', 0, 'ndmBackCoverInputTray', 'Source'), ('combo', 0, 'ndmBackCoverType', 'Print on')])))
page(1044, 'NPD_IDD_DIALOG_CHAPTER', 'ChapterDialog', DLG, 0, 'Chapters', 260, generic(('Chapter pages', [('list', 0, None, 6), ('num', 0, None, 'Page', ''), ('buttons', [(0, 'Add', 0), (0, 'Delete', 0)])])))
page(4014, 'NPD_IDD_DIALOG_REVERSECOVER', 'ReverseCoverDialog', DLG, 0, 'Slip Sheets', 220, generic(('Slip sheets', [('combo', 0, None, 'Source'), ('check', 0, None, 'Print on slip sheets')])))
page(4015, 'NPD_IDD_DIALOG_CREATE_MIDFILES', 'IntermediateFolderDialog', DLG | 0x8000, 0, '', 280, file_dialog([]))
page(4016, 'NPD_IDD_MASTERPRINT', 'MasterPrintDialog', DLG, 0, 'Master Print', 240, generic(('Master', [('combo', 2921, 'wdmPresetName', 'Saved settings'), ('button', 2923, 'Register Current Settings...')])))
page(4017, 'NPD_IDD_DIALOG_ILLEGALCOPY_PROTECT', 'AntiCopyDialog', DLG, 0, 'Copy Protection', 240, generic(('Copy protection', [('combo', 0, None, 'Pattern'), ('edit', 0, None, 'Text'), ('combo', 0, None, 'Font'), ('button', 0, 'Restore Defaults')])))
page(4018, 'NPD_IDD_DIALOG_PAPER_POS', 'PaperPositionDialog', DLG, 0, 'Paper Position', 220, generic(('Position', [('num', 0, None, 'Horizontal', 'mm'), ('num', 0, None, 'Vertical', 'mm')])))
page(4019, 'NPD_IDD_ADVANCED', 'AdvancedTab', DEV | ADV, 26101, 'Advanced', 276, advanced_tab)
page(4020, 'NPD_IDD_DIALOG_ATPASSWORD_INPUT', 'AuthPasswordInputDialog', DLG, 0, 'Password', 200, generic(('Password', [('edit', 0, None, 'Password'), ('edit', 0, None, 'Confirm')])))
page(4021, 'NPD_IDD_DIALOG_NETWORK_KEY_INPUT', 'NetworkKeyInputDialog', DLG, 0, 'Network Key', 200, generic(('Network key', [('edit', 0, None, 'Key'), ('edit', 0, None, 'Confirm')])))
page(4022, 'NPD_IDD_DIALOG_AUTHENTICATION', 'AuthenticationDialog', DLG, 0, 'Authentication', 220, generic(('Sign in', [('edit', 0, None, 'User name'), ('edit', 0, None, 'Password')])))
page(4023, 'NPD_IDD_UTILITY', 'UtilityTab', DOC | DLG, 25101, 'Utility', 276, utility_tab)
page(4024, 'NPD_IDD_DIALOG_DENSITY', 'DensityDialog', DLG, 0, 'Density', 220, generic(('Density', [('combo', 0, None, 'Density type'), ('picture', 0, 60, 30, 'sample')])))
page(4025, 'NPD_IDD_DIALOG_IMAGEOVERLAY', 'ImageOverlayDialog', DLG, 0, 'Image Overlay', 240, generic(('Image overlay', [('edit', 0, None, 'File'), ('button', 0, 'Browse...', 4003)])))
page(4026, 'NPD_IDD_DIALOG_ROTATION2', 'Rotation2Dialog', DLG, 0, 'Rotation', 220, generic(('Rotation', [('radios', None, ['0 degrees', '90 degrees'])])))
page(4027, 'NPD_IDD_DIALOG_VERSION2', 'Version2Dialog', DLG, 0, 'Version', 220, generic(('Version', [('picture', 3085, 32, 32, 'icon'), ('label', 'NOVX printer driver', 1)])))
page(4028, 'NPD_IDD_DIALOG_ROTATION3', 'Rotation3Dialog', DLG, 0, 'Rotation', 220, generic(('Rotation', [('radios', None, ['0 degrees', '180 degrees'])])))
page(4029, 'NPD_IDD_DIALOG_DISKLIMIT', 'DiskLimitDialog', DLG, 0, 'Disk Limit', 220, generic(('Disk', [('num', 0, None, 'Limit', 'MB')])))
page(4030, 'NPD_IDD_MASTERPRINT2', 'MasterPrint2Dialog', DLG, 0, 'Master Print', 240, generic(('Master', [('combo', 3112, 'wdmPresetName', 'Saved settings'), ('button', 3115, 'Register Current Settings...')])))
page(4031, 'NPD_IDD_DIALOG_LIMITATION', 'LimitationDialog', DLG, 0, 'Setting Locks', 240, generic(('Locks', [('check', 0, None, 'Lock colour mode'), ('check', 0, None, 'Lock 2-sided printing')])))
page(4032, 'NPD_IDD_DIALOG_LIMITATION_STATUS', 'LimitationStatusDialog', DLG, 0, 'Locked Settings', 240, generic(('Locked settings', [('list', 2384, None, 6)])))
page(4033, 'NPD_IDD_DIALOG_EXTENSIONS', 'ExtensionsDialog', DLG, 0, 'Extensions', 240, generic(('Extensions', [('tree', 0, 8)])))
page(4034, 'NPD_IDD_DIALOG_FOLDING', 'FoldingDialog', DLG, 0, 'Folding', 220, generic(('Fold', [('combo', 0, None, 'Fold type'), ('combo', 0, None, 'Direction')])))
page(1065, 'NPD_IDD_DIALOG_HIDDEN_FUNC', 'HiddenFunctionDialog', DLG, 0, 'Service Settings', 240, generic(('Service', [('list', 2457, 'ndmHiddenFunc0', 8)])))
page(1032, 'NPD_IDD_DIALOG_SAVE_PRESET', 'SavePresetDialog', DLG, 0, 'Register Preset', 240, generic(('Preset', [('edit', 2452, 'wdmPresetName', 'Name'), ('edit', 2453, 'wdmPresetComment', 'Comment')])))
page(1033, 'NPD_IDD_DIALOG_SAVE_USER', 'SaveUserSetDialog', DLG, 0, 'Save Settings', 220, generic(('Save', [('combo', 0, None, 'Type'), ('edit', 0, None, 'Name')])))
page(1025, 'NPD_IDD_DIALOG_VERSION', 'VersionDialog', DLG, 0, 'Version', 220, generic(('Version', [('picture', 2361, 32, 32, 'icon'), ('label', 'NOVX printer driver', 1), ('label', 'Printing preferences and printer properties.', 2)])))
page(1026, 'NPD_IDD_DIALOG_USERCODE_CHANGE', 'UserCodeChangeDialog', DLG, 0, 'Change User Code', 200, generic(('User code', [('edit', 0, None, 'Current'), ('edit', 0, None, 'New')])))
page(1027, 'NPD_IDD_DIALOG_USERCODE_INPUT', 'UserCodeInputDialog', DLG, 0, 'User Code', 200, generic(('User code', [('edit', 0, 'ndmUserCode', 'User code')])))
page(1028, 'NPD_IDD_DIALOG_USERCODE_CONFIRMATION', 'UserCodeConfirmDialog', DLG, 0, 'Confirm User Code', 200, generic(('User code', [('edit', 0, None, 'Confirm')])))
page(4005, 'NPD_IDD_DIALOG_PASSWORD_INPUT', 'PasswordInputDialog', DLG, 0, 'Password', 200, generic(('Password', [('edit', 0, None, 'Password'), ('edit', 0, None, 'Confirm')])))
def progress_dialog(l):
    l.rows.append(Row('label', 5005, 'Working...', x=8, y=8, w=144, h=24, subject='progress'))
    l.col_y = [36, 36]


page(4006, 'NPD_IDD_DLG_STATUS', 'ProgressDialog', DLG, 0, 'Working', 160, progress_dialog)
page(4001, 'NPD_FILEOPEN', 'SettingsOpenFileDialog', 0x100, 0, '', 280, file_dialog([]))
page(4002, 'NPD_NSTOPENSAVE', 'SettingsFileDialog', 0x200, 0, '', 280, file_dialog([(5001, 'Export...'), (5002, 'Import...'), (5003, 'Delete')]))
page(4003, 'NPD_FILEREFER', 'ImageFileDialog', 0x400, 0, '', 280, file_dialog([]))
page(4007, 'NPD_NPOSAVE', 'OverlaySaveFileDialog', 0x800, 0, '', 280, file_dialog([(5003, 'Delete')]))
page(4008, 'NPD_NPOREFER', 'OverlayOpenFileDialog', 0x1000, 0, '', 280, file_dialog([]))
page(4009, 'NPD_FILESAVE', 'SettingsSaveFileDialog', 0x2000, 0, '', 280, file_dialog([]))
page(4010, 'NPD_IDD_DIALOG_USER_ICMMODE', 'UserIcmModeDialog', DLG, 0, 'Colour Matching', 220, generic(('Colour matching', [('combo', 0, None, 'Mode')])))
page(4011, 'NPD_IDD_CMMADDPROFILE', 'CmmAddProfileDialog', DLG, 0, 'Add Profile', 240, generic(('Profile', [('edit', 0, None, 'Name'), ('edit', 0, None, 'File'), ('button', 0, 'Browse...', 0)])))
page(4012, 'NPD_IDD_CMMMODPROFILE', 'CmmModifyProfileDialog', DLG, 0, 'Modify Profile', 240, generic(('Profile', [('edit', 0, None, 'Name'), ('edit', 0, None, 'File')])))
page(4013, 'NPD_IDD_DIALOG_ORIENTATION', 'OrientationDialog', DLG, 0, 'Orientation', 200, generic(('Orientation', [('radios', 'dmOrientation', ['Portrait', 'Landscape'])])))


# ---- IDs, keywords and output ------------------------------------------------------------------
def kind_word(kind):
    return {'label': 'STATIC', 'group': 'GROUP', 'button': 'BUTTON', 'check': 'CHECK', 'radio': 'RADIO',
            'combo': 'CHOICE', 'edit': 'EDIT', 'num': 'EDIT', 'list': 'LIST', 'picture': 'BMP', 'tree': 'TREE'}[kind]


TYPES = {'label': T_LABEL, 'group': T_GROUP, 'button': T_BUTTON, 'check': T_CHECK, 'radio': T_RADIO,
         'combo': T_COMBO, 'edit': T_EDIT, 'num': T_NUMBER, 'list': T_LIST, 'picture': T_PICTURE, 'tree': T_TREE}


def main():
    if len(PAGES) != 79:
        sys.exit('expected 79 pages, have %d' % len(PAGES))
    for p in PAGES:
        for r in p[8]:
            if r.cid:
                _used_ids.add(r.cid)
    out_c, out_rc = [], []
    table = []
    for pos, (pid, kw, name, flags, help_id, caption, width, height, rows) in enumerate(PAGES):
        short = kw.replace('NPD_IDD_DIALOG_', '').replace('NPD_IDD_', '').replace('NPD_', '')
        seen = set()
        entries = []
        for r in rows:
            if not r.cid or r.cid in seen and r.kind != 'radio':
                r.cid = next_id()
            if r.kind == 'radio' and r.cid in seen:
                r.cid = next_id()
            seen.add(r.cid)
            if r.style == 'dialog':
                kname = kw + '_' + r.subject
                keyword = r.cid  # the dialog buttons' keywords equal IDOK, IDCANCEL and IDHELP
            elif r.radio:
                kname = r.radio
                keyword = KEYS.get('NPD_' + r.item, 0) if r.item else KEYS.get(r.radio, 0)
            else:
                subject = re.sub(r'[^A-Z0-9]+', '_', r.subject.upper()).strip('_') or 'ITEM'
                kname = 'NPD_IDC_%s_%s_%s' % (short, kind_word(r.kind), subject)
                keyword = KEYS.get(kname) or (KEYS.get('NPD_' + r.item, 0) if r.item else 0)
            entries.append((keyword, r.cid, TYPES[r.kind], r.related, kname))
        arr = 'kControls%d' % pid
        out_c.append('// %s (%d): %d controls\nstatic ControlDescriptor %s[] = {' % (name, pid, len(entries), arr))
        for keyword, cid, ctype, related, kname in entries:
            out_c.append('    {%d, %d, %d, 0, 0, 0, 0, %d, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, nullptr, 0}, // %s'
                         % (keyword, cid, ctype, related, kname))
        out_c.append('};')
        table.append('    {%d, %d, 0x%x, "%s", %d, %s, %d, nullptr, 0}, // %s'
                     % (pid, 379 + pos, flags, kw, help_id, arr, len(entries), name))
        # The template.
        sheet_page = flags & (DOC | DEV | OWN | NEST)
        file_page = flags & 0xff00
        out_rc.append('// %s' % name)
        out_rc.append('%d DIALOGEX 0, 0, %d, %d' % (pid, width, height))
        if file_page:
            out_rc.append('STYLE DS_SETFONT | DS_3DLOOK | DS_CONTROL | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS')
        elif sheet_page:
            out_rc.append('STYLE DS_SETFONT | WS_CHILD | WS_CAPTION')
        else:
            out_rc.append('STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU')
        if caption:
            out_rc.append('CAPTION "%s"' % caption)
        out_rc.append('FONT 8, "MS Shell Dlg"')
        out_rc.append('BEGIN')
        first_radio = set()
        for r in rows:
            t = r.text.replace('"', '""')
            geo = '%d, %d, %d, %d' % (r.x, r.y, r.w, r.h)
            if r.kind == 'label':
                out_rc.append('    LTEXT "%s", %d, %s' % (t, r.cid, geo))
            elif r.kind == 'group':
                out_rc.append('    GROUPBOX "%s", %d, %s' % (t, r.cid, geo))
            elif r.kind == 'button':
                style = 'DEFPUSHBUTTON' if r.cid == 1 else 'PUSHBUTTON'
                out_rc.append('    %s "%s", %d, %s, WS_TABSTOP' % (style, t, r.cid, geo))
            elif r.kind == 'check':
                out_rc.append('    AUTOCHECKBOX "%s", %d, %s, WS_TABSTOP' % (t, r.cid, geo))
            elif r.kind == 'radio':
                extra = ''
                if r.radio not in first_radio:
                    first_radio.add(r.radio)
                    extra = ' | WS_GROUP | WS_TABSTOP'
                out_rc.append('    AUTORADIOBUTTON "%s", %d, %s, 0%s' % (t, r.cid, geo, extra))
            elif r.kind == 'combo':
                out_rc.append('    COMBOBOX %d, %s, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP' % (r.cid, geo))
            elif r.kind == 'edit':
                out_rc.append('    EDITTEXT %d, %s, ES_AUTOHSCROLL | WS_TABSTOP' % (r.cid, geo))
            elif r.kind == 'num':
                out_rc.append('    EDITTEXT %d, %s, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP' % (r.cid, geo))
            elif r.kind == 'list':
                out_rc.append('    LISTBOX %d, %s, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP' % (r.cid, geo))
            elif r.kind == 'picture':
                out_rc.append('    CONTROL "", %d, "Static", SS_WHITERECT | SS_SUNKEN, %s' % (r.cid, geo))
            elif r.kind == 'tree':
                out_rc.append('    CONTROL "", %d, "SysTreeView32", TVS_HASLINES | TVS_HASBUTTONS | WS_BORDER | WS_TABSTOP, %s' % (r.cid, geo))
        out_rc.append('END')
        out_rc.append('')
    with open(os.path.join(ROOT, 'common/tables/dlg_pages.cpp'), 'w') as f:
        f.write('// The static page table: every page of the interface DLL with its control list, in the\n'
                '// order the sheets show them. Written by tools/gen_pages.py together with the English\n'
                '// dialog templates (ui64/res/en/pages.rc); change the pages there.\n'
                '#include "dlg_types.h"\n\n')
        f.write('\n'.join(out_c))
        f.write('\n\nstatic const PageDescriptor kPages[] = {\n')
        f.write('\n'.join(table))
        f.write('\n};\n\nconst PageTemplateTable g_pageTemplate = {%d, kPages};\n' % len(PAGES))
    os.makedirs(os.path.join(ROOT, 'ui64/res/en'), exist_ok=True)
    with open(os.path.join(ROOT, 'ui64/res/en/pages.rc'), 'w') as f:
        f.write('// English dialog templates of every page, by page ID. Written by tools/gen_pages.py\n'
                '// together with the page table (common/tables/dlg_pages.cpp); change the pages there.\n'
                '#include <windows.h>\n#include <commctrl.h>\n\nLANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US\n\n')
        f.write('\n'.join(out_rc))
    total = sum(len(p[8]) for p in PAGES)
    print('%d pages, %d controls' % (len(PAGES), total))


main()
