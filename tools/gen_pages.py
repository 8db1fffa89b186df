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

import dlg_measure
import help_topics
import page_columns

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---- keywords of the key table ---------------------------------------------------------------
KEYS = {}
with open(os.path.join(ROOT, 'common/tables/itm_names_data.cpp')) as f:
    for m in re.finditer(r'\{(-?\d+), (\d+), "([A-Za-z0-9_]+)"\}', f.read()):
        KEYS.setdefault(m.group(3), int(m.group(2)))

# Option value IDs by value name (a radio button's control ID is the value it stands for).
VALUES = {}
with open(os.path.join(ROOT, 'common/tables/itm_names_data.cpp')) as f:
    for m in re.finditer(r'\{\d+, \d+, (\d+), \d+, "([A-Za-z0-9_]+)", -?\d+\}', f.read()):
        VALUES.setdefault(m.group(2), int(m.group(1)))

# Control flags given by the table: the item holds a length in 1200-dpi units.
F_LENGTH = 0x80000000

# Control type IDs of the control-type table.
T_LABEL, T_PICTURE, T_GROUP, T_BUTTON, T_CHECK, T_RADIO = 1, 2, 4, 21, 22, 41
T_LIST, T_COMBO, T_ICONLIST, T_PRESETLIST, T_EDIT, T_NUMBER, T_SPIN, T_TREE = 42, 43, 47, 50, 61, 63, 23, 105
T_DRAWN_COMBO = 48

# Page flags.
DOC, DEV, DLG, ADV, NEST, OWN = 0x1, 0x2, 0x4, 0x8, 0x10, 0x20

PAGES = []      # (id, keyword name, page name, flags, help, caption, width, height, rows)
_auto_id = [2200]
_used_ids = set()
# IDs of rows without an ID of their own in the table written last: (page, control name) -> its
# IDs in row order. Such a row keeps its ID, so that a change of one page moves no control of
# another page.
_kept = {}
_kept_ids = set()


def read_kept_ids():
    try:
        with open(os.path.join(ROOT, 'common/tables/dlg_pages.cpp')) as f:
            text = f.read()
    except OSError:
        return
    for block in re.finditer(r'static ControlDescriptor kControls(\d+)\[\] = \{\n(.*?)\n\};', text, re.S):
        pid = int(block.group(1))
        for m in re.finditer(r'^    \{-?\d+, (\d+), .*// (\S+)$', block.group(2), re.M):
            _kept.setdefault((pid, m.group(2)), []).append(int(m.group(1)))
            _kept_ids.add(int(m.group(1)))



# Pictures drawn with the colours adjusted by six items (brightness, contrast, saturation, red,
# green, blue): (page, control) -> the controls that edit them, 0 for the item of all objects.
# The attribute wiring turns them into items; the colour-matching module moves them to the
# adjusted object's.
COLOUR_ITEMS = {(1038, 2249): [0, 0, 0, 0, 0, 0]}
# The check lists' row items: row i switches the i-th item.
ROW_ITEMS = {(1065, 2457): ['ndmHiddenFunc%d' % i for i in range(16)],
             (1065, 3071): ['ndmHidden2Func%d' % i for i in range(8)]}

# IDs that controls still to be placed will take (named for them): never given automatically.
RESERVED_IDS = {2079, 2114, 2389}


def next_id():
    while (_auto_id[0] in _used_ids or _auto_id[0] in _kept_ids or _auto_id[0] in RESERVED_IDS
           or _auto_id[0] in LATE_IDS):
        _auto_id[0] += 1
    v = _auto_id[0]
    _auto_id[0] += 1
    return v


# ---- sizes from texts ----------------------------------------------------------------------------
# Rows of a label and the control it names, side by side where both fit.
LABELLED = ('combo', 'combo43', 'edit', 'num', 'numspin')


# Room left of a control that has an explanation: page refresh puts the control's information
# icon (20 pixels square) there while the control is greyed, and it must cover nothing. 14 dialog
# units are 20 pixels and more in the dialog fonts of Windows and Wine.
ICON_ROOM = 14


def icon_room(pid, cid):
    return ICON_ROOM if cid and (pid, cid) in page_columns.EXPLANATIONS else 0


def label_room(label):
    """Dialog units the label of a row takes, with its colon and the gap before its control."""
    return dlg_measure.width(label.lstrip('~') + ':') + 2


def number_width(w):
    return 28 if w < 150 else 36


def control_room(line, w):
    """Dialog units the control of a labelled row needs: a combo its longest entry, a numeric
    edit its edit, steps and unit."""
    kind, item = line[0], line[2]
    if kind in ('combo', 'combo43'):
        return max(50, dlg_measure.entries_width(dlg_measure.item_entries(item)))
    if kind == 'edit':
        return 50
    unit = line[4] if len(line) > 4 else ''
    room = number_width(w) + (9 if kind == 'numspin' else 23 if len(line) > 6 and line[6] else 0)
    return room + (4 + dlg_measure.width(unit) if unit else 0)


def label_column(lines, w):
    """The width of the labels' column of a group: the widest label whose row fits beside its
    control, and as much of the usual two fifths (half in narrow groups) as the controls leave."""
    usual = w // 2 if w < 150 else w * 2 // 5
    fit = [(label_room(l[3]), control_room(l, w)) for l in lines if l[0] in LABELLED]
    fit = [(lw, cw) for lw, cw in fit if lw + cw <= w]
    return max([lw for lw, cw in fit] + [min([usual] + [w - cw for lw, cw in fit])])


class Row:
    def __init__(self, kind, cid, text='', item=None, x=0, y=0, w=0, h=0, subject='', related=0,
                 help_id=0, radio=None, style='', flags=0, steps=None, ctype=None, norow=False):
        self.kind, self.cid, self.text, self.item = kind, cid, text, item
        self.ctype, self.norow = ctype, norow  # table type other than the kind's; template only
        self.flags, self.steps = flags, steps  # steps: [(control ID, step)] of a step button
        self.x, self.y, self.w, self.h = x, y, w, h
        self.subject, self.related, self.help_id, self.radio, self.style = subject, related, help_id, radio, style
        self.group = ''


