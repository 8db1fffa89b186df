"""The columns of the page table beside a control's ID, type and keyword: its help topic, hover
tooltip, explanation, built-in function and type data, and the pages' help IDs.

tools/gen_pages.py reads these tables when it writes the page table; it also writes the texts
of the tooltips and explanations (ui64/res/en/tips.rc) and of the help topics
(ui64/res/en/help.rc, from tools/help_topics.py) into the language DLL. The help file named by
the queue's driver is the language DLL's name with "hlp" for its extension, so the help-string
DLL is the language DLL itself: every help ID is a string ID there.

Controls are named by (page ID, control ID), or by (page ID, control name) where the control's
ID is given out by the generator.
"""

# How many controls of the table carry each column (the counts of the original's table).
HELP_COUNT = 853
TOOLTIP_COUNT = 48
EXPLANATION_COUNT = 12
BUILTIN_COUNTS = {1: 20, 100: 12, (104, 109): 18, 205: 2, 250: 3, 300: 1, 301: 1, 302: 1}
# One more than the original's: the second service-switch check list carries its rows' items.
TYPE_DATA_COUNT = 33

# Help IDs of the pages that are dialogs of their own (the sheet pages' are given with the
# pages): the dialogs a user opens to set something up.
DIALOG_HELP = {
    1007: 27001,  # PresetMaintenanceDialog
    1009: 27101,  # FontSubstitutionDialog
    1017: 27201,  # FreeSizeDialog
    1019: 27301,  # PrintTypeDialog
    1022: 27401,  # StampTextDialog
    1023: 27501,  # StampImageDialog
    1024: 27601,  # MarginDialog
    1030: 27701,  # CoverDialog
    1031: 27801,  # MarkDialog
    1037: 27901,  # OverlayDialog
    1041: 28001,  # FreeSizeInputDialog
    1043: 28101,  # BackCoverDialog
    1044: 28201,  # ChapterDialog
    4004: 28301,  # UserFontSubstitutionDialog
    4017: 28401,  # AntiCopyDialog
    4024: 28501,  # DensityDialog
    4031: 28601,  # LimitationDialog
}
# The other dialogs' controls take their topics from blocks of 100 from here, one block a page
# in table order; a page's own topic is the first ID of its block, its controls' the next ones.
OTHER_DIALOG_HELP_BASE = 30001
# The dialogs' own OK, Cancel and Help buttons share three topics.
DIALOG_BUTTON_HELP = {1: 26901, 2: 26902, 9: 26903}
DIALOG_BUTTON_TOPICS = {
    26901: ('OK', 'Keeps the settings of this dialog and closes it.'),
    26902: ('Cancel', 'Closes this dialog; its settings go back to what they were when it opened.'),
    26903: ('Help', 'Shows the help of this dialog. Press F1 on a setting for the help of that setting.'),
}
# Control types that a user sets or presses: these have help topics. Labels, group boxes and
# pictures do not.
HELP_TYPES = {21, 22, 23, 41, 42, 43, 47, 48, 49, 50, 61, 63, 81, 82, 84, 105}

# Hover tooltips: (page, control) -> (string ID, English text). Mostly the pictures, which show
# a setting without a caption of their own, and the buttons whose caption is short.
TOOLTIPS = {
    (1001, 2013): (16101, 'The paper size of the selected preset'),
    (1001, 2014): (16102, 'The orientation of the selected preset'),
    (1001, 2015): (16103, 'How the selected preset prints on both sides'),
    (1001, 2016): (16104, 'How many pages the selected preset prints on a sheet'),
    (1001, 2022): (16105, 'Colour or black and white'),
    (1001, 2060): (16106, 'The paper type of the selected preset'),
    (1001, 2061): (16107, 'The paper source of the selected preset'),
    (1001, 2062): (16108, 'The output tray of the selected preset'),
    (1002, 2027): (16109, 'The paper size of the document'),
    (1002, 2028): (16110, 'The tray the paper comes from'),
    (1002, 2029): (16111, 'The paper type'),
    (1002, 2063): (16112, 'The tray that takes the printed sheets'),
    (1002, 2064): (16113, 'The paper size the pages are printed on'),
    (1002, 2025): (16114, 'Click to turn the page to the next orientation'),
    (1002, 2034): (16115, 'How the copies come out of the printer'),
    (1002, 2040): (16116, 'The pages printed on one sheet'),
    (1002, 2045): (16117, 'How the sheets are printed on both sides'),
    (1002, 2055): (16118, 'Colour or black and white'),
    (1002, 2039): (16119, 'The page as it will be printed'),
    (1002, 2038): (16120, 'Keeps the current settings as a preset of their own'),
    (1002, 2037): (16121, 'Goes back to the settings of the selected preset'),
    (1003, 2056): (16122, 'Widens the binding margin'),
    (1003, 2057): (16123, 'Narrows the binding margin'),
    (1003, 2039): (16124, 'The page as it will be printed, with its watermark'),
    (1003, 2080): (16125, 'Keeps the current settings as a preset of their own'),
    (1003, 2079): (16126, 'Goes back to the settings of the selected preset'),
    (1004, 2068): (16127, 'Where the sheets are stapled'),
    (1004, 2069): (16128, 'Where the holes are punched'),
    (1004, 2070): (16129, 'How the sheets are folded'),
    (1004, 2039): (16130, 'The page as it will be printed'),
    (1004, 2097): (16131, 'Keeps the current settings as a preset of their own'),
    (1004, 2096): (16132, 'Goes back to the settings of the selected preset'),
    (1042, 2715): (16133, 'Keeps the current settings as a preset of their own'),
    (1042, 2714): (16134, 'Goes back to the settings of the selected preset'),
    (1005, 2039): (16135, 'The page as it will be printed'),
    (1005, 2115): (16136, 'Keeps the current settings as a preset of their own'),
    (1005, 2114): (16137, 'Goes back to the settings of the selected preset'),
    (1006, 2129): (16138, 'Colour or black and white'),
    (1010, 2169): (16139, 'Whether the printer prints in colour'),
    (1010, 2174): (16140, 'How the printer feeds its paper'),
    (1010, 2200): (16141, 'The printer model'),
    (1010, 2201): (16142, 'The printer model'),
    (1010, 2202): (16143, 'The printer model'),
    (1010, 2203): (16144, 'The printer model'),
    (4023, 2178): (16145, 'The printer of this queue'),
    (1011, 2179): (16146, 'The printer with the options installed'),
    (4016, 2923): (16147, 'Keeps the current settings as a preset of their own'),
    (4016, 2922): (16148, 'Goes back to the settings of the selected preset'),
}