class Layout:
    """Rows placed top to bottom inside group boxes, in one or two columns."""

    def __init__(self, short, width, pid=0):
        self.short, self.width, self.rows, self.pid = short, width, [], pid
        # As many columns of at least 126 units as the page is wide; a group goes into the
        # column that is shortest so far, a spanning group below all of them.
        self.ncols = max(1, (width - 7) // 126)
        self.col_y = [7] * self.ncols
        self.radio_groups = 0

    def _id(self, cid):
        return cid if cid else None

    def group(self, col, title, lines, span=False, row=False, cid=None):
        colw = (self.width - 7) // self.ncols
        # As many columns as its widest list needs: a combo whose longest entry, in any language,
        # is wider than one column takes the column beside it too.
        need = max([control_room(l, colw - 21) for l in lines if l[0] in ('combo', 'combo43')] + [0])
        cols = 1
        while cols < self.ncols and cols * colw - 21 < need:
            cols += 1
        span = span or self.ncols == 1 or cols == self.ncols
        if span:
            col = 0
        else:
            # The run of columns whose lowest group ends highest.
            col = min(range(self.ncols - cols + 1), key=lambda c: (max(self.col_y[c:c + cols]), c))
        x = 7 if span else 7 + col * colw
        w = self.width - 14 if span else cols * colw - 7
        y = max(self.col_y) if span else max(self.col_y[col:col + cols])
        top = y
        y += 11
        start = len(self.rows)
        self.lw = label_column(lines, w - 14)
        for line in lines:
            y = self._line(line, x + 7, y, w - 14)
        h = y - top + 4
        for r in self.rows[start:]:
            r.group = r.group or title  # the group a row stands in names its help topic
        # The group box goes before its rows in the template so the rows stay on top of it.
        if title:
            self.rows.insert(start, Row('group', cid, title, x=x, y=top, w=w, h=h, subject=title, norow=not row))
        if span:
            self.col_y = [top + h + 5] * self.ncols
        else:
            for c in range(col, col + cols):
                self.col_y[c] = top + h + 5
        return self

    def choice(self, kind, cid, text, item, x, y, w, group=None):
        """A check box or radio button the width of its column; its text wraps to the lines it
        needs beside the box."""
        n = dlg_measure.lines(text, w, dlg_measure.BOX)
        row = Row(kind, cid, text, item, x, y, w, 10 + 8 * (n - 1), text, radio=group)
        row.style = 'multi' if n > 1 else ''
        self.rows.append(row)
        return y + row.h

    def text(self, cid, text, item, x, y, w, n, subject):
        """A text of at least n lines, as many as it wraps to in its longest language."""
        n = max(n, dlg_measure.lines(text, w) if text else 1)
        self.rows.append(Row('label', cid, text, item, x=x, y=y, w=w, h=8 * n, subject=subject))
        return n

    def _line(self, line, x, y, w):
        kind = line[0]
        if kind in LABELLED:
            _, cid, item, label = line[:4]
            # A label starting with "~" is the template's text only, without a row.
            plain = label.startswith('~')
            label = label.lstrip('~')
            lw, need = self.lw, control_room(line, w)
            if lw + need > w or label_room(label) > lw:
                lw = w - need if label_room(label) + need <= w else 0
            if lw == 0:
                # The label over its control where the two do not fit side by side.
                n = dlg_measure.lines(label + ':', w)
                self.rows.append(Row('label', None, label + ':', x=x, y=y, w=w, h=8 * n, subject=label, norow=plain))
                y += 8 * n + 1
            else:
                self.rows.append(Row('label', None, label + ':', x=x, y=y + 2, w=lw - 2, h=8, subject=label, norow=plain))
            heading = self.rows[-1]
            cw = w - lw
            if kind == 'numspin':
                # A numeric edit with a spin slider that steps it.
                unit = line[4] if len(line) > 4 else ''
                flags = line[5] if len(line) > 5 else 0
                spin_id = line[6] if len(line) > 6 else None
                cw = number_width(w)
                edit = Row('num', cid, '', item, x + lw, y, cw, 12, label, flags=flags)
                spin = Row('spin', spin_id, '', None, x + lw + cw, y, 8, 12, label + ' spin', flags=flags)
                spin.partner = edit  # steps the edit: its ID is the spin's related ID
                self.rows += [edit, spin]
                heading.heads = edit
                cw += 9
                if unit:
                    self.rows.append(Row('label', None, unit, x=x + lw + cw + 4, y=y + 2, w=w - lw - cw - 4, h=8, subject=label + ' unit'))
            elif kind == 'num':
                unit = line[4] if len(line) > 4 else ''
                flags = line[5] if len(line) > 5 else 0
                spin = line[6] if len(line) > 6 else None
                cw = number_width(w)
                self.rows.append(Row('num', cid, '', item, x + lw, y, cw, 12, label, flags=flags))
                heading.heads = self.rows[-1]
                if spin:
                    # Step buttons beside the edit: (control ID, text, step) each.
                    for i, (bid, btext, step) in enumerate(spin):
                        self.rows.append(Row('button', bid, btext, x=x + lw + cw + 1 + 11 * i, y=y, w=10, h=12,
                                             subject=label + ' step ' + ('up' if step > 0 else 'down'),
                                             steps=[(cid, step)]))
                    cw += 23
                if unit:
                    self.rows.append(Row('label', None, unit, x=x + lw + cw + 4, y=y + 2, w=w - lw - cw - 4, h=8, subject=label + ' unit'))
            elif kind == 'edit':
                self.rows.append(Row('edit', cid, '', item, x + lw, y, cw, 12, label))
                heading.heads = self.rows[-1]
            else:
                self.rows.append(Row('combo', cid, '', item, x + lw, y, cw, 100, label, ctype=43 if kind == 'combo43' else None))
                heading.heads = self.rows[-1]
            y += 16
        elif kind == 'place':
            # An empty text of fixed ID whose place a module moves a control to.
            _, cid, subject, h = line
            self.rows.append(Row('label', cid, '', x=x, y=y, w=4, h=h, subject=subject))
            y += h + 4
        elif kind == 'gap':
            y += line[1]
        elif kind == 'labeledit':
            # An edit after a label whose ID is fixed too.
            _, lid, cid, item, label = line
            lw = min(w - 50, max(w // 2 if w < 150 else w * 2 // 5, label_room(label)))
            self.rows.append(Row('label', lid, label + ':', x=x, y=y + 2, w=lw - 2, h=8, subject=label))
            self.rows.append(Row('edit', cid, '', item, x + lw, y, w - lw, 12, label))
            self.rows[-2].heads = self.rows[-1]
            y += 16
        elif kind == 'check':
            _, cid, item, text = line
            y = self.choice('check', cid, text, item, x, y, w) + 3
        elif kind == 'radios':
            _, item, choices = line[:3]
            self.radio_groups += 1
            group = 'NPD_RADIOLIST_%d' % (len(RADIO_GROUPS) + 1)
            RADIO_GROUPS.append(group)
            if len(line) > 3 and line[3] == 'none':
                # A spare group given up (its choices stand for no setting of the driver, so no
                # button of it could ever show as chosen): it keeps its place in the numbering.
                return y
            if len(line) > 3 and line[3] == 'labels':
                # A spare group shown as texts: it keeps its place in the numbering of the
                # groups, so no later group changes its name.
                for choice in choices:
                    n = dlg_measure.lines(choice, w)
                    self.rows.append(Row('label', None, choice, x=x, y=y, w=w, h=8 * n, subject=choice))
                    y += 8 * n + 4
                return y
            for choice in choices:
                # (text, value name): the button's control ID is the option value it stands for;
                # (text, value name, ID): the button has an ID of its own (its value's ID stands on
                # another page for another control) and its related ID is the value.
                related = 0
                if not isinstance(choice, tuple):
                    text, cid = choice, None
                elif len(choice) > 2:
                    text, cid, related = choice[0], choice[2], VALUES[choice[1]]
                else:
                    text, cid = choice[0], VALUES[choice[1]]
                y = self.choice('radio', cid, text, item, x, y, w, group) + 2
                self.rows[-1].related = related
            y += 2
        elif kind == 'radiogap':
            # A radio group that became another control: its number stays taken.
            RADIO_GROUPS.append('NPD_RADIOLIST_%d' % (len(RADIO_GROUPS) + 1))
        elif kind == 'radioid':
            # Radio buttons of fixed IDs whose item holds the ID of the chosen one (or a value a
            # module turns it into); the group's name is its own, outside the numbered groups,
            # or without one the next numbered group's.
            _, item, group, choices = line
            if group is None:
                # The buttons take the next numbered group's name.
                self.radio_groups += 1
                group = 'NPD_RADIOLIST_%d' % (len(RADIO_GROUPS) + 1)
                RADIO_GROUPS.append(group)
            for cid, text in choices:
                y = self.choice('radio', cid, text, item, x, y, w, group) + 2
        elif kind == 'labelid':
            # A text of the page that the driver sets (its ID is fixed), bound to an item when
            # the text follows that item's value.
            item = line[4] if len(line) > 4 else None
            y += 8 * self.text(line[1], line[2], item, x, y, w, 1, line[3]) + 2
        elif kind == 'scrollbar':
            _, cid, item, ctype, subject = line
            self.rows.append(Row('scroll', cid, '', item, x, y, w, 10, subject, ctype=ctype))
            y += 14
        elif kind == 'text':
            # Text of the template only, without a row.
            n = self.text(None, line[1], None, x, y, w, line[2] if len(line) > 2 else 1, 'text')
            self.rows[-1].norow = True
            y += 10 * n
        elif kind == 'scroll':
            # label, scroll bar of the given type, and the value beside it
            _, cid, item, label, ctype = line
            lw = max(w // 3, label_room(label))
            self.rows.append(Row('label', None, label + ':', x=x, y=y + 2, w=lw - 2, h=8, subject=label))
            self.rows.append(Row('scroll', cid, '', item, x + lw, y, w - lw - 24, 10, label, ctype=ctype))
            self.rows[-2].heads = self.rows[-1]
            self.rows.append(Row('label', None, '0', x=x + w - 20, y=y + 2, w=20, h=8, subject=label + ' value'))
            y += 14
        elif kind == 'iconlist':
            _, cid, item, lines = line[:4]
            ctype = line[4] if len(line) > 4 else 47
            self.rows.append(Row('iconlist', cid, '', item, x, y, w, 10 * lines + 4, 'icons', ctype=ctype))
            y += 10 * lines + 8
        elif kind == 'presetlist':
            _, cid, item, lines = line
            self.rows.append(Row('iconlist', cid, '', item, x, y, w, 10 * lines + 4, 'presets', ctype=50))
            y += 10 * lines + 8
        elif kind == 'pictures':
            # value pictures side by side: (control ID, item), small unless a size follows
            pw, ph = line[2:4] if len(line) > 3 else (20, 20)
            # Closer together where a row of them would run past the group; on further lines
            # where even that does not fit.
            n = len(line[1])
            gap = 4 if n < 2 or n * pw + 4 * (n - 1) <= w else max(1, (w - n * pw) // (n - 1))
            px = x
            for cid, item in line[1]:
                if px > x and px + pw > x + w:
                    px, y = x, y + ph + 4
                self.rows.append(Row('picture', cid, '', item, x=px, y=y, w=pw, h=ph, subject=(item or 'icon') + ' picture'))
                px += pw + gap
            y += ph + 4
        elif kind == 'label':
            # A text, or a text that the label node named after its line count chooses.
            node = line[3] if len(line) > 3 else None
            y += 10 * self.text(None, line[1], node, x, y, w, line[2] if len(line) > 2 else 1, 'text')
        elif kind == 'button':
            _, cid, text = line[:3]
            related = line[3] if len(line) > 3 else 0
            bw = min(w, max(90, dlg_measure.width(text, dlg_measure.PUSH)))
            # A caption wider than the column wraps inside its button.
            n = dlg_measure.lines(text, bw, dlg_measure.PUSH) if dlg_measure.width(text, dlg_measure.PUSH) > bw else 1
            self.rows.append(Row('button', cid, text, x=x + w - bw, y=y, w=bw, h=14 + 8 * (n - 1), subject=text,
                                 related=related, style='multi' if n > 1 else ''))
            y += 18 + 8 * (n - 1)
        elif kind == 'buttons':
            # Side by side, each after the room of its information icon, if it has one.
            gaps = [icon_room(self.pid, cid) for cid, _, _ in line[1]]
            bw = (w - sum(gaps) - 4 * (len(line[1]) - 1)) // len(line[1])
            needs = [min(w - gap, dlg_measure.width(text, dlg_measure.PUSH)) for (_, text, _), gap in zip(line[1], gaps)]
            if max(needs) > bw:
                # As wide as the widest caption, as many to a line as fit.
                bw = max(needs)
            bx = x
            for (cid, text, related), gap in zip(line[1], gaps):
                if bx > x and bx + gap + bw > x + w:
                    bx, y = x, y + 18
                bx += gap
                width = min(bw, x + w - bx)
                self.rows.append(Row('button', cid, text, x=bx, y=y, w=width, h=14, subject=text, related=related))
                bx += width + 4
            y += 18
        elif kind == 'list':
            # 'drawn': the page's module draws the lines (owner-drawn, keeping their texts).
            _, cid, item, lines = line[:4]
            gap = icon_room(self.pid, cid)
            self.rows.append(Row('list', cid, '', item, x + gap, y, w - gap, 10 * lines + 4, 'list',
                                 style=line[4] if len(line) > 4 else ''))
            y += 10 * lines + 8
        elif kind == 'picture':
            _, cid, pw, ph, subject = line[:5]
            item = line[5] if len(line) > 5 else None
            # A picture that a click turns on: the keyword of the radio group it steps.
            related = KEYS.get(line[6], 0) if len(line) > 6 else 0
            self.rows.append(Row('picture', cid, '', item, x=x + (w - pw) // 2, y=y, w=pw, h=ph, subject=subject,
                                 related=related))
            y += ph + 4
        elif kind == 'listview':
            # A report list drawn by its page's module, bound to the item whose options are its rows.
            _, cid, item, lines = line
            self.rows.append(Row('listview', cid, '', item, x, y, w, 10 * lines + 4, 'list', ctype=T_TREE))
            y += 10 * lines + 8
        elif kind == 'box':
            # A read-only text of several lines under its label, written by its page's module.
            _, cid, label, lines = line
            self.rows.append(Row('label', None, label + ':', x=x, y=y, w=w, h=8, subject=label))
            self.rows.append(Row('edit', cid, '', None, x, y + 10, w, 10 * lines + 4, label, style='box'))
            self.rows[-2].heads = self.rows[-1]
            y += 10 * lines + 18
        elif kind == 'chapters':
            # The chapter table's rows (drawn by the chapters module) under the captions of their
            # columns, which start where the module draws them: at 0, 24, 50, 142 and 246
            # 320ths of the list's width.
            _, cid, captions, lines = line
            starts = [0, 24, 50, 142, 246, 320]
            for i, (lid, text) in enumerate(zip(captions, ['No.', 'Page', 'Kind', 'Source', 'Print'])):
                cx, nx = x + w * starts[i] // 320, x + w * starts[i + 1] // 320
                self.rows.append(Row('label', lid, text, x=cx + 1, y=y, w=nx - cx - 2, h=8, subject='column ' + text))
            self.rows.append(Row('iconlist', cid, '', None, x, y + 10, w, 10 * lines + 4, 'chapters', ctype=T_ICONLIST))
            y += 10 * lines + 18
        elif kind == 'scrolledit':
            # label, scroll bar of the given type, and the numeric edit of the same item beside it
            _, cid, edit, item, label = line
            lw = max(w // 3, label_room(label))
            self.rows.append(Row('label', None, label + ':', x=x, y=y + 2, w=lw - 2, h=8, subject=label))
            self.rows.append(Row('scroll', cid, '', item, x + lw, y, w - lw - 32, 10, label, ctype=84))
            self.rows[-2].heads = self.rows[-1]
            self.rows.append(Row('num', edit, '', item, x + w - 28, y - 1, 28, 12, label + ' value'))
            y += 15
        elif kind == 'side':
            # Two sets of lines side by side, each in half of the width.
            half = (w - 7) // 2
            saved, bottom = self.lw, y
            for i, lines in enumerate(line[1:3]):
                self.lw = label_column(lines, half)
                at = y
                for sub in lines:
                    at = self._line(sub, x + i * (half + 7), at, half)
                bottom = max(bottom, at)
            self.lw = saved
            y = bottom
        elif kind == 'tree':
            _, cid, lines = line
            self.rows.append(Row('tree', cid, '', x=x, y=y, w=w, h=10 * lines, subject='tree'))
            y += 10 * lines + 4
        return y

    def dialog_buttons(self, height):
        bw, y = 50, height - 21
        x = self.width - 7 - 3 * bw - 8
        extra = getattr(self, 'beside_ok', None)
        if extra:
            extra.w = max(50, dlg_measure.width(extra.text, dlg_measure.PUSH))
            extra.x, extra.y = x - 4 - extra.w, y
        for cid, text in ((1, 'OK'), (2, 'Cancel'), (9, 'Help')):
            self.rows.append(Row('button', cid, text, x=x, y=y, w=bw, h=14, subject={1: 'OK', 2: 'CANCEL', 9: 'HELP'}[cid], style='dialog'))
            x += bw + 4

    def height(self):
        return max(self.col_y) + 2


RADIO_GROUPS = []


def page(pid, kw, name, flags, help_id, caption, width, build, height=None):
    lay = Layout(kw.replace('NPD_IDD_DIALOG_', '').replace('NPD_IDD_', '').replace('NPD_', ''), width, pid)
    build(lay)
    width = getattr(lay, 'fit_width', width)
    h = height or lay.height()
    if flags & (DOC | DEV | OWN | NEST) == 0 and not (flags & 0xff00) and pid != 4006:
        h += 22
        lay.dialog_buttons(h)
    PAGES.append((pid, kw, name, flags, help_id, caption, width, h, lay.rows))


# ---- the pages -------------------------------------------------------------------------------
TRAYS = 'Paper source'
MM = 'mm'
PRESET_BUTTONS = 'Register Current Settings...'


def preset_row(cid, reg, restore, saved=0, name=0, more=()):
    """The preset combo of a tab with its register and reload buttons (and the page's own
    buttons after them), the saved-settings text (saved 2: the template's text only, without a
    row) and the preset name edit."""
    lines = [('combo', cid, 'wdmPresetName', 'Saved settings')]
    if saved:
        lines.append(('text' if saved == 2 else 'label', 'Settings of the selected preset', 1))
    lines.append(('buttons', [(reg, PRESET_BUTTONS, 0), (restore, 'Restore Defaults', 0)] + list(more)))
    if name:
        lines.append(PRESET_NAME_EDIT(name))
    return lines


def PRESET_NAME_EDIT(cid):
    """The preset name edit of a tab or master dialog (its label is the template's text)."""
    return ('edit', cid, 'wdmPresetName', '~Preset name')


def preset_tab(l):
    l.group(0, 'One-click presets', [('presetlist', 2001, 'ndmPresetNo', 9),
                                     ('buttons', [(2002, 'Load', 0), (2003, 'Register...', 0), (2004, 'Manage...', 1007)]),
                                     ('pictures', [(2013, 'PictPaper'), (2014, 'PictOrientation'), (2015, 'PictDuplex'),
                                                   (2016, 'PictNup'), (2022, 'PictColor')])], row=True)
    l.group(1, 'Current settings', [('edit', 2408, 'wdmPresetName', 'Preset name'),
                                    ('combo', 2017, 'dmPaperSize', 'Paper size'),
                                    ('combo', 2007, 'dmDefaultSource', TRAYS),
                                    ('combo', 2005, 'ndmMediaType', 'Paper type'),
                                    ('combo', 2006, 'dmOrientation', 'Orientation'),
                                    ('combo', 2008, 'ndmDuplexType', '2-sided')], row=True)
    l.group(1, 'Output', [('combo', 2011, 'ndmOutputTrayID', 'Output tray'),
                                    ('combo', 2023, 'ndmOutputSize', 'Print size'),
                                    ('num', 2009, 'dmCopies', 'Copies', ''),
                                    ('combo', 2010, 'dmColor', 'Colour'),
                                    ('check', 2018, 'dmCollate', 'Collate')])
    l.group(0, 'Summary', [('label', 'The settings of the selected preset are shown on the right. Choose a preset or change the settings on the other pages.', 3),
                           ('label', 'Comment:', 1), ('label', '', 2),
                           ('pictures', [(2060, 'PictMedia'), (2061, 'PictSource'), (2062, 'PictOutputTray')]),
                           ('check', 2239, 'ndmUIModeChange', 'Show the preset settings only')], row=True)
    l.group(0, '', [('buttons', [(2026, 'About...', 1025)])], span=True)


def basic_tab(l):
    l.group(0, 'Paper', [('combo', 2017, 'dmPaperSize', 'Document size'),
                         ('combo', 2053, 'ndmOutPaperSize', 'Print on'),
                         ('combo', 2007, 'dmDefaultSource', TRAYS),
                         ('combo', 2019, 'ndmMediaType', 'Paper type'),
                         ('combo', 2066, 'ndmOutputTrayID', 'Output tray'),
                         ('pictures', [(2027, 'PictPaper'), (2028, 'PictSource'), (2029, 'PictMedia'),
                                       (2063, 'PictOutputTray'), (2064, 'PictOutputSize')]),
                         ('check', 2065, 'ndmFuncSelectSkipFeed', 'Skip blank pages'),
                         ('button', 2021, 'Custom Paper Size...', 1017)], row=True)
    l.group(0, 'Orientation', [('radios', 'dmOrientation', [('Portrait', 'DMORIENTATION_PORTRAIT'),
                                                         ('Landscape', 'DMORIENTATION_LANDSCAPE')]),
                               ('check', 2024, 'ndmRotate180', 'Rotate by 180 degrees'),
                               ('picture', 2025, 24, 24, 'orientation', 'PictOrientation', 'NPD_dmOrientation')], row=True)
    l.group(1, 'Preview', [('picture', 2039, 100, 64, 'preview', 'PictPaper'),
                           ('label', 'Printed at the document size', 1, 'LabelPrintSize')], row=True)
    l.group(1, 'Copies', [('numspin', 2030, 'dmCopies', 'Copies', '(1-999)'),
                          ('check', 2031, 'dmCollate', 'Collate'),
                          ('picture', 2034, 24, 24, 'collate', 'PictCollate'),
                          ('check', 0, 'ndmExtOutputFaceDown', 'Face down'), ('radiogap',),
                          ('label', 'Sets are collated in the printer.', 1, 'LabelCollate')], row=True)
    # The printer with its trays: pointing at a tray names it, a click chooses it as the paper
    # source or the output tray.
    l.group(1, 'Printer', [('picture', 2067, 110, 64, 'printer', 'PictTrays')])
    # Two columns wide, as the 2-sided list's longest choices need, below the copies and the
    # printer.
    l.group(1, 'Layout', [('combo', 2032, 'ndmNUPType', 'Pages per sheet'),
                          ('combo', 2033, 'ndmDuplexType', '2-sided printing'),
                          ('check', 2035, 'ndmFuncSelectDuplex', 'Print on both sides'),
                          ('pictures', [(2040, 'PictNup'), (2045, 'PictDuplex')], 34, 30)], row=True)
    l.group(1, 'Colour', [('combo', 2046, 'dmColor', 'Colour mode'),
                          ('picture', 2055, 20, 20, 'colour', 'PictColor')])
    # The saved-settings text is the template's only: its row went to the printer picture.
    l.group(0, 'Preset', preset_row(2036, 2038, 2037, 2, 2388), span=True, row=True)


def edit_tab(l):
    l.group(0, 'Layout', [('combo', 2083, 'ndmNUPPOSTKind', 'Layout type'),
                          ('combo', 2041, 'ndmNUPType', 'Pages per sheet'),
                          # The page order is part of each pages-per-sheet choice; the frame
                          # line around the pages is the N-up line switch.
                          ('check', 2043, 'ndmNUPLine', 'Draw frame border'),
                          ('check', 2044, 'ndmFuncSelectBooklet', 'Booklet'),
                          ('check', 0, 'ndmFuncSelectPoster', 'Poster'),
                          ('iconlist', 2085, 'ndmNUPType', 3),
                          ('iconlist', 2087, 'ndmBookLayout', 3)], row=True)
    l.group(0, 'Scaling', [('radios', 'ndmScaleType', [('Actual size', 'NDMSCALETYPE_NONE'), ('Fit to paper size', 'NDMSCALETYPE_FIT'),
                                                   ('Specify zoom', 'NDMSCALETYPE_UNIFORM')]),
                           ('numspin', 2047, 'dmScale', 'Zoom', '%')], row=True)
    l.group(0, 'Margins', [('num', 2049, 'ndmMarginOdd', 'Binding margin', '', F_LENGTH,
                            [(2056, '+', 47), (2057, '-', -47)]),
                           ('radios', 'ndmDspUnit', [('Millimetres', 'NDMDSPUNIT_MM'), ('Inches', 'NDMDSPUNIT_INCH')]),
                           ('button', 2048, 'Binding Margin...', 1024)], row=True)
    l.group(1, 'Preview', [('picture', 2039, 100, 64, 'preview', 'PictPaper')], row=True)
    # The stamp list with its edit, delete and add buttons: the watermark module opens the
    # stamp dialogs itself, so the buttons name no page.
    l.group(1, 'Watermark', [('check', 2088, 'ndmFuncSelectWaterMark', 'Print watermark'),
                             ('combo', 2089, 'ndmWmID', 'Watermark'),
                             ('buttons', [(2090, 'Edit...', 0), (2406, 'Delete', 0)]),
                             ('buttons', [(2091, 'Text...', 0), (2092, 'Image...', 0), (2407, 'Overlay...', 0)])], row=True)
    l.group(1, 'Chapters', [('combo', 0, 'ndmChapterDefTray1', 'Chapter source')])
    l.group(1, 'Copy protection', [('button', 2059, 'Copy Protection...', 4017)])
    # The preset's reload button 2079, then the page's default button 2093 (the stamp defaults).
    l.group(0, 'Preset', preset_row(2078, 2080, 2079, 0, 2389, [(2093, 'Page Defaults', 0)]), span=True)


def finish_tab(l):
    l.group(0, 'Finishing', [('check', 2090, 'ndmFuncSelectStaple', 'Staple'),
                             ('combo', 2091, 'ndmStapleType', 'Staple position'),
                             ('check', 2092, 'ndmFuncSelectPunch', 'Punch'),
                             ('combo', 2093, 'ndmPunchType', 'Punch position'),
                             ('check', 2094, 'ndmFuncSelectFold', 'Fold'),
                             ('button', 2099, 'Folding...', 4034)], row=True)
    l.group(0, 'Output', [('combo', 2103, 'ndmOutputTrayID', '~Output tray'),
                          ('check', 2098, 'ndmExtOutputPaperRotation', 'Rotate sorted sets')])
    l.group(1, 'Preview', [('picture', 2039, 100, 64, 'preview', 'PictPaper'),
                           ('iconlist', 2100, 'ndmStapleType', 2), ('iconlist', 2102, 'ndmPunchType', 2),
                           ('pictures', [(2068, 'PictStaple'), (2069, 'PictPunch'), (2070, 'PictFold')])])
    l.group(1, 'Sort', [('check', 0, 'dmCollate', 'Collate'), ('radiogap',),
                        ('check', 0, 'ndmExtOutputFaceDown', 'Face down'), ('radiogap',),
                        ('check', 2071, 'ndmFuncSelectSort', 'Sort'),
                        ('check', 2072, 'ndmExtOutputShiftPrint', 'Shift each copy'),
                        ('button', 2101, 'Sort Options...', 1014)])
    # The preset's reload button 2096, then the page's default button 2107, whose node puts the
    # finishing settings back to their defaults (the administrator's under a default lock).
    l.group(0, 'Preset', preset_row(2095, 2097, 2096, 0, 2390, [(2107, 'Page Defaults', 0)]), span=True)


def cover_tab(l):
    l.group(0, 'Covers', [('check', 2700, 'ndmFuncSelectCover', 'Front cover'),
                          ('combo', 2701, 'ndmCoverInputTray', 'Cover source'),
                          ('combo', 2702, 'ndmCoverType', 'Print on cover'),
                          ('button', 2703, 'Back Cover...', 1043)], row=True)
    l.group(1, 'Slip sheets', [('check', 2706, 'ndmFuncSelectReverseCover', 'Slip sheets'),
                               ('button', 2707, 'Slip Sheets...', 4014)])
    l.group(1, 'Marks', [('combo', 2708, 'ndmMarkPaperType', 'Mark paper'),
                         ('combo', 2709, 'ndmMPInputTray', 'Mark source'),
                         ('button', 2710, 'Marks...', 1031)])
    # The chapters on: the rows of the chapter table below, drawn by the chapters module (the
    # list only shows them; they are edited in the chapter dialog). The table spans the page:
    # its columns start at fixed shares of its width, and the narrowest must hold its caption.
    l.group(0, 'Chapters', [('check', 2726, 'ndmFuncSelectChapter', 'Chapter pages'),
                            ('chapters', 2813, [2732, 2734, 2736, 2738, 2740], 4),
                            ('check', 2711, 'ndmFuncSelectBack', 'Back cover'),
                            ('check', 2712, 'ndmFuncSelectClassify', 'Separate the chapters'),
                            # Where a chapter starts is each row's own kind (the chapter dialog):
                            # the page's radio group of it stood for no setting and is given up.
                            ('radios', None, ['Start chapters on the front', 'Start chapters anywhere'], 'none'),
                            ('pictures', [(2717, 'ndmBackCoverType')]),
                            ('button', 2705, 'Chapters...', 1044)], span=True)
    l.group(0, 'Preset', preset_row(2713, 2715, 2714, 0, 2733), span=True)


def others_tab(l):
    l.group(0, 'Job', [('combo', 2104, 'ndmPrnMethod', 'Job type'),
                       ('button', 2105, 'Details...', 1019),
                       ('edit', 2110, 'ndmUserID', 'User ID'),
                       ('check', 2106, 'ndmTonerSave', 'Toner saving'),
                       ('check', 2111, 'ndmFuncSelectSkipFeed', 'Skip blank pages'),
                       ('check', 2112, 'ndmExtOutputMirror', 'Mirror image'),
                       # The banding switch: the page goes to the printer as one picture. A switch
                       # is a check box; its old radio group keeps its place in the numbering.
                       ('check', 0, 'ndmImagePrint', 'Print as an image'), ('radiogap',)], row=True)
    l.group(0, 'Advanced', [('button', 2107, 'Printer Commands...', 1040),
                            ('button', 2108, 'Font Substitution...', 1009)])
    l.group(1, 'Preview', [('picture', 2039, 100, 64, 'preview', 'PictPaper')])
    l.group(0, 'Preset', preset_row(2109, 2115, 2114, 0, 2391), span=True)


def quality_tab(l):
    # The resolution is the model's output resolution (the device capabilities' resolutions and
    # the job's); colour matching is by the model's modes (matching by the system's profiles, with
    # its rendering intent, is not offered by this family, and the rules remove its controls).
    l.group(0, 'Print quality', [('combo', 2120, 'ndmDstResolutionW', 'Resolution'),
                                 ('combo', 2121, 'dmColor', 'Colour mode'),
                                 ('combo', 0, 'ndmDitherType', 'Dithering'),
                                 ('combo', 2124, 'ndmColorMatchingMode', 'Colour matching'),
                                 ('combo', 2125, 'ndmICMIntent', 'Rendering intent'),
                                 ('check', 2123, 'ndmTonerSave', 'Toner saving'),
                                 ('check', 0, 'ndmCharBlack', 'Print black text in black')], row=True)
    # The print modes: each button's ID stands for a mode; the colour module translates the IDs
    # to the item's values and back.
    l.group(0, 'Print mode', [('radioid', 'ndmPrintMacro', 'NPD_RADIOLIST_PRINTMODE',
                               [(2122, 'Automatic'), (2126, 'Photo'), (2127, 'Text'), (2128, 'CAD')])])
    # The fast/standard/fine gradation is a combo; its old radio group keeps its place in the
    # numbering of the groups.
    l.group(0, 'Gradation', [('radiogap',),
                             ('combo', 0, 'ndmQualityFuncDitherED', 'Gradation'),
                             ('pictures', [(2129, 'dmColor')]),
                             # The adjust mode follows the adjusted object (all objects alike or
                             # one kind), which the Quality... sheet chooses with it: a group of
                             # the mode alone here could not hold a choice, and is given up.
                             ('radios', 'ndmAdjustMode', ['Automatic', 'Manual'], 'none'),
                             ('check', 2143, 'ndmAutoCorrectPhoto', 'Correct photos')])
    # The eight user quality sets: the list's rows are the sets' keys, the colour module stores
    # the chosen set and draws each row.
    # The register button's node opens SaveUserSetDialog, where the set's slot and name are chosen.
    l.group(1, 'User quality sets', [('check', 2133, 'ndmUseUserMacro', 'Use a user quality set'),
                                     ('iconlist', 2134, 'ndmUserPrintMacro', 4),
                                     ('button', 2136, 'Register...', 1033)])
    l.group(1, 'Colour adjustment', [('buttons', [(2131, 'Quality...', 1021), (2132, 'Balance...', 1038)]),
                                     ('button', 0, 'Colour Profile...', 1036),
                                     ('scroll', 2137, 'ndmBrightness', 'Brightness', 81),
                                     ('scroll', 2138, 'ndmContrast', 'Contrast', 81)], row=True)
    l.group(1, 'Text and graphics', [('check', 2135, 'dmTTOption', 'Print TrueType as graphics'),
                                     ('check', 2140, 'ndmCosmeticLine', 'Thin lines'),
                                     ('button', 0, 'Density...', 4024)])


def initial_tab(l):
    # The A4-fit check box's caption names the paper family of the model (set by the job module).
    # The combos' and edits' captions are the template's texts only.
    l.group(0, 'Units and display', [('combo', 2152, 'ndmExtPrintArea', '~Print area'),
                                     ('combo', 0, 'ndmDspLanguageID', '~Display language'),
                                     ('check', 2151, 'ndmShowTooltip', 'Show tooltips'),
                                     ('check', 2877, None, 'Print Letter-size documents on A4 paper'),
                                     ('radios', 'ndmDspUnit', [('Millimetres', 'NDMDSPUNIT_MM'), ('Inches', 'NDMDSPUNIT_INCH')])], row=True)
    l.group(0, 'Defaults', [('button', 2153, 'Job Defaults...', 1029), ('button', 2154, 'Font Substitution...', 4004),
                            ('button', 3236, 'Colour Matching...', 4010)])
    l.group(0, 'Spooling', [('check', 2161, 'ndmExtOutputEMFSpool', 'Spool in the printer language'),
                            ('check', 2162, 'ndmExtOutputAplSort', 'Sort in the application'),
                            ('check', 2163, 'ndmFuncSelectPanelPriority', 'Printer panel settings come first'),
                            ('numspin', 2165, 'ndmDryTimer', '~Dry time', 's')], row=True)
    l.group(1, 'Settings files', [('buttons', [(2155, 'Load...', 4001), (2156, 'Save...', 4009)]),
                                  ('button', 2157, 'Manage Settings Files...', 4002),
                                  ('button', 2166, 'Intermediate Files...', 4015)], row=True)
    l.group(1, 'Presets', [('combo', 2164, 'ndmPresetNo', '~Start with'),
                           ('button', 2167, 'Manage Presets...', 1007)], row=True)
    # The version button asks the device for its versions first (job module). The status button
    # has an ID of its own: the tray captions read the trays' paper through the options page's
    # paper combo 2168, which a lookup across the pages finds in table order.
    l.group(1, 'Information', [('button', 2112, 'Version...', 1025),
                               ('button', 0, 'Printer Status...', 1020),
                               ('button', 2570, 'User Code...', 1027),
                               ('pictures', [(2169, 'ndmMachineTypeColor'), (2174, 'ndmMachineTypeFeed'), (2200, 'ndmMachineType2')]),
                               ('pictures', [(2201, 'ndmMachineType3'), (2202, 'ndmMachineType4'), (2203, 'ndmMachineType5')])], row=True)
    # The installed trays, each caption followed by its tray's paper, feed direction and paper
    # type (painted by the job module, which repaints them with their group box); the
    # installed-options button queries the device before its dialog opens.
    l.group(1, 'Installed options', [('labelid', 2410, 'Tray 1:', 'tray 1'), ('labelid', 2412, 'Tray 2:', 'tray 2'),
                                     ('labelid', 2413, 'Tray 3:', 'tray 3'), ('labelid', 2411, 'Bypass tray:', 'bypass tray'),
                                     ('button', 2160, 'Installed Options...', 1011)], row=True, cid=2159)
    # The driver has no view of the basic settings alone: the group of that choice stood for no
    # setting and is given up (its number stays taken).
    l.group(0, 'Display', [('radios', None, ['Show all settings', 'Show the basic settings'], 'none'),
                           ('check', 2204, 'ndmFunc2SelectPreviewFlag', 'Show the preview'),
                           ('check', 2205, 'ndmFunc2SelectUICtrlCopyGuard', 'Show copy guard settings'),
                           ('check', 2206, 'ndmFunc2Select3', 'Show the tray pictures'),
                           ('check', 2207, 'ndmFunc2Select4', 'Show the information icons'),
                           ('edit', 2208, 'ndmDocumentName', '~Document name'),
                           ('edit', 2241, 'ndmUserID', '~User ID')])


def utility_tab(l):
    l.group(0, 'Maintenance', [('button', 2170, 'Printer Status...', 1020),
                               ('button', 2171, 'Limitations...', 4032),
                               ('button', 2172, 'Extensions...', 4033),
                               ('button', 2176, 'Disk Limit...', 4029),
                               ('button', 2177, 'Version...', 4027),
                               ('buttons', [(2221, 'Settings Files...', 4002), (2222, 'Service...', 1065)])], span=True, row=True)
    l.group(0, 'About', [('label', 'Tools for the printer and its settings.', 1),
                         ('picture', 2178, 32, 32, 'printer', 'PictPrinter')], span=True, row=True)


def option_dialog(l):
    l.group(0, 'Installed options', [('check', 2180, 'ndmInOptionSupportDuplex', 'Duplex unit'),
                                     ('check', 2181, 'ndmInOptionSupport1', 'Paper feed unit'),
                                     # Trays 3 and 4 are there or not: switches, so check boxes.
                                     ('check', 2182, 'ndmInOptionSupport2Step', 'Tray 3'),
                                     ('check', 2183, 'ndmInOptionSupport3Step', 'Tray 4'),
                                     ('check', 2184, 'ndmInOptionSupportLCT1', 'Large capacity tray'),
                                     ('check', 2185, 'ndmInOptionSupportLCT2', 'Side tray')], row=True)
    l.group(1, 'Output options', [('check', 2186, 'ndmExtOutputAutoTrayChange', 'Change output tray when full'),
                                  ('check', 2187, 'ndmExtOutputJamRecovery', 'Jam recovery'),
                                  ('check', 2188, 'ndmExtOutputIndexRotation', 'Rotate index sheets')], row=True)
    # The printer drawn as its installed options make it (the picture's own proportions).
    l.group(2, 'Device', [('picture', 2179, 48, 43, 'printer', 'PictPrinter'),
                          ('button', 2176, 'Restore Defaults', 0)])
    # The input trays across the page, so that each of the list's four columns (a quarter of it)
    # holds its caption and its longest entries; under it the edits of the tray chosen in the
    # list. The feed radio buttons' texts are set when the page opens.
    l.group(0, 'Input trays', [('listview', 2166, 'dmDefaultSource', 5),
                               ('side', [('combo', 2168, 'TrayPaperShown', '~Paper size'),
                                         ('combo', 2170, 'TrayMediaShown', '~Paper type')],
                                [('radioid', 'TrayFeed', 'NPD_RADIOLIST_FEED',
                                  [(2173, 'Long edge first'), (2175, 'Short edge first')]),
                                 ('check', 2551, 'TrayLockShown', 'Tray locked')])], span=True)
    # The installable options, each row its mark and caption: across the page, the captions fit.
    l.group(0, 'More options', [('side', [('check', 2209, 'ndmInOptionSupportBank', 'Paper bank')],
                                 [('check', 2210, 'ndmInOptionSupportManual', 'Bypass tray')]),
                                ('iconlist', 2164, 'OptionList', 5)], span=True)
    # OK and Cancel close the page where it opens as a dialog, on the row of a dialog's buttons;
    # the printer-properties sheet, which has its own, does not show them.
    l.col_y = [y + 22 for y in l.col_y]
    y = l.height() - 23
    for i, (cid, text) in enumerate(((1, 'OK'), (2, 'Cancel'))):
        l.rows.append(Row('button', cid, text, x=l.width - 7 - (2 - i) * 50 - (1 - i) * 4, y=y, w=50, h=14,
                          subject=text))


def fix_option_ids(page_rows):
    # The feed texts of OptionConfigDialog are set when it opens.
    return page_rows


def user_code_tab(l):
    l.group(0, 'User code', [('edit', 2190, 'ndmUserCode', 'User code'),
                             ('text', 'The user code is sent with every job so the printer can count it.', 2),
                             ('button', 2191, 'Change...', 1026),
                             ('check', 2192, 'ndmUserCodeUse', 'Use a user code')], span=True, row=True)


def printpost_dialog(l):
    # The output trays' names: tray n's edit 2193 + 2(n - 1) after its label 2192 + 2(n - 1),
    # bound to the tray's name item (the job module follows the focus and refreshes the trays).
    l.group(0, 'Output tray names', [('labeledit', 2192 + 2 * n, 2193 + 2 * n, 'wdmPrintPostTray%dName' % (n + 1),
                                      'Tray %d' % (n + 1)) for n in range(9)], span=True, row=True)
    # How a finished job is told stands for no setting of the driver (the switch below is the
    # notification): that radio group is given up, its number stays taken.
    l.group(0, 'Notification', [('radios', 'ndmFunc2SelectPreviewFlag', ['Message box', 'Sound', 'None'], 'none'),
                                ('radiogap',),
                                ('check', 0, 'ndmFunc2SelectJobComplete', 'Notify me when the job is done')])


def advanced_tab(l):
    l.group(0, 'Authentication', [('label', 'The printer signs in the users of its jobs.', 1),
                                  ('check', 2985, 'ndmPrnFuncAuthenticationMode', 'Authenticate users'),
                                  ('check', 2986, 'ndmPrnFuncAuthenticationSecureMode', 'Encrypt'),
                                  ('edit', 2988, 'wdmAuthenticationNetworkKey', 'Network key'),
                                  ('button', 2987, 'Enter Key...', 4021)], span=True, row=True)
    l.group(0, 'Spooling', [('check', 2989, 'ndmExtOutputJamRecovery', 'Spool in the printer'),
                            ('check', 2990, 'ndmFunc2SelectTintBlockUI', 'Show the tint block page'),
                            ('check', 2991, 'ndmFunc2SelectUICtrlWaterMark', 'Watermarks'),
                            ('check', 2992, 'ndmFunc2Select5', 'Print in the order of the pages'),
                            ('check', 2993, 'ndmFunc2Select6', 'Print text as graphics')], span=True)


def split_lines(lines, ncols):
    # A long group is cut into as many parts as the page has columns.
    if ncols == 1 or len(lines) < 8:
        return [lines]
    n = -(-len(lines) // ncols)
    return [lines[i:i + n] for i in range(0, len(lines), n)]


def generic(fields, *more, row=False):
    def build(l):
        groups = [fields] + list(more)
        first = True
        for title, lines in groups:
            parts = split_lines(lines, l.ncols) if len(groups) == 1 or len(lines) > 8 else [lines]
            for i, part in enumerate(parts):
                l.group(0, title if i == 0 else '', part, row=row and first)
                first = False
    return build


def generic_row(fields, *more):
    # As generic, with the first group box as a row of the page (its rules can grey it).
    return generic(fields, *more, row=True)


# The file type names the file dialogs list (the strings of their filters).
FILE_TYPES = ['Settings files (*.nst)', 'Bitmap files (*.bmp)', 'Overlay files (*.npo)']


def file_dialog(extra, folder=False):
    """The classic common file dialog's template: its standard items, then the page's own buttons.
    The file column is as wide as the longest file type name, the button column as its widest
    button or check box, in every language."""
    def build(l):
        r = l.rows
        lw = max(90, dlg_measure.entries_width(FILE_TYPES))
        texts = [t for _, t in extra] + (['Default'] if folder else [])
        bw = max([50] + [dlg_measure.width(t, dlg_measure.PUSH) for t in texts] +
                 [dlg_measure.width('All printers', dlg_measure.BOX)] if folder else
                 [50] + [dlg_measure.width(t, dlg_measure.PUSH) for t in texts])
        fx = 6 + lw + 14   # the folders column
        bx = fx + 96 + 8   # the buttons column
        r.append(Row('label', 1090, 'File &name:' if not folder else 'Folder:', x=6, y=6, w=lw - 14, h=9, subject='name label'))
        r.append(Row('edit', 1152, '', None, 6, 16, lw, 12, 'name', ctype=61))
        r.append(Row('filelist', 1120, '', None, 6, 32, lw, 68, 'files', ctype=1))
        r.append(Row('label', -1, '&Folders:', x=fx, y=6, w=96, h=9, subject='folders', norow=True))
        r.append(Row('label', 1088, '', x=fx, y=16, w=96, h=9, subject='path'))
        r.append(Row('filelist', 1121, '', None, fx, 32, 92, 68, 'folders', ctype=1))
        r.append(Row('label', 1089, 'List files of &type:', x=6, y=104, w=lw, h=9, subject='type label'))
        if not folder:
            r.append(Row('combo', 1136, '', None, 6, 114, lw, 60, 'types', ctype=43))
        r.append(Row('label', 1091, 'Dri&ves:', x=fx, y=104, w=92, h=9, subject='drives label'))
        r.append(Row('drives', 1137, '', None, fx, 114, 92, 68, 'drives', ctype=1))
        r.append(Row('button', 1, 'OK', x=bx, y=6, w=bw, h=14, subject='OK'))
        r.append(Row('button', 2, 'Cancel', x=bx, y=24, w=bw, h=14, subject='CANCEL'))
        y = 44
        if folder:
            # The folder dialog's own items, handled by its hook: all printers, and the default.
            # Template only, with their own IDs (no row, no reserved ID).
            r.append(Row('check', 2897, 'All printers', None, bx, 68, bw, 12, 'all printers', norow=True))
            r.append(Row('button', 2887, 'Default', x=bx, y=44, w=bw, h=14, subject='default folder', norow=True))
            r[-1].fixed = r[-2].fixed = True
        for cid, text in extra:
            r.append(Row('button', cid, text, x=bx, y=y, w=bw, h=14, subject=text))
            y += 18
        if not folder:
            # Hidden by the dialog's flags; below the page's buttons all the same.
            r.insert(len(r) - len(extra), Row('check', 1040, '&Read only', None, bx, max(68, y + 4), bw, 12, 'read only'))
        l.col_y = [134] * l.ncols
        l.fit_width = bx + bw + 6
    return build


def margin_dialog(l):
    """The binding margin with the header and footer font above the point 3199; the edge-and-corner,
    crop-mark and creep groups below it (3181-3195, 3198, 3209), which the watermark module shrinks
    away when it compacts the dialog to end at the point."""
    # The binding edge is the edge the binding margin shifts the page from.
    l.group(0, 'Binding', [('combo', 0, 'ndmShiftDir', 'Binding edge'), ('check', 0, 'ndmFuncSelectMargin', 'Binding margin'),
                           ('check', 0, 'ndmFuncSelectMarginOverlap', 'Allow overlap'),
                           ('numspin', 2396, 'ndmShiftMarginX', 'Shift across', '0.1 mm'),
                           ('numspin', 2605, 'ndmShiftMarginY', 'Shift down', '0.1 mm')])
    # The compaction moves the unit button up onto the place 2664 keeps free for it.
    l.group(0, 'Margins', [('numspin', 2352, 'ndmMarginOdd', 'Front side', MM, F_LENGTH),
                           ('numspin', 2355, 'ndmMarginEven', 'Back side', MM, F_LENGTH),
                           # Unit radios of IDs of their own, as on the custom-size dialog.
                           ('radios', 'ndmDspUnit', [('Millimetres', 'NDMDSPUNIT_MM', 2620), ('Inches', 'NDMDSPUNIT_INCH', 2621)]),
                           ('place', 2664, 'unit place', 14)])
    l.group(0, 'Header and footer', [('combo', 2647, 'wdmHFFont', 'Font'),
                                     ('label', 'The header and footer texts are printed in this font.', 2)])
    # The point: the compacted dialog's buttons move up to its top, beside it, and the dialog
    # ends the height of the button row below its bottom; the groups below start lower than that
    # and are cut off.
    l.group(0, '', [('place', 3199, 'point', 4), ('gap', 22)], span=True)
    l.group(0, 'Corners and edges', [('pictures', [(3181, 'ndmBookLayout'), (3182, 'ndmFuncSelectMargin'), (3183, 'ndmFuncSelectCrops'),
                                                   (3184, 'ndmCornerPosi')]),
                                     ('numspin', 0, None, 'Top', '', F_LENGTH), ('numspin', 0, None, 'Bottom', '', F_LENGTH)])
    l.group(0, 'Crop marks', [('check', 3185, 'ndmFuncSelectCrops', 'Crop marks'),
                              ('check', 3186, 'ndmFuncSelectCropsFirst', 'Crop marks on the first page'),
                              ('labelid', 3198, 'Front side', 'front side'), ('labelid', 3209, 'Back side', 'back side'),
                              ('button', 2505, 'Units...', 1013),
                              ('numspin', 0, None, 'Back top', '', F_LENGTH), ('numspin', 0, None, 'Back bottom', '', F_LENGTH)])
    l.group(0, 'Creep', [('num', 3187, 'ndmCreepMarginInside', 'Inside', MM, F_LENGTH),
                         ('num', 3188, 'ndmCreepMarginOutside', 'Outside', MM, F_LENGTH),
                         ('check', 3189, None, 'Same margins on both sides'), ('check', 3190, None, 'Shift the image'),
                         ('check', 3191, None, 'Reduce to fit'), ('radios', None, ['Shift', 'Reduce']),
                         ('pictures', [(3192, None), (3193, None), (3194, None), (3195, None)]),
                         ('label', 'Margins are measured from the paper edge.', 1)])
    # The default button stands on the row of the dialog's buttons, left of OK, and moves up to
    # the point with them.
    l.rows.append(Row('button', 2357, 'Restore Defaults', h=14, subject='Restore Defaults'))
    l.beside_ok = l.rows[-1]


def chapter_dialog(l):
    """The page list typed for new chapters with the kind, divider tray, paper type and print of
    the rows an add makes; the rows of the chapter table with add, delete and delete all (built-in
    functions of the chapters module)."""
    l.group(0, 'New chapters', [('edit', 2776, 'wdmChapterPage', 'Pages'),
                                ('text', 'Pages and ranges, for example 1-3,5', 1),
                                ('combo', 2781, 'wdmChapterKind', 'Chapter start'),
                                ('combo', 2791, 'wdmChapterPrint', 'Divider sheet'),
                                ('radiogap',)])
    l.group(1, 'Divider sheets', [('combo', 2771, 'wdmChapterTray', '~Source'),
                                  ('combo', 2867, 'ndmChapterMediaType', 'Paper type'),
                                  ('labelid', 2772, '', 'tray', 'wdmChapterTray'),
                                  ('labelid', 2782, '', 'tray without paper type', 'wdmChapterTray'),
                                  ('labelid', 2462, '', 'default tray', 'wdmChapterTray'),
                                  ('labelid', 2463, '', 'tray text', 'wdmChapterTray')])
    l.group(0, 'Chapters', [('chapters', 2800, [2794, 2795, 2796, 2797, 2798], 6),
                            ('buttons', [(2792, 'Add', 0), (2802, 'Delete', 0), (2803, 'Delete All', 0)])], span=True)


# The adjust mode and the adjusted object of the user quality pages: each button carries the
# built-in function that binds the colour controls to the items it stands for.
ADJUST_MODE = ('radioid', 'ndmAdjustMode', 'NPD_RADIOLIST_ADJUST_MODE',
               [(2382, 'Adjust all objects alike'), (2383, 'Adjust each kind of object')])
ADJUST_OBJECT = ('radioid', 'ndmAdjustObject', 'NPD_RADIOLIST_ADJUST_OBJECT',
                 [(2384, 'All objects'), (2385, 'Text'), (2386, 'Graphics'), (2387, 'Photos')])


def balance_sheet(l):
    """The brightness, contrast, saturation and balance bars with their values, which follow the
    adjusted object."""
    l.group(0, 'Adjustment', [ADJUST_MODE], row=True, cid=2633)
    l.group(1, 'Adjusted object', [ADJUST_OBJECT], row=True, cid=2635)
    l.group(0, 'Colour balance', [('scrolledit', 2264, 2263, 'ndmBrightness', 'Brightness'),
                                  ('scrolledit', 2267, 2266, 'ndmContrast', 'Contrast'),
                                  ('scrolledit', 2270, 2269, 'ndmSaturation', 'Saturation'),
                                  ('scrolledit', 2273, 2272, 'ndmColorBalanceR', 'Red'),
                                  ('scrolledit', 2275, 2274, 'ndmColorBalanceG', 'Green'),
                                  ('scrolledit', 2277, 2276, 'ndmColorBalanceB', 'Blue')], span=True)
    l.group(0, 'Sample', [('picture', 2249, 60, 40, 'balance sample', 'PictColor'),
                          ('pictures', [(0, 'ndmColorBalanceR'), (0, 'ndmColorBalanceG'), (0, 'ndmColorBalanceB'), (0, 'ndmGammaK'), (0, None)])], span=True)


def progress_dialog(l):
    l.rows.append(Row('label', 5005, 'Working...', x=8, y=8, w=144, h=24, subject='progress'))
    l.col_y = [36] * l.ncols


C = ('combo',)
page(1001, 'NPD_IDD_PRESET', 'PresetTab', DOC, 20101, 'Presets', 400, preset_tab)
page(1002, 'NPD_IDD_BASIC', 'BasicTab', DOC | NEST, 22001, 'Basic', 400, basic_tab)
page(1003, 'NPD_IDD_EDIT', 'EditTab', DOC | NEST, 22301, 'Layout', 400, edit_tab)
page(1004, 'NPD_IDD_FINISH', 'FinishTab', DOC | NEST, 22701, 'Finishing', 400, finish_tab)
page(1042, 'NPD_IDD_CVRMARK', 'CoverMarkTab', DOC | NEST, 24001, 'Covers', 400, cover_tab)
page(1005, 'NPD_IDD_OTHERS', 'OthersTab', DOC | NEST, 22801, 'Job', 400, others_tab)
page(1006, 'NPD_IDD_PRINTQUALITY', 'PrintQualityTab', DOC, 21401, 'Print Quality', 400, quality_tab)
page(1010, 'NPD_IDD_DIALOG_INIT', 'InitialSettingsTab', DOC | DLG, 20301, 'Initial Settings', 400, initial_tab)
page(1011, 'NPD_IDD_DIALOG_OPTION', 'OptionConfigDialog', DEV | DLG, 21001, 'Options', 400, option_dialog)
page(1009, 'NPD_IDD_TTF', 'FontSubstitutionDialog', DLG, 0, 'Font Substitution', 240,
     generic(('Substitution', [('list', 2385, None, 6, 'drawn'), ('labelid', 2383, '', 'selected family'),
                               # How TrueType fonts are sent; the printer font of each family is
                               # chosen in the device-font list above.
                               ('list', 2384, None, 6, 'drawn'), ('combo', 0, 'ndmTTFont', '~TrueType font'),
                               ('check', 0, 'ndmFuncSelectPrinterStamp', 'Download as outline'),
                               ('buttons', [(2386, 'Restore Defaults', 0), (0, 'Table...', 4004)]), ('check', 0, None, 'Use printer fonts')])))
page(1008, 'NPD_IDD_USER_CODE', 'UserCodeTab', DEV, 23301, 'User Code', 400, user_code_tab)
page(1015, 'NPD_IDD_DIALOG_PRINTPOST', 'PrintPostDialog', DEV | DLG, 20801, 'After Printing', 400, printpost_dialog)
def maintenance_dialog(l):
    """The presets across the dialog with their buttons, and the summary of the chosen preset's
    settings in a box of its own lines (the presets module writes it)."""
    l.group(0, 'Presets', [('presetlist', 2139, 'ndmPresetNo', 8), ('edit', 2145, 'wdmPresetName', '~Name'),
                           ('edit', 2146, 'wdmPresetComment', '~Comment'),
                           ('buttons', [(2140, 'Delete', 0), (2143, 'Move Up', 0), (2144, 'Move Down', 0)]),
                           ('buttons', [(2142, 'Import...', 4001), (2141, 'Restore Defaults', 0), (2705, 'Load', 0)]),
                           ('box', 2148, 'Summary', 5), ('check', 0, None, 'Read only')], span=True)


page(1007, 'NPD_IDD_MAINTENANCE', 'PresetMaintenanceDialog', DLG, 0, 'Manage Presets', 260, maintenance_dialog)
page(1012, 'NPD_IDD_DIALOG_ROTATION', 'RotationDialog', DLG, 0, 'Rotation', 220,
     generic(('Rotation', [('radios', 'ndmExtOutputPaperRotation', ['No rotation', 'Rotate by 90 degrees']),
                           ('picture', 0, 32, 32, 'rotation', 'ndmExtOutputPaperRotation'), ('check', 0, None, 'Rotate every page'), ('iconlist', 0, 'ndmExtOutputPaperRotation', 2),
                           ('label', 'Sorted sets are turned as they are stacked.', 1)])))
page(1013, 'NPD_IDD_DIALOG_UNIT', 'UnitDialog', DLG, 0, 'Units', 200, generic(('Units', [('radios', 'ndmDspUnit', [('Millimetres', 'NDMDSPUNIT_MM'), ('Inches', 'NDMDSPUNIT_INCH')]), ('check', 0, None, 'Use for all pages'), ('combo', 0, 'ndmDspUnit', 'Display'), ('pictures', [(0, None), (0, None), (0, None)])])))
page(1014, 'NPD_IDD_DIALOG_SORT', 'SortDialog', DLG, 0, 'Sort Options', 220,
     generic(('Sort', [('radios', 'ndmSortType', [('Off', 'NDMSORTTYPE_OFF'), ('Collate', 'NDMSORTTYPE_SORT'),
                                                  ('Stack', 'NDMSORTTYPE_STACK'), ('Rotate collate', 'NDMSORTTYPE_ROTATE')]),
                       ('pictures', [(0, 'dmCollate'), (0, 'ndmFuncSelectSort')]), ('edit', 0, None, '~Note'), ('iconlist', 2941, 'ndmSortType', 2), ('num', 0, None, 'Offset', '')])))
page(1016, 'NPD_IDD_DIALOG_ACTION', 'ActionDialog', DLG, 0, 'Action', 220,
     generic_row(('Action', [('label', 'Choose what happens with the job.', 1), ('combo', 0, 'ndmActionStored', 'Action'),
                         ('check', 0, 'ndmActionPrintAndSave', 'Print and keep'), ('check', 0, 'ndmActionProof', 'Sample copy first'), ('radios', None, ['Print', 'Keep']), ('pictures', [(0, None), (0, None), (0, None)]), ('num', 0, None, 'When', '')]),
                 ('After printing', [('check', 0, 'ndmFunc2SelectJobErr', 'Notify me of errors'),
                                     ('check', 0, 'ndmExtOutputForceOut', 'Print the rest after an error'),
                                     ('check', 0, 'ndmFunc2SelectResetPrinterPanel', 'Reset the printer panel'),
                                     ('combo', 0, 'ndmActionPause', '~Pause'),
                                     ('numspin', 0, 'ndmDuplexDryTimer', '~Dry time for 2-sided'),
                                     ('picture', 0, 32, 32, 'notify'),
                                     ('radioid', None, 'NPD_RADIOLIST_14', [(2370, 'For my jobs'), (2371, 'For all jobs')]),
                                     ('check', 0, 'ndmExtOutput2PaperError', 'Paper errors'),
                                     ('check', 0, 'ndmExtOutput2NearStandard', 'Toner running low'),
                                     ('check', 0, 'ndmExtOutput2Optimum', 'Paper tray empty'),
                                     ('pictures', [(0, 'ndmFunc2SelectJobComplete'), (0, 'ndmFunc2SelectJobErr')])])))
def free_size_dialog(l):
    """The ten user sizes across the dialog (a name with its dimensions needs the room), then the
    chosen one's tray, name and size."""
    l.group(0, 'Custom size', [('iconlist', 2364, None, 5)], span=True)
    l.group(0, 'Size', [('combo', 2217, 'wdmFreeSizeTray', TRAYS), ('edit', 2365, 'wdmFreeSizeName', 'Name'),
                        ('numspin', 2224, 'wdmFreeSizeWidth', 'Width', MM, F_LENGTH, 2225),
                        ('numspin', 2220, 'wdmFreeSizeLength', 'Length', MM, F_LENGTH, 2221)])
    # The unit radios keep IDs of their own: on this page the custom-size module and the item
    # set-up take the unit values' IDs (2392-2395) for the size edits and their spins.
    l.group(0, 'Units', [('radios', 'ndmDspUnit', [('Millimetres', 'NDMDSPUNIT_MM', 2434), ('Inches', 'NDMDSPUNIT_INCH', 2435)]),
                         ('buttons', [(0, 'Save', 0), (2227, 'Restore Defaults', 0)])])


page(1017, 'NPD_IDD_DIALOG_FREESIZE', 'FreeSizeDialog', DLG, 0, 'Custom Paper Size', 280, free_size_dialog)
page(1018, 'NPD_IDD_DIALOG_SCALE', 'ScaleDialog', DLG, 0, 'Zoom', 280,
     generic_row(('Zoom', [('num', 0, 'ndmScaleH', 'Horizontal', '%'), ('num', 0, 'ndmScaleV', 'Vertical', '%'),
                       ('check', 0, 'ndmScaleCentering', 'Centre on page'), ('picture', 0, 40, 40, 'zoom'), ('check', 0, None, 'Keep the proportions'), ('iconlist', 0, 'ndmScaleType', 2), ('num', 0, None, 'Horizontal offset', ''), ('num', 0, None, 'Vertical offset', '')])))
page(1019, 'NPD_IDD_DIALOG_PRINTTYPE', 'PrintTypeDialog', DLG, 0, 'Job Type Details', 240,
     generic(('Job', [('edit', 2241, 'ndmUserID', 'User ID'), ('edit', 2532, 'ndmDocumentName', 'File name'), ('edit', 2245, 'ndmJOBPassword', 'Password'),
                      ('edit', 2533, 'ndmStoredPassword', 'Stored job password'), ('edit', 2423, 'ndmOwnerName', 'Owner'),
                      ('edit', 0, None, '~Document name source'), ('picture', 0, 32, 32, 'job type', 'ndmPrintType'), ('iconlist', 0, 'ndmPrintType', 2), ('edit', 3058, 'ndmDocumentName', 'Held job name'), ('edit', 3060, 'ndmStoredPassword', '~Saved job password'),
                      ('edit', 3059, 'ndmDocumentName', 'Saved job name'), ('edit', 2243, 'ndmMergeFileName', 'Merge file name'),
                      ('edit', 3107, None, '~Job name'), ('edit', 3108, None, '~Job password')])))
page(1020, 'NPD_IDD_DIALOG_STATUS', 'StatusDialog', DLG, 0, 'Printer Status', 240,
     generic(('Status', [('label', 'The printer reports its status here.', 2), ('box', 2248, 'Status', 4),
                         ('picture', 0, 48, 32, 'printer'),
                         ('label', 'Trays', 1), ('label', 'Toner', 1), ('button', 0, 'Update'), ('check', 0, None, 'Update automatically'), ('check', 0, None, 'Show errors only'), ('label', 'Jobs', 1)])))
# The name edit 2281 holds the quality set's name; SaveUserSetDialog's name edit 2455 takes its
# keyword when the context's pages are set up. The grey mode 2260, intent 2574, dithering 2258
# and colour correction 2820 follow the adjusted object (the colour-matching module rebinds them).
page(1021, 'NPD_IDD_DIALOG_USER_PQC', 'UserQualitySheet', OWN, 21601, 'Quality', 400,
     generic(('Quality set', [('edit', 2281, 'wdmUserSetName', 'Name'),
                              ('combo', 2260, 'ndmColorMode', 'Mode'), ('combo', 2256, 'ndmColorMatchingMode', 'Colour matching'),
                              ('combo', 2574, 'ndmICMIntent', 'Rendering intent'), ('combo', 2258, 'ndmDitherType', 'Dithering')]),
             ('Adjustment', [ADJUST_MODE]), ('Adjusted object', [ADJUST_OBJECT]),
             ('Colours', [('numspin', 0, 'ndmBrightness', 'Brightness', ''), ('numspin', 0, 'ndmContrast', 'Contrast', ''),
                             ('scroll', 0, 'ndmGammaC', 'Cyan', 84), ('scroll', 0, 'ndmGammaM', 'Magenta', 84),
                             ('scroll', 0, 'ndmGammaY', 'Yellow', 84), ('check', 2820, 'ndmQualityFuncColorRevision', 'Colour correction'),
                             ('pictures', [(0, 'ndmColorMode'), (0, 'ndmColorProcess'), (0, 'ndmBrightness'), (0, 'ndmContrast')]),
                             ('check', 0, 'ndmCharBlack', 'Black text'), ('check', 0, 'ndmCosmeticLine', 'Thin lines'),
                             ('check', 0, 'ndmExtOutput2WhitePaperSuppress', 'Leave white paper white'),
                             ('check', 0, 'ndmExtOutput2PrePrinted', 'Pre-printed paper'),
                             ('radios', None, ['For text', 'For photos'], 'none')])))
# The brightness, saturation and balance bars follow the adjusted object chosen in 2635.
page(1038, 'NPD_IDD_DIALOG_USER_BALANCE', 'UserBalanceSheet', OWN, 23601, 'Colour Balance', 400, balance_sheet)
page(4004, 'NPD_IDD_DIALOG_USER_TTF', 'UserFontSubstitutionDialog', DLG, 0, 'Font Substitution Table', 240,
     generic(('Substitution', [('list', 2385, None, 6, 'drawn'), ('labelid', 2291, '', 'selected family'),
                               ('list', 2384, None, 6, 'drawn'), ('check', 0, None, 'Use printer fonts'), ('check', 0, None, 'Download as outline'),
                               ('label', 'Each TrueType font is printed with the printer font beside it.', 2)])))
page(1029, 'NPD_IDD_DIALOG_USER_OTHERS', 'UserOthersSheet', OWN, 21801, 'Job Defaults', 400,
     generic(('Defaults', [('combo', 0, 'ndmPrintType', 'Job type'), ('edit', 0, 'ndmUserID', 'User ID'),
                           ('check', 0, 'ndmFuncSelectTonerSave', 'Toner saving'), ('check', 0, 'ndmFuncSelectSkipFeed', 'Skip blank pages'),
                           ('check', 0, 'ndmExtOutputFaceDown', 'Face down'), ('radiogap',),
                           ('pictures', [(0, 'ndmPrintType'), (0, 'ndmExtOutputFaceDown')]),
                           ('edit', 0, 'ndmDocumentName', 'Document name'), ('check', 0, 'ndmFuncSelectPrintPauseMode', 'Pause before printing'),
                           ('radios', None, ['Print now', 'Print later'], 'none')])))
page(1022, 'NPD_IDD_DIALOG_STAMP_CHAR', 'StampTextDialog', DLG, 0, 'Text Watermark', 400,
     generic(('Text', [('picture', 2039, 100, 64, 'preview', 'PictPaper'), ('edit', 2310, 'wdmWmCharName', 'Name'), ('edit', 2312, 'wdmWmChar', 'Text'),
                       ('combo', 2314, 'wdmWmFont', 'Font'), ('num', 2572, 'wdmWmFontPoint', 'Size', 'pt'),
                       ('num', 2575, 'wdmWmAngle', 'Angle', 'degrees'),
                       ('check', 2577, 'wdmWmOpaque', 'Opaque'), ('check', 2578, 'wdmWmPosiTile', 'Tile'),
                       ('combo', 2580, 'wdmWmColor', 'Colour'),
                       ('scroll', 2582, 'wdmWmDensity', 'Density', 84), ('button', 2330, 'Restore Defaults'), ('pictures', [(0, None)]), ('pictures', [(0, None)]), ('edit', 0, None, '~Second line'),
                       ('combo', 2589, 'wdmWmFontStyle', '~Style'), ('combo', 2591, 'wdmWmPosi', 'Position'),
                       ('combo', 2593, 'wdmWmEffect', 'Effect'), ('scrollbar', 0, None, 81, 'size')])))
page(1023, 'NPD_IDD_DIALOG_STAMP_IMAGE', 'StampImageDialog', DLG, 0, 'Image Watermark', 400,
     generic(('Image', [('picture', 2039, 100, 64, 'preview', 'PictPaper'), ('edit', 2339, 'wdmWmImageName', 'Name'), ('edit', 2341, 'wdmWmImage', 'File'),
                        ('button', 0, 'Browse...', 4003), ('num', 2600, 'wdmWmFontScale', 'Size', '%'), ('check', 2602, 'wdmWmPosiTile', 'Tile'),
                        ('scroll', 0, None, 'Density', 84), ('button', 2347, 'Restore Defaults'), ('iconlist', 0, None, 2), ('iconlist', 0, None, 2),
                        ('combo', 2609, 'wdmWmPosi', '~Position'), ('check', 2610, 'wdmWmOpaque', 'Opaque'), ('num', 0, None, 'Angle', ''), ('scrollbar', 0, None, 81, 'angle')])))
page(1024, 'NPD_IDD_DIALOG_MARGIN', 'MarginDialog', DLG, 0, 'Binding Margin', 420, margin_dialog)
page(1030, 'NPD_IDD_DIALOG_COVER', 'CoverDialog', DLG, 0, 'Front Cover', 220,
     generic(('Front cover', [('combo', 0, 'ndmCoverInputTray', 'Source'), ('combo', 0, 'ndmCoverType', 'Print on'),
                              ('combo', 0, 'ndmCoverMediaType', 'Paper type'), ('picture', 0, 32, 32, 'cover', 'ndmCoverType'), ('check', 0, None, 'Print on the cover'), ('iconlist', 0, 'ndmCoverType', 2)])))
page(1031, 'NPD_IDD_DIALOG_MARK', 'MarkDialog', DLG, 0, 'Marks', 220,
     generic(('Marks', [('combo', 0, 'ndmMarkPaperType', 'Mark paper'), ('combo', 0, 'ndmMPInputTray', 'Source'),
                        ('check', 0, 'ndmFuncSelectMark', 'Print marks'), ('picture', 0, 32, 32, 'mark'), ('check', 0, None, 'Mark each copy'), ('iconlist', 0, 'ndmMarkPaperType', 2)])))
page(1034, 'NPD_IDD_DIALOG_REMOTE', 'RemoteDialog', DLG, 0, 'Remote Printing', 220,
     generic(('Remote', [('edit', 0, None, 'Address'), ('edit', 0, None, 'Number'), ('button', 0, 'Address Book...', 1035), ('radios', None, ['Now', 'Later']), ('pictures', [(0, None), (0, None), (0, None)])])))
page(1035, 'NPD_IDD_DIALOG_ADDRESS', 'AddressDialog', DLG, 0, 'Address', 220,
     generic(('Address', [('list', 0, 'ndmAddrListSelectNo', 5), ('edit', 0, None, 'Destination'), ('edit', 0, None, 'Sender'),
                          ('combo', 0, 'ndmAddressType', 'Type'), ('buttons', [(0, 'Add', 0), (0, 'Delete', 0)]), ('radios', None, ['Person', 'Group']), ('pictures', [(0, None), (0, None), (0, None)])])))
page(1036, 'NPD_IDD_DIALOG_ICM', 'IcmDialog', DLG, 0, 'Colour Profile', 240,
     generic(('Colour profile', [('combo', 0, 'ndmICMIntent', 'Rendering intent'), ('combo', 0, 'ndmICMType', 'Profile'),
                                 ('edit', 2825, None, 'Profile file'), ('buttons', [(2256, 'Add...', 4011), (0, 'Modify...', 4012), (2754, 'Delete', 0)]), ('radios', None, ['In the driver', 'In the printer'], 'labels'), ('pictures', [(0, None), (0, None), (0, None)])])))
page(1037, 'NPD_IDD_DIALOG_OVERLAY', 'OverlayDialog', DLG, 0, 'Overlay', 240,
     generic(('Overlay', [('check', 0, 'ndmActionOverlay', 'Print with an overlay'), ('edit', 2584, 'wdmWmImageName', 'Name'), ('edit', 2586, 'wdmWmImage', 'File'),
                          ('button', 0, 'Browse...', 4008), ('label', 'An overlay is printed with every page.', 1), ('picture', 0, 40, 40, 'overlay'), ('radios', None, ['Front', 'Back'], 'none'), ('iconlist', 0, None, 2), ('edit', 0, None, 'Comment'), ('button', 2581, 'Restore Defaults')])))
page(1039, 'NPD_IDD_DIALOG_INPUT_HFSTRING', 'HeaderFooterTextDialog', DLG, 0, 'Header and Footer', 400,
     generic_row(('Text', [('check', 0, 'ndmHFFuncSelectString', 'Print text'), ('edit', 0, 'ndmHFString', 'Text'), ('combo', 0, 'ndmHFStrPosi', 'Position'),
                       ('check', 0, 'ndmHFFuncSelectDate', 'Print the date'), ('combo', 0, 'ndmHFDateForm', 'Date format'), ('combo', 0, 'ndmHFDatePosi', 'Date position'),
                       ('check', 0, 'ndmHFFuncSelectPage', 'Print page numbers'), ('combo', 0, 'ndmHFPageForm', 'Number format'), ('combo', 0, 'ndmHFPagePosi', 'Number position'),
                       ('label', 'The font is chosen with the binding margin.', 1), ('label', '', 1), ('num', 0, 'ndmHFFontPoint', 'Size', 'pt'), ('radios', None, ['Header', 'Footer']), ('pictures', [(0, None), (0, None), (0, None), (0, None)])])))
page(1040, 'NPD_IDD_DIALOG_COMMAND', 'CommandDialog', DLG, 0, 'Printer Commands', 240,
     generic(('Commands', [('edit', 0, None, 'Job start'), ('edit', 0, None, 'Job end'),
                           ('check', 0, None, 'Send as PJL'), ('radios', None, ['Text', 'Hexadecimal'], 'none'), ('pictures', [(0, None), (0, None), (0, None)]), ('label', '', 1)])))
page(1041, 'NPD_IDD_DIALOG_FREESIZE_INPUT', 'FreeSizeInputDialog', DLG, 0, 'Custom Size', 220,
     generic(('Size', [('numspin', 2689, 'ndmPaperFreeSizeWidth', 'Width', MM, F_LENGTH, 2692),
                       ('numspin', 2682, 'ndmPaperFreeSizeLength', 'Length', MM, F_LENGTH, 2685),
                       ('combo', 2697, 'ndmPaperFreeSizeTray', 'Source'),
                       # The orientation buttons stand for raw values 1 and 2 (the module turns
                       # them into the items' values); the first pair keeps its group's number.
                       ('radioid', 'ndmPaperFreeSizeOrient', None, [(2701, 'Portrait'), (2702, 'Landscape')]),
                       ('radioid', 'wdmPaperFreeSizeOrient2', 'NPD_RADIOLIST_FREE_ORIENT2',
                        [(3073, 'Second portrait'), (3074, 'Second landscape')]),
                       ('button', 2704, 'Restore Defaults')])))
page(1043, 'NPD_IDD_DIALOG_BACKCOVER', 'BackCoverDialog', DLG, 0, 'Back Cover', 220,
     generic(('Back cover', [('combo', 0, 'ndmBackCoverInputTray', 'Source'), ('combo', 0, 'ndmBackCoverType', 'Print on'),
                             ('combo', 0, 'ndmBackCoverMediaType', 'Paper type'), ('picture', 0, 32, 32, 'back cover', 'ndmBackCoverType'), ('check', 0, None, 'Print on the back cover'), ('iconlist', 0, 'ndmBackCoverType', 2), ('button', 0, 'Front Cover...', 1030)])))
page(1044, 'NPD_IDD_DIALOG_CHAPTER', 'ChapterDialog', DLG, 0, 'Chapters', 300, chapter_dialog)
page(4014, 'NPD_IDD_DIALOG_REVERSECOVER', 'ReverseCoverDialog', DLG, 0, 'Slip Sheets', 220,
     generic(('Slip sheets', [('combo', 0, None, 'Source'), ('check', 0, None, 'Print on slip sheets'),
                              # The separation sheet is a switch: a check box (its old radio group keeps its number).
                              ('check', 0, 'ndmExtOutput2SeparationSheet', 'Between copies'), ('radiogap',), ('iconlist', 0, None, 2), ('edit', 0, None, 'Paper type')])))
page(4015, 'NPD_IDD_DIALOG_CREATE_MIDFILES', 'IntermediateFolderDialog', DLG | 0x8000, 0, 'Folder', 270, file_dialog([], folder=True))
page(4016, 'NPD_IDD_MASTERPRINT', 'MasterPrintDialog', DLG, 0, 'Master Print', 240,
     generic(('Master', [('combo', 2921, 'wdmPresetName', 'Saved settings'), ('button', 2923, PRESET_BUTTONS), PRESET_NAME_EDIT(2924),
                         ('check', 0, 'ndmFuncSelectMasterMakeandPrint', 'Make the master and print'), ('check', 0, 'ndmFuncSelectMasterCut', 'Cut the master'), ('radios', None, ['Normal', 'Fine']), ('pictures', [(0, None), (0, None), (0, None)]), ('button', 2922, 'Restore Defaults')])))
page(4017, 'NPD_IDD_DIALOG_ILLEGALCOPY_PROTECT', 'AntiCopyDialog', DLG, 0, 'Copy Protection', 420,
     generic(('Copy protection', [('check', 0, 'ndmFuncSelectCopyProtect', 'Protect against copying'), ('combo', 0, None, 'Pattern'),
                                  ('edit', 0, 'ndmCopyProtectChar', 'Text'), ('combo', 2948, 'wdmCopyProtectFont', 'Font'),
                                  ('numspin', 0, 'ndmCopyProtectFontPoint', 'Size', 'pt'), ('combo', 0, 'ndmCopyProtectFontStyle', 'Style'),
                                  ('combo', 0, 'ndmCopyProtectColor', 'Colour'), ('combo', 0, 'ndmCopyProtectPosi', 'Position')]),
             ('Pattern', [('check', 0, 'ndmCopyProtectFuncSelectCopyGuard', 'Copy guard'), ('check', 0, 'ndmCopyProtectFuncSelectMaskPattern', 'Mask pattern'),
                          ('check', 0, 'ndmCopyProtectFuncSelectOutline', 'Outline'), ('check', 0, 'ndmCopyProtectFuncSelectRepeat', 'Repeat'),
                          ('check', 0, 'ndmCopyProtectFuncSelectReverse', 'Reverse'), ('check', 0, 'ndmCopyProtectFuncSelectWhiteBackground', 'White background'),
                          ('check', 0, 'ndmCopyProtectFuncSelectSwitchPattern', 'Switch the pattern'), ('check', 0, 'ndmCopyProtectFuncSelect7', 'Hide the text'),
                          ('pictures', [(0, 'ndmCopyProtectFuncSelectCopyGuard'), (0, 'ndmCopyProtectFuncSelectMaskPattern')]),
                          ('scroll', 0, 'ndmCopyProtectDensity', 'Density', 82), ('numspin', 0, 'ndmCopyProtectAngle', 'Angle', 'degrees'),
                          ('numspin', 0, 'ndmCopyProtectLinePitch', 'Line pitch', ''),
                          ('radios', 'ndmCopyProtectTileMask', [('No mask', 'NDMCOPYPROTECTTILEMASK_OFF'), ('Text mask', 'NDMCOPYPROTECTTILEMASK_TEXT'),
                                                                ('Pattern mask', 'NDMCOPYPROTECTTILEMASK_PATTERN')]),
                          # The previews of the pattern's colour and of the pattern on the page.
                          ('pictures', [(2931, 'PictPaper'), (2943, 'PictPaper')], 54, 48),
                          ('button', 2973, 'Restore Defaults')])))
page(4018, 'NPD_IDD_DIALOG_PAPER_POS', 'PaperPositionDialog', DLG, 0, 'Paper Position', 220,
     generic_row(('Position', [('num', 0, 'ndmDstXOffset', 'Horizontal', MM), ('num', 0, 'ndmDstYOffset', 'Vertical', MM),
                           ('picture', 0, 40, 40, 'position'), ('radios', None, ['Move', 'Keep']), ('num', 0, None, 'Back horizontal', ''), ('num', 0, None, 'Back vertical', ''), ('button', 0, 'Restore Defaults')])))
page(4019, 'NPD_IDD_ADVANCED', 'AdvancedTab', DEV | ADV, 26101, 'Advanced', 400, advanced_tab)
page(4020, 'NPD_IDD_DIALOG_ATPASSWORD_INPUT', 'AuthPasswordInputDialog', DLG, 0, 'Password', 200,
     generic(('Password', [('edit', 2996, 'wdmChkAuthenticationPassword', 'Password again'), ('edit', 2947, None, 'Hint')])))
page(4021, 'NPD_IDD_DIALOG_NETWORK_KEY_INPUT', 'NetworkKeyInputDialog', DLG, 0, 'Network Key', 200,
     generic(('Network key', [('edit', 2999, 'wdmChkAuthenticationNetworkKey', 'Key again'),
                              ('label', 'Type the network key once more.', 1)])))
page(4022, 'NPD_IDD_DIALOG_AUTHENTICATION', 'AuthenticationDialog', DLG, 0, 'Authentication', 220,
     generic(('Sign in', [('edit', 3003, 'wdmAuthenticationUserName', 'User name'), ('edit', 3006, 'wdmAuthenticationPassword', 'Password'), ('check', 0, 'ndmFuncSelectCardAuthentication', 'Use a card'), ('radios', None, ['User name', 'Card']), ('pictures', [(0, None), (0, None), (0, None)]), ('edit', 0, None, 'Domain'), ('edit', 0, None, '~Card ID'), ('button', 0, 'Sign Out')])))
page(4023, 'NPD_IDD_UTILITY', 'UtilityTab', DOC | DLG, 25101, 'Utility', 400, utility_tab)
page(4024, 'NPD_IDD_DIALOG_DENSITY', 'DensityDialog', DLG, 0, 'Density', 400,
     generic_row(('Density', [('combo', 3029, 'ndmTonerSaveDensityType', 'Density type'), ('picture', 3039, 60, 30, 'sample'),
                          # The density bars have the look that can run backwards (the colour-matching
                          # module runs them reversed); spare bars of the other scroll type beside them.
                          ('scroll', 3032, 'ndmTonerSaveDensityText', 'Text', 84), ('scroll', 3035, 'ndmTonerSaveDensityLine', 'Graphics', 84),
                          ('scroll', 3038, 'ndmTonerSaveDensityImage', 'Images', 84), ('check', 0, None, 'Same for all'), ('iconlist', 0, None, 2), ('num', 0, None, 'Cyan', ''), ('num', 0, None, 'Magenta', ''), ('num', 0, None, 'Yellow', ''), ('scrollbar', 0, None, 82, 'cyan'), ('scrollbar', 0, None, 82, 'magenta'), ('scrollbar', 0, None, 82, 'yellow'), ('scrollbar', 0, None, 84, 'black')])))
page(4025, 'NPD_IDD_DIALOG_IMAGEOVERLAY', 'ImageOverlayDialog', DLG, 0, 'Image Overlay', 240,
     generic(('Image overlay', [('edit', 0, None, 'File'), ('button', 0, 'Browse...', 4003), ('iconlist', 0, None, 3), ('button', 0, 'Remove'), ('scrollbar', 0, None, 81, 'size')])))
page(4026, 'NPD_IDD_DIALOG_ROTATION2', 'Rotation2Dialog', DLG, 0, 'Rotation', 220,
     generic(('Rotation', [('radios', None, ['0 degrees', '90 degrees']), ('pictures', [(0, None), (0, None)], 32, 32), ('iconlist', 0, None, 2)])))
page(4027, 'NPD_IDD_DIALOG_VERSION2', 'Version2Dialog', DLG, 0, 'Version', 220,
     generic_row(('Version', [('picture', 3085, 32, 32, 'icon'), ('label', 'NOVX printer driver', 1),
                              ('label', 'The driver, the printer and the user code.', 1), ('box', 3086, 'Versions', 6)])))
page(4028, 'NPD_IDD_DIALOG_ROTATION3', 'Rotation3Dialog', DLG, 0, 'Rotation', 220,
     generic(('Rotation', [('radios', None, ['0 degrees', '180 degrees']), ('picture', 0, 32, 32, 'rotation'), ('check', 0, None, 'Rotate every page'), ('iconlist', 0, None, 2)])))
page(4029, 'NPD_IDD_DIALOG_DISKLIMIT', 'DiskLimitDialog', DLG, 0, 'Disk Limit', 220,
     generic(('Disk', [('num', 3110, 'ndmDiskSpace', 'Limit', 'MB'), ('check', 0, None, 'Limit the disk space'), ('radios', None, ['Megabytes', 'Percent'], 'none'), ('num', 0, None, 'Warning', ''), ('label', 'The limit applies to the jobs kept on the printer.', 1), ('label', 'Space in use:', 1), ('label', '', 1)])))
page(4030, 'NPD_IDD_MASTERPRINT2', 'MasterPrint2Dialog', DLG, 0, 'Master Print', 240,
     generic(('Master', [('combo', 3112, 'wdmPresetName', 'Saved settings'), ('buttons', [(3115, PRESET_BUTTONS, 0), (3114, 'Restore Defaults', 0)]), PRESET_NAME_EDIT(3113)])))
page(4031, 'NPD_IDD_DIALOG_LIMITATION', 'LimitationDialog', DLG, 0, 'Setting Locks', 280,
     generic(('Locks', [('labelid', 3142, '', 'tray'), ('labelid', 3146, '', 'paper type'),
                        ('labelid', 3150, '', 'pages per sheet'), ('labelid', 3144, '', 'print method'), ('labelid', 3154, '', 'colour'),
                        ('check', 3147, 'ndmLock000InfoBitResolution', 'Lock the resolution'),
                        ('check', 3151, 'ndmLock000InfoBitNupKindAll', 'Lock every pages-per-sheet choice'),
                        ('check', 0, None, 'Lock colour mode'), ('check', 0, None, 'Lock 2-sided printing'),
                        ('check', 0, None, 'Lock the defaults'), ('button', 0, 'Status...', 4032), ('radios', None, ['Lock', 'Unlock'], 'none'),
                        ('text', 'Locked settings apply to every user of this printer.'), ('button', 3158, 'Update')])))
page(4032, 'NPD_IDD_DIALOG_LIMITATION_STATUS', 'LimitationStatusDialog', DLG, 0, 'Locked Settings', 240,
     generic(('Locked settings', [('box', 3164, 'Locked settings', 6), ('check', 0, None, 'Show locked defaults')])))
page(4033, 'NPD_IDD_DIALOG_EXTENSIONS', 'ExtensionsDialog', DLG, 0, 'Extensions', 240,
     generic(('Extensions', [('tree', 0, 8), ('label', 'Installed extensions of the driver.', 1), ('check', 0, None, 'Show all extensions'), ('label', '', 1)])))
page(4034, 'NPD_IDD_DIALOG_FOLDING', 'FoldingDialog', DLG, 0, 'Folding', 220,
     generic_row(('Fold', [('combo', 0, 'ndmFoldingType', 'Fold type'), ('combo', 0, 'ndmFoldingCustomType', 'Direction'),
                       ('combo', 0, 'ndmFoldingProgramType', 'Program'), ('check', 0, 'ndmFunc2SelectFoldingPunch', 'Punch before folding'),
                       ('pictures', [(0, 'ndmFoldingType'), (0, 'ndmFoldingCustomType')]), ('check', 0, None, 'Fold each copy'), ('iconlist', 2895, 'ndmFoldingType', 2), ('iconlist', 0, 'ndmFoldingLongFanType', 2)])))
page(1065, 'NPD_IDD_DIALOG_HIDDEN_FUNC', 'HiddenFunctionDialog', DLG, 0, 'Service Settings', 240,
     generic(('Service', [('iconlist', 2457, 'ndmHiddenFunc0', 8, 49), ('label', 'Service settings of the driver.', 1), ('iconlist', 3071, 'ndmHidden2Func0', 4, 49)])))
page(1032, 'NPD_IDD_DIALOG_SAVE_PRESET', 'SavePresetDialog', DLG, 0, 'Register Preset', 240,
     generic(('Preset', [('edit', 2452, 'wdmPresetName', '~Name'), ('edit', 2453, 'wdmPresetComment', '~Comment'),
                         ('pictures', [(0, 'dmPaperSize'), (0, 'dmDuplex'), (0, 'ndmNUPType')])])))
page(1033, 'NPD_IDD_DIALOG_SAVE_USER', 'SaveUserSetDialog', DLG, 0, 'Save Settings', 220,
     generic(('Save', [('combo', 0, None, 'Type'), ('edit', 2455, None, 'Name'), ('edit', 0, None, 'Comment'), ('radios', None, ['New', 'Replace'], 'none'), ('pictures', [(0, None), (0, None), (0, None)]), ('iconlist', 2457, None, 6), ('pictures', [(3090, None)])])))
page(1025, 'NPD_IDD_DIALOG_VERSION', 'VersionDialog', DLG, 0, 'Version', 220,
     generic(('Version', [('picture', 2361, 32, 32, 'icon'), ('label', 'NOVX printer driver', 1), ('label', 'Printing preferences and printer properties.', 2),
                          ('label', 'Model', 1), ('edit', 2815, 'wdmDriverVersion', 'Driver version'),
                          ('label', 'The version of the installed driver files.', 1), ('label', '', 1)])))
page(1026, 'NPD_IDD_DIALOG_USERCODE_CHANGE', 'UserCodeChangeDialog', DLG, 0, 'Change User Code', 200,
     generic(('User code', [('edit', 0, None, 'Current'), ('edit', 0, None, 'New'), ('edit', 0, None, 'Confirm'), ('edit', 0, None, '~Name')])))
page(1027, 'NPD_IDD_DIALOG_USERCODE_INPUT', 'UserCodeInputDialog', DLG, 0, 'User Code', 200,
     generic(('User code', [('edit', 0, 'ndmUserCode', 'User code'), ('check', 0, None, 'Remember the code')])))
page(1028, 'NPD_IDD_DIALOG_USERCODE_CONFIRMATION', 'UserCodeConfirmDialog', DLG, 0, 'Confirm User Code', 200,
     generic(('User code', [('label', 'Print with this user code?', 1), ('labelid', 3111, '', 'name'), ('labelid', 3114, '', 'department'), ('label', '', 1)])))
page(4005, 'NPD_IDD_DIALOG_PASSWORD_INPUT', 'PasswordInputDialog', DLG, 0, 'Password', 200,
     generic(('Password', [('edit', 2527, None, 'Password again'), ('radios', None, ['Show', 'Hide'])])))
page(4006, 'NPD_IDD_DLG_STATUS', 'ProgressDialog', DLG, 0, 'Working', 160, progress_dialog)
page(4001, 'NPD_FILEOPEN', 'SettingsOpenFileDialog', 0x100, 0, 'Open', 270, file_dialog([]))
page(4002, 'NPD_NSTOPENSAVE', 'SettingsFileDialog', 0x200, 0, 'Settings Files', 270, file_dialog([(5001, 'Export'), (5002, 'Import'), (5003, 'Delete')]))
page(4003, 'NPD_FILEREFER', 'ImageFileDialog', 0x400, 0, 'Open', 270, file_dialog([]))
page(4007, 'NPD_NPOSAVE', 'OverlaySaveFileDialog', 0x800, 0, 'Save As', 270, file_dialog([(5003, 'Delete')]))
page(4008, 'NPD_NPOREFER', 'OverlayOpenFileDialog', 0x1000, 0, 'Open', 270, file_dialog([]))
page(4009, 'NPD_FILESAVE', 'SettingsSaveFileDialog', 0x2000, 0, 'Save As', 270, file_dialog([]))
page(4010, 'NPD_IDD_DIALOG_USER_ICMMODE', 'UserIcmModeDialog', DLG, 0, 'Colour Matching', 220,
     generic(('Colour matching', [('combo', 2256, 'ndmColorMatchingMode', 'Mode'), ('combo', 2574, 'ndmICMIntent', 'Intent'), ('check', 0, None, 'Use the printer profile'), ('combo', 0, None, 'Profile')]),
             ('Adjustment', [ADJUST_MODE]), ('Adjusted object', [ADJUST_OBJECT])))
page(4011, 'NPD_IDD_CMMADDPROFILE', 'CmmAddProfileDialog', DLG, 0, 'Add Profile', 240,
     generic(('Profile', [('edit', 2823, None, 'Name'), ('edit', 2825, None, 'File'), ('button', 2826, 'Browse...', 4003), ('check', 0, None, 'Use for this printer'), ('edit', 0, None, '~Description')])))
page(4012, 'NPD_IDD_CMMMODPROFILE', 'CmmModifyProfileDialog', DLG, 0, 'Modify Profile', 240,
     generic(('Profile', [('edit', 2823, None, 'Name'), ('edit', 2825, None, 'File'), ('button', 2826, 'Browse...', 4003), ('check', 0, None, 'Use for this printer'), ('edit', 0, None, '~Description'), ('edit', 0, None, '~Owner')])))
page(4013, 'NPD_IDD_DIALOG_ORIENTATION', 'OrientationDialog', DLG, 0, 'Orientation', 200,
     generic(('Orientation', [('radios', 'dmOrientation', ['Portrait', 'Landscape']), ('picture', 0, 32, 32, 'orientation', 'dmOrientation'), ('check', 0, None, 'Rotate by 180 degrees'), ('iconlist', 0, 'dmOrientation', 2)])))


# ---- IDs, keywords and output ------------------------------------------------------------------
def kind_word(kind):
    return {'label': 'STATIC', 'group': 'GROUP', 'button': 'BUTTON', 'check': 'CHECK', 'radio': 'RADIO',
            'combo': 'CHOICE', 'edit': 'EDIT', 'num': 'EDIT', 'list': 'LIST', 'picture': 'BMP', 'tree': 'TREE',
            'spin': 'SPIN', 'scroll': 'SCROLL', 'iconlist': 'LIST', 'drives': 'CHOICE', 'filelist': 'LIST',
            'listview': 'LIST'}[kind]


TYPES = {'label': T_LABEL, 'group': T_GROUP, 'button': T_BUTTON, 'check': T_CHECK, 'radio': T_RADIO,
         'combo': T_DRAWN_COMBO, 'edit': T_EDIT, 'num': T_NUMBER, 'list': T_LIST, 'picture': T_PICTURE, 'tree': T_TREE,
         'spin': T_SPIN, 'scroll': 82, 'iconlist': T_ICONLIST, 'drives': T_LABEL, 'filelist': T_LABEL}

# The number of controls of each type over all pages, and of the pages whose count is fixed.
TYPE_COUNTS = {1: 361, 21: 308, 22: 141, 2: 125, 48: 101, 41: 94, 61: 93, 63: 47, 4: 39, 47: 27, 23: 21,
               84: 14, 42: 6, 43: 6, 81: 5, 82: 4, 50: 2, 105: 2, 49: 1}
PAGE_COUNTS = {1001: 42, 1002: 54, 1003: 45, 1004: 30, 1042: 26, 1005: 20, 1006: 39, 1010: 49, 4023: 11,
               1011: 27, 1015: 23, 1008: 5, 4019: 12, 1021: 36, 1038: 25, 1029: 15, 4001: 12, 4002: 15,
               4003: 12, 4007: 13, 4008: 12, 4009: 12, 4015: 10, 1024: 68, 4017: 45, 4006: 1}


TABLE_ROWS = {}

# Fixed IDs that the setting-lock, chapter and other dialogs took after other pages' controls had
# kept them: they are not taken from those pages (IDs may repeat across pages).
LATE_IDS = {3142, 3144, 3146, 3147, 3150, 3151, 3154, 3158, 3164, 2241, 2245, 2423, 2532, 2533, 2462, 2463, 2772, 2782,
            2733, 2771, 2922, 3114, 2697, 2701, 2702, 2704, 3073, 3074, 2383, 2291, 2281, 2455, 2815, 3086, 2877, 2570,
            2258, 2260, 2270, 2273, 2275, 2277, 2574, 2635, 2264, 2820, 2410, 2411, 2412, 2413, 2931,
            2083, 2726, 2732, 2734, 2736, 2738, 2740, 2813, 2776, 2781, 2791, 2792, 2794, 2795, 2796, 2797,
            2798, 2800, 2802, 2803, 2867, 2263, 2266, 2267, 2269, 2272, 2274, 2276, 2632, 2633, 2382, 2383,
            2384, 2385, 2386, 2387, 2248}


def control_name(r, kw, short, pid=None):
    """The control's name in the key table: the dialog buttons' and radio groups' own, a name
    given to the control, or page, kind and subject."""
    if r.style == 'dialog':
        return kw + '_' + r.subject
    if r.radio:
        return r.radio
    if pid is not None and (pid, r.cid) in KEY_NAMES:
        return KEY_NAMES[(pid, r.cid)]
    subject = re.sub(r'[^A-Z0-9]+', '_', r.subject.upper()).strip('_') or 'ITEM'
    return 'NPD_IDC_%s_%s_%s' % (short, kind_word(r.kind), subject)

# Controls whose keyword is a name of the key table other than the one their page, kind and
# subject make: (page, control) -> keyword name.
KEY_NAMES = {(4011, 2823): 'NPD_IDC_CMM_EDIT_NAME', (4011, 2825): 'NPD_IDC_CMM_EDIT_FILE',
             (4011, 2826): 'NPD_IDC_CMM_BUTTON_REFERENCE', (4012, 2823): 'NPD_IDC_CMM_EDIT_NAME',
             (4012, 2825): 'NPD_IDC_CMM_EDIT_FILE', (4012, 2826): 'NPD_IDC_CMM_BUTTON_REFERENCE',
             (1003, 2090): 'NPD_IDC_EDIT_BUTTON_STAMP', (1003, 2091): 'NPD_IDC_EDIT_BUTTON_CHARSTAMP',
             (1003, 2092): 'NPD_IDC_EDIT_BUTTON_IMAGESTAMP', (1003, 2406): 'NPD_IDC_EDIT_BUTTON_STAMP_DEL',
             (1003, 2407): 'NPD_IDC_EDIT_BUTTON_OVERLAY',
             # The finishing page's default button: its node's actions put the page's settings back.
             (1004, 2107): 'NPD_IDC_FINISH_BUTTON_DEFAULT',
             # The stamp dialogs' fields edit the stamp's items; their default buttons have nodes
             # whose actions put the stamp's settings back to their defaults.
             (1022, 2310): 'NPD_wdmWmCharName', (1022, 2312): 'NPD_wdmWmChar', (1022, 2314): 'NPD_wdmWmFont',
             (1022, 2330): 'NPD_IDC_STAMP_CHAR_BUTTON_DEFAULT',
             (1023, 2339): 'NPD_wdmWmImageName', (1023, 2341): 'NPD_wdmWmImage',
             (1023, 2347): 'NPD_IDC_STAMP_IMAGE_BUTTON_DEFAULT',
             (1037, 2584): 'NPD_wdmWmImageName', (1037, 2586): 'NPD_wdmWmImage',
             (1037, 2581): 'NPD_IDC_OVERLAY_BUTTON_DEFAULT',
             # The job page's details button has a node whose action opens the job-type dialog.
             (1005, 2105): 'NPD_IDC_OTHERS_BUTTON_PRINTTYPE',
             # The font substitution lists and the selected family: drawn and filled by their
             # module, bound to no item.
             (1009, 2385): 'NPD_IDC_TTF_CHOICE_TTF', (1009, 2384): 'NPD_IDC_TTF_CHOICE_DEVICEFONT',
             (1009, 2383): 'NPD_IDC_TTF_SELECT_TTF', (1009, 2386): 'NPD_IDC_TTF_BUTTON_DEFAULT',
             (4004, 2385): 'NPD_IDC_TTF_CHOICE_TTF', (4004, 2384): 'NPD_IDC_TTF_CHOICE_DEVICEFONT',
             (4004, 2291): 'NPD_IDC_USER_TTF_SELECT_TTF',
             # The options page's default button has a node whose action uninstalls the options.
             (1011, 2176): 'NPD_IDC_OPTION_BUTTON_DEFAULT',
             # The utility page's button of the same ID opens the disk limit dialog.
             (4023, 2176): 'NPD_IDC_UTILITY_BUTTON_DISK_LIMIT',
             # The font combos of the margin and anti-copy dialogs hold the index of the chosen
             # font (the watermark module keeps its name beside it); their default buttons have
             # nodes whose actions put the dialogs' settings back to their defaults.
             # The Layout page's buttons that open the margin and anti-copy dialogs (their nodes'
             # actions name the dialogs' pages).
             (1003, 2048): 'NPD_IDC_EDIT_BUTTON_MARGIN', (1003, 2059): 'NPD_IDC_EDIT_BUTTON_ILLEGALCOPY_PROTECT',
             # The print-quality page's density button opens the density dialog (its node's action),
             # whose sample picture has a node listing the text, line and image samples.
             (1006, 2470): 'NPD_IDC_PRINTQUALITY_BUTTON_DENSITY', (4024, 3039): 'NPD_IDC_DENSITY_BMP_SAMPLE',
             (1024, 2647): 'NPD_wdmHFFont', (1024, 2357): 'NPD_IDC_MARGIN_BUTTON_DEFAULT',
             (1024, 2505): 'NPD_IDC_MARGIN_BUTTON_UNIT', (1024, 3199): 'NPD_IDC_MARGIN_STATIC_POINT',
             (4017, 2948): 'NPD_wdmCopyProtectFont', (4017, 2973): 'NPD_IDC_ILLEGALCOPY_PROTECT_BUTTON_DEFAULT',
             # The print-quality page's register button has a node whose action opens the dialog
             # of a new user quality set; that dialog's slot list is its own node's pictures.
             (1006, 2136): 'NPD_IDC_PRINTQUALITY_BUTTON_USER',
             (1033, 2457): 'NPD_IDC_SAVE_USER_CHOICE_USER_TYPE'}

# Edits of passwords and keys: what is typed shows masked (also where no model node says so).
SECRET_EDITS = {(1019, 2245), (1019, 2533), (1019, 3060), (1019, 3108), (4005, 2527), (4019, 2988),
                (4020, 2996), (4021, 2999), (4022, 3006)}

# Edits that show an item the user does not change: the driver's version.
READ_ONLY_EDITS = {(1025, 2815)}

# Controls bound to an item that has no name, by the item's model keyword: (page, control) ->
# keyword. The job password typed again (a work item of 8-bit text).
ITEM_KEYWORDS = {(4005, 2527): 2554}


class Columns:
    """The help, tooltip, explanation, built-in function and type data of the controls
    (tools/page_columns.py): looked up row by row, counted against the table's counts, and the
    texts they name written into the language DLL's sources."""

    def __init__(self):
        pages = []
        for pid, kw, name, flags, help_id, caption, width, height, rows in PAGES:
            controls = [{'type': r.ctype or TYPES[r.kind], 'id': r.cid, 'dialog': r.style == 'dialog'}
                        for r in rows if not r.norow]
            pages.append((pid, flags, help_id, controls))
        self.page_help, self.help, self.help_bases = page_columns.assign_help(pages)
        self.used = set()
        self.rows = []

    def take(self, table, pid, cid, kname):
        """The table's entry of a control, by its ID or by its name; None when it has none."""
        for key in ((pid, cid), (pid, kname)):
            if key in table:
                self.used.add((id(table), key))
                return table[key] if isinstance(table, dict) else True
        return None

    def note(self, pid, row, ctype, helped, data, builtin):
        self.rows.append((pid, row, ctype, helped, data, builtin))

    def shared_data(self):
        words = [KEYS[k] if k else KEYS['NPD_wdmWmFontName'] for k in page_columns.PREVIEW_KEYWORDS]
        return ('// Type data several controls share: the refusal of the preset page\'s combos, the edits\n'
                '// whose text their module writes, the watermark items the settings previews draw.\n'
                'static CtlDataRefusal kRefusal = {CTL_DATA_REFUSAL, 0, 1, 7005};\n'
                'static CtlDataRefusal kModuleText = {CTL_DATA_REFUSAL, 0, 0, 0};\n'
                'static uint16_t kPreviewItems[] = {CTL_DATA_WATERMARK, %s};\n\n' % ', '.join(str(w) for w in words))

    def check(self):
        bad = []
        for label, table in (('tooltip', page_columns.TOOLTIPS), ('explanation', page_columns.EXPLANATIONS),
                             ('built-in function', page_columns.BUILTINS), ('scroll bar', page_columns.ARROWS),
                             ('refusal', page_columns.REFUSALS), ('module text', page_columns.MODULE_TEXTS),
                             ('preview', page_columns.PREVIEWS)):
            bad += ['the %s of %s names no control' % (label, key) for key in table if (id(table), key) not in self.used]
        helped = sum(1 for row in self.rows if row[3])
        data = sum(1 for row in self.rows if row[4] != 'nullptr')
        counts = {}
        for row in self.rows:
            b = row[5]
            if b:
                key = (104, 109) if 104 <= b <= 109 else b
                counts[key] = counts.get(key, 0) + 1
        tips = sum(1 for key in page_columns.TOOLTIPS if (id(page_columns.TOOLTIPS), key) in self.used)
        notes = sum(1 for key in page_columns.EXPLANATIONS if (id(page_columns.EXPLANATIONS), key) in self.used)
        # Every control a user sets or presses has its topic, and the dialogs' own buttons share
        # topics up to the original's count. Fewer than that count is a note, as the counts of
        # controls by type are: the original's spare rows that stood for no setting are gone.
        if helped < page_columns.HELP_COUNT:
            print('help topics: %d (the original\'s table has %d)' % (helped, page_columns.HELP_COUNT))
        elif helped > page_columns.HELP_COUNT:
            bad.append('help topics: %d (want at most %d)' % (helped, page_columns.HELP_COUNT))
        for label, have, want in (('tooltips', tips, page_columns.TOOLTIP_COUNT),
                                  ('explanations', notes, page_columns.EXPLANATION_COUNT),
                                  ('type data', data, page_columns.TYPE_DATA_COUNT)):
            if have != want:
                bad.append('%s: %d (want %d)' % (label, have, want))
        if counts != page_columns.BUILTIN_COUNTS:
            bad.append('built-in functions: %s (want %s)' % (counts, page_columns.BUILTIN_COUNTS))
        if bad:
            sys.exit('the page table\'s columns do not keep their counts:\n  ' + '\n  '.join(bad))

    def write_texts(self):
        rc = ['// The hover tooltips and the explanations of the information icons, by the string IDs',
              '// of the page table. Written by tools/gen_pages.py from tools/page_columns.py.',
              'STRINGTABLE', 'BEGIN']
        for table in (page_columns.TOOLTIPS, page_columns.EXPLANATIONS):
            for sid, text in sorted(table.values()):
                rc.append('    %d "%s"' % (sid, text.replace('"', '""')))
        rc.append('END')
        with open(os.path.join(ROOT, 'ui64/res/en/tips.rc'), 'w') as f:
            f.write('\n'.join(rc) + '\n')
        topics = {}
        for pid, kw, name, flags, help_id, caption, width, height, rows in PAGES:
            if self.page_help.get(pid):
                topics[self.page_help[pid]] = (caption, help_topics.page_topic(pid, caption))
        for sid, topic in page_columns.DIALOG_BUTTON_TOPICS.items():
            topics[sid] = topic
        pages = dict((p[0], p) for p in PAGES)
        for pid, row, ctype, helped, data, builtin in self.rows:
            if helped and helped not in topics:
                topics[helped] = help_topics.control_topic(pid, pages[pid][5], row, ctype)
        rc = ['// The help topics of the pages and their controls, by the help IDs of the page table: the',
              '// help file named after the language DLL makes the language DLL its help-string DLL.',
              '// Written by tools/gen_pages.py from tools/help_topics.py.',
              'STRINGTABLE', 'BEGIN']
        for sid in sorted(topics):
            title, text = topics[sid]
            rc.append('    %d "%s\\n%s"' % (sid, title.replace('"', '""'), text.replace('"', '""')))
        rc.append('END')
        with open(os.path.join(ROOT, 'ui64/res/en/help.rc'), 'w') as f:
            f.write('\n'.join(rc) + '\n')


def main():
    if len(PAGES) != 79:
        sys.exit('expected 79 pages, have %d' % len(PAGES))
    for p in PAGES:
        for r in p[8]:
            # A radio button's ID is its option's value: IDs may repeat across pages, and the
            # automatic IDs elsewhere stay as they are.
            # Automatic IDs never take an ID that a row names, radio buttons' values included.
            if r.cid and not getattr(r, 'fixed', False) and r.cid not in LATE_IDS:
                _used_ids.add(r.cid)
    read_kept_ids()
    for pid, kw, name, flags, help_id, caption, width, height, rows in PAGES:
        short = kw.replace('NPD_IDD_DIALOG_', '').replace('NPD_IDD_', '').replace('NPD_', '')
        seen = set()
        named = {r.cid for r in rows if r.cid and not r.norow}
        for r in rows:
            if r.norow:
                if not getattr(r, 'fixed', False):
                    r.cid = -1
                continue
            if not r.cid or r.cid in seen:
                # The ID the row had, when no row of the page names it now; else a new one.
                kept = _kept.get((pid, control_name(r, kw, short)), [])
                while kept and (kept[0] in _used_ids or kept[0] in seen or kept[0] in named):
                    kept.pop(0)
                r.cid = kept.pop(0) if kept else next_id()
            seen.add(r.cid)
    columns = Columns()
    out_c, out_rc = [], []
    table = []
    for pos, (pid, kw, name, flags, help_id, caption, width, height, rows) in enumerate(PAGES):
        short = kw.replace('NPD_IDD_DIALOG_', '').replace('NPD_IDD_', '').replace('NPD_', '')
        entries = []
        index = 0
        for r in rows:
            if r.norow:
                continue
            if hasattr(r, 'partner'):
                r.related = r.partner.cid
            if hasattr(r, 'heads') and not r.heads.norow:
                # A label names the control it heads: page refresh shows and hides it with that
                # control.
                r.related = r.heads.cid
            kname = control_name(r, kw, short, pid)
            r.kname = kname
            if r.style == 'dialog':
                keyword = r.cid  # the dialog buttons' keywords equal IDOK, IDCANCEL and IDHELP
            elif r.radio:
                keyword = KEYS.get('NPD_' + r.item, 0) if r.item else KEYS.get(r.radio, 0)
            elif (pid, r.cid) in KEY_NAMES:
                keyword = KEYS[kname]
            elif (pid, r.cid) in ITEM_KEYWORDS:
                keyword = ITEM_KEYWORDS[(pid, r.cid)]
            else:
                # A row that names an item edits that item, also where the control's own name
                # has a key of its own.
                keyword = (KEYS.get('NPD_' + r.item, 0) if r.item else 0) or KEYS.get(kname, 0)
            data = 'nullptr'
            if r.steps:
                # A step button's type data: the controls it steps.
                data = '&kSteps%d_%d' % (pid, r.cid)
                out_c.append('static const CtlStepEntry kStepRows%d_%d[] = {%s};' % (
                    pid, r.cid, ', '.join('{%d, %d, 0}' % (c, st) for c, st in r.steps)))
                out_c.append('static CtlDataStepList kSteps%d_%d = {CTL_DATA_STEP_LIST, %d, kStepRows%d_%d};' % (
                    pid, r.cid, len(r.steps), pid, r.cid))
            arrows = columns.take(page_columns.ARROWS, pid, r.cid, kname)
            if arrows:
                # A scroll bar's steps and track picture.
                data = '&kArrows%d_%d' % (pid, r.cid)
                out_c.append('static CtlDataArrows kArrows%d_%d = {CTL_DATA_ARROWS, %d, %d, %d};' % (
                    (pid, r.cid) + arrows))
            if columns.take(page_columns.REFUSALS, pid, r.cid, kname):
                data = '&kRefusal'
            if columns.take(page_columns.MODULE_TEXTS, pid, r.cid, kname):
                data = '&kModuleText'
            if columns.take(page_columns.PREVIEWS, pid, r.cid, kname):
                data = 'kPreviewItems'
            if (pid, r.cid) in COLOUR_ITEMS:
                # Type data of kind 1: kind, two unused words, the six controls.
                data = 'kColours%d_%d' % (pid, r.cid)
                out_c.append('static uint16_t kColours%d_%d[] = {1, 0, 0, %s};' % (
                    pid, r.cid, ', '.join(str(v) for v in COLOUR_ITEMS[(pid, r.cid)])))
            if (pid, r.cid) in ROW_ITEMS:
                data = 'kRowItems%d_%d' % (pid, r.cid)
                out_c.append('static uint16_t kRowItems%d_%d[] = {%s};' % (
                    pid, r.cid, ', '.join('ITEM_' + name for name in ROW_ITEMS[(pid, r.cid)])))
            ctype = r.ctype or TYPES[r.kind]
            helped = columns.help.get((pid, index), 0)
            tip = columns.take(page_columns.TOOLTIPS, pid, r.cid, kname)
            explanation = columns.take(page_columns.EXPLANATIONS, pid, r.cid, kname)
            builtin = columns.take(page_columns.BUILTINS, pid, r.cid, kname) or 0
            columns.note(pid, r, ctype, helped, data, builtin)
            entries.append((keyword, r.cid, ctype, r.related, kname, data, r.flags, helped,
                            tip[0] if tip else 0, explanation[0] if explanation else 0, builtin))
            index += 1
        TABLE_ROWS[pid] = [e[2] for e in entries]
        arr = 'kControls%d' % pid
        out_c.append('// %s (%d): %d controls\nstatic ControlDescriptor %s[] = {' % (name, pid, len(entries), arr))
        for keyword, cid, ctype, related, kname, data, cflags, helped, tip, explanation, builtin in entries:
            out_c.append('    {%d, %d, %d, 0, %d, %d, %d, %d, %d, nullptr, nullptr, nullptr, %s, %s, 0, 0, 0, nullptr, 0}, // %s'
                         % (keyword, cid, ctype, helped, tip, explanation, related, builtin, data,
                            '0x%x' % cflags if cflags else '0', kname))
        out_c.append('};')
        table.append('    {%d, %d, 0x%x, "%s", %d, %s, %d, nullptr, 0}, // %s'
                     % (pid, 379 + pos, flags, kw, columns.page_help[pid], arr, len(entries), name))
        # The template.
        sheet_page = flags & (DOC | DEV | OWN | NEST)
        file_page = flags & 0xff00
        out_rc.append('// %s' % name)
        out_rc.append('%d DIALOGEX 0, 0, %d, %d' % (pid, width, height))
        # A tab that also opens as a dialog has a pop-up's style: the sheet makes its pages
        # children whatever their template says.
        if sheet_page and not flags & DLG:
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
                multi = ' | BS_MULTILINE' if r.style == 'multi' else ''
                out_rc.append('    %s "%s", %d, %s, WS_TABSTOP%s' % (style, t, r.cid, geo, multi))
            elif r.kind == 'check':
                multi = ' | BS_MULTILINE' if r.style == 'multi' else ''
                out_rc.append('    AUTOCHECKBOX "%s", %d, %s, WS_TABSTOP%s' % (t, r.cid, geo, multi))
            elif r.kind == 'radio':
                extra = ''
                if r.radio not in first_radio:
                    first_radio.add(r.radio)
                    extra = ' | WS_GROUP | WS_TABSTOP'
                if r.style == 'multi':
                    extra += ' | BS_MULTILINE'
                out_rc.append('    AUTORADIOBUTTON "%s", %d, %s, 0%s' % (t, r.cid, geo, extra))
            elif r.kind == 'combo' and r.ctype == T_COMBO:
                out_rc.append('    COMBOBOX %d, %s, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP' % (r.cid, geo))
            elif r.kind == 'combo':
                # Drawn by the driver: entries with their pictures.
                out_rc.append('    COMBOBOX %d, %s, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP'
                              % (r.cid, geo))
            elif r.kind == 'drives':
                out_rc.append('    COMBOBOX %d, %s, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT | WS_VSCROLL | WS_TABSTOP'
                              % (r.cid, geo))
            elif r.kind == 'filelist':
                out_rc.append('    LISTBOX %d, %s, LBS_SORT | LBS_NOTIFY | LBS_DISABLENOSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP'
                              % (r.cid, geo))
            elif r.kind == 'spin':
                out_rc.append('    SCROLLBAR %d, %s, SBS_VERT' % (r.cid, geo))
            elif r.kind == 'scroll':
                out_rc.append('    SCROLLBAR %d, %s, SBS_HORZ | WS_TABSTOP' % (r.cid, geo))
            elif r.kind == 'iconlist':
                out_rc.append('    LISTBOX %d, %s, LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP'
                              % (r.cid, geo))
            elif r.kind == 'edit' and r.style == 'box':
                out_rc.append('    EDITTEXT %d, %s, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP'
                              % (r.cid, geo))
            elif r.kind == 'edit':
                secret = ' | ES_PASSWORD' if (pid, r.cid) in SECRET_EDITS else ''
                shown = ' | ES_READONLY' if (pid, r.cid) in READ_ONLY_EDITS else ''
                out_rc.append('    EDITTEXT %d, %s, ES_AUTOHSCROLL%s%s | WS_TABSTOP' % (r.cid, geo, secret, shown))
            elif r.kind == 'num':
                out_rc.append('    EDITTEXT %d, %s, ES_AUTOHSCROLL | ES_RIGHT | WS_TABSTOP' % (r.cid, geo))
            elif r.kind == 'list' and r.style == 'drawn':
                out_rc.append('    LISTBOX %d, %s, LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP'
                              % (r.cid, geo))
            elif r.kind == 'list':
                out_rc.append('    LISTBOX %d, %s, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP' % (r.cid, geo))
            elif r.kind == 'picture':
                out_rc.append('    CONTROL "", %d, "Static", SS_WHITERECT | SS_SUNKEN, %s' % (r.cid, geo))
            elif r.kind == 'listview':
                out_rc.append('    CONTROL "", %d, "SysListView32", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_BORDER | WS_TABSTOP, %s' % (r.cid, geo))
            elif r.kind == 'tree':
                out_rc.append('    CONTROL "", %d, "SysTreeView32", TVS_HASLINES | TVS_HASBUTTONS | WS_BORDER | WS_TABSTOP, %s' % (r.cid, geo))
        out_rc.append('END')
        out_rc.append('')
    with open(os.path.join(ROOT, 'common/tables/dlg_pages.cpp'), 'w') as f:
        f.write('// The static page table: every page of the interface DLL with its control list, in the\n'
                '// order the sheets show them. Written by tools/gen_pages.py together with the English\n'
                '// dialog templates (ui64/res/en/pages.rc); change the pages there.\n'
                '#include "dlg_types.h"\n#include "itm_ids.h"\n\n')
        f.write(columns.shared_data())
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
    total = sum(len(t) for t in TABLE_ROWS.values())
    print('%d pages, %d controls' % (len(PAGES), total))
    # The original's counts of controls by type and per page: they describe its templates and
    # are no reason to leave a control that a page needs off it. Where the table differs, it
    # says so.
    counts = {}
    for pid, types in TABLE_ROWS.items():
        for t in types:
            counts[t] = counts.get(t, 0) + 1
    bad = ['type %d: %d (want %d)' % (t, counts.get(t, 0), n) for t, n in sorted(TYPE_COUNTS.items())
           if counts.get(t, 0) != n]
    bad += ['type %d: %d (want none)' % (t, n) for t, n in counts.items() if t not in TYPE_COUNTS]
    bad += ['page %d: %d controls (want %d)' % (pid, len(TABLE_ROWS[pid]), n) for pid, n in sorted(PAGE_COUNTS.items())
            if len(TABLE_ROWS[pid]) != n]
    if bad:
        print('counts that differ from the original\'s:\n  ' + '\n  '.join(bad))
    columns.check()
    columns.write_texts()


main()