# Explanations of the controls that the feature modules grey: what the information icon beside
# such a control tells. (page, control) -> (string ID, English text).
EXPLANATIONS = {
    (1003, 2406): (16201, 'The first five watermarks come with the driver and cannot be deleted. '
                          'Choose a watermark of your own to delete it.'),
    (1003, 2091): (16202, 'The list holds 32 watermarks, as many as it can. Delete a watermark to add another.'),
    (1003, 2092): (16203, 'The list holds 32 watermarks, as many as it can. Delete a watermark to add another.'),
    (1003, 2407): (16204, 'The list holds 32 watermarks, as many as it can. Delete a watermark to add another.'),
    (1007, 2140): (16205, 'The first preset comes with the driver and cannot be deleted. '
                          'Choose a preset of your own to delete it.'),
    (1007, 2142): (16206, 'The list holds 16 presets, as many as it can. Delete a preset to import another.'),
    (1007, 2143): (16207, 'The first preset keeps its place at the top. Choose a preset below the second to move it up.'),
    (1007, 2144): (16208, 'The first preset keeps its place, and the last cannot move further down. '
                          'Choose another preset to move it down.'),
    (1007, 2705): (16209, 'Choose a preset in the list to load it.'),
    (1009, 2384): (16210, 'The printer fonts of the table are chosen in the printer\'s defaults '
                          '(Printing Defaults of the printer\'s properties).'),
    (4004, 2384): (16211, 'The printer fonts of the table are chosen in the printer\'s defaults '
                          '(Printing Defaults of the printer\'s properties).'),
    (1044, 2802): (16212, 'Choose a chapter in the list to delete it.'),
}

# Built-in functions run when a control's new value is accepted (buttons: when pressed).
BUILTINS = {
    # The paper and the page: source and output geometry and the fit-to-page scale again.
    (1001, 2017): 1, (1001, 2006): 1, (1001, 2023): 1,
    (1002, 2017): 1, (1002, 2053): 1, (1002, 2001): 1, (1002, 2002): 1, (1002, 2032): 1,
    (1003, 2041): 1, (1003, 2083): 1, (1003, 2044): 1, (1003, 'NPD_IDC_EDIT_CHECK_POSTER'): 1,
    (1003, 2155): 1, (1003, 2157): 1,
    (4013, 3146): 1, (4013, 3147): 1,
    (1041, 2689): 1, (1041, 2682): 1, (1041, 2701): 1, (1041, 2702): 1,
    # An adjustment of the quality set: the named quality mode no longer applies.
    (1021, 2260): 100, (1021, 2256): 100, (1021, 2574): 100, (1021, 2258): 100, (1021, 2820): 100,
    (1021, 'NPD_IDC_USER_PQC_EDIT_BRIGHTNESS'): 100,
    (1038, 2264): 100, (1038, 2267): 100, (1038, 2270): 100, (1038, 2273): 100, (1038, 2275): 100,
    (1038, 2277): 100,
    # The adjust mode and the adjusted object: the colour controls edit that object's items.
    (1021, 2382): 108, (1021, 2383): 109, (1021, 2384): 108, (1021, 2385): 104, (1021, 2386): 105,
    (1021, 2387): 106,
    (1038, 2382): 108, (1038, 2383): 109, (1038, 2384): 108, (1038, 2385): 104, (1038, 2386): 105,
    (1038, 2387): 106,
    (4010, 2382): 108, (4010, 2383): 109, (4010, 2384): 108, (4010, 2385): 104, (4010, 2386): 105,
    (4010, 2387): 106,
    # The user paper slot being edited takes its tray and the saved size.
    (1017, 2217): 205, (1017, 'NPD_IDC_FREESIZE_BUTTON_SAVE'): 205,
    # The versions and the user code, asked of the printer again.
    (1001, 2026): 250, (4023, 2177): 250, (1020, 'NPD_IDC_STATUS_BUTTON_UPDATE'): 250,
    # The chapter page list: add, delete the selected row, delete all.
    (1044, 2792): 300, (1044, 2802): 301, (1044, 2803): 302,
}

# Type data of kind 3 (scroll bars: line step, page step, track picture; the steps count only
# with a picture). Bars without a picture step by 1 and 10 as every scroll bar does.
ARROWS = {
    (1038, 2264): (0, 0, 0), (1038, 2267): (0, 0, 0), (1038, 2270): (0, 0, 0),
    (1038, 2273): (1, 10, 6162), (1038, 2275): (1, 10, 6163), (1038, 2277): (0, 0, 0),
    (1021, 'NPD_IDC_USER_PQC_SCROLL_CYAN'): (0, 0, 0), (1021, 'NPD_IDC_USER_PQC_SCROLL_MAGENTA'): (0, 0, 0),
    (1021, 'NPD_IDC_USER_PQC_SCROLL_YELLOW'): (0, 0, 0),
    (1022, 2582): (0, 0, 0),
    (4024, 3032): (0, 0, 0), (4024, 3035): (0, 0, 0), (4024, 3038): (0, 0, 0),
    (4017, 'NPD_IDC_ILLEGALCOPY_PROTECT_SCROLL_DENSITY'): (0, 0, 0),
}

# Type data of kind 4 on combos: the options whose hidden rule holds are refused, with picture
# 7005 beside them (the five combos of the current settings on the preset page); on edits: the
# text is written by the page's module, not from the item.
REFUSALS = {(1001, 2017), (1001, 2007), (1001, 2005), (1001, 2006), (1001, 2008)}
MODULE_TEXTS = {(4027, 3086), (1020, 2248), (4032, 3164)}

# Type data of kind 8: the settings previews, with the watermark items they draw over the page
# (by keyword; the third word is the font name item itself, the attribute wiring makes the
# others items).
PREVIEWS = {(1002, 2039), (1003, 2039), (1004, 2039), (1005, 2039), (1022, 2039), (1023, 2039)}
PREVIEW_KEYWORDS = ['NPD_wdmWmChar', None, 'NPD_wdmWmFontStyle', 'NPD_wdmWmEffect', 'NPD_wdmWmColor',
                    'NPD_wdmWmDensity', 'NPD_wdmWmAngle', 'NPD_wdmWmFontPoint', 'NPD_wdmWmImage',
                    'NPD_wdmWmFontScale', 'NPD_wdmWmPosi', 'NPD_wdmWmPosiTile', 'NPD_wdmWmOpaque',
                    'NPD_wdmWmPage']
PREVIEW_FONT_NAME_ITEM = 945


def assign_help(pages):
    """Help IDs of the pages and of their controls.

    pages: [(page ID, page flags, page help ID, [control, ...])] in table order, each control a
    dict with 'type', 'id', 'dialog' (a dialog's own OK, Cancel or Help button). Answers
    ({page ID: help ID}, {(page ID, index): help ID}).

    Every control a user sets or presses has its topic; the dialogs' OK, Cancel and Help buttons
    share three, as far as the count reaches, in table order."""
    page_help, bases, nxt = {}, {}, OTHER_DIALOG_HELP_BASE
    for pid, flags, help_id, controls in pages:
        help_id = help_id or DIALOG_HELP.get(pid, 0)
        page_help[pid] = help_id
        if flags & 0xff00 or pid == 4006:
            continue  # the file dialogs' items have the common dialog's own help
        if help_id:
            bases[pid] = help_id
        else:
            bases[pid] = nxt
            nxt += 100
    own, buttons = [], []
    for pid, flags, help_id, controls in pages:
        if pid not in bases:
            continue
        for i, c in enumerate(controls):
            if c['type'] not in HELP_TYPES:
                continue
            (buttons if c['dialog'] else own).append((pid, i))
    if len(own) > HELP_COUNT:
        raise SystemExit('%d controls want a help topic, the table has %d' % (len(own), HELP_COUNT))
    helped = {}
    numbers = {}
    for pid, i in own:
        numbers[pid] = numbers.get(pid, 0) + 1
        if numbers[pid] > 99:
            raise SystemExit('page %d has more controls than its help block' % pid)
        helped[(pid, i)] = bases[pid] + numbers[pid]
    for pid, i in buttons[:HELP_COUNT - len(own)]:
        cid = dict((p, c) for p, _, _, c in pages)[pid][i]['id']
        helped[(pid, i)] = DIALOG_BUTTON_HELP[cid]
    return page_help, helped, bases
