"""The English help topics of the pages and their controls.

A topic is a title and a text. The title of a control's topic is its caption (or the label
before it, or its group's title); the text is written here for the settings of the main pages,
by the item the control edits (a setting reads the same wherever it stands) or by the control,
and is made from the kind of control for the rest. tools/gen_pages.py writes the topics into the
language DLL's string table by the help IDs of the page table (ui64/res/en/help.rc); the German
and French DLLs show the English text where their translation table has none.
"""

# The pages' own topics, by page ID.
PAGES = {
    1001: 'One-click presets keep whole sets of settings under a name. Choose a preset to print with its '
          'settings, register the current settings as a preset of your own, or manage the list.',
    1002: 'The settings most documents need: the paper, its source and type, the orientation, the number '
          'of copies, the pages per sheet, 2-sided printing and colour.',
    1003: 'How the pages are placed on the paper: pages per sheet, booklets and posters, zoom, the binding '
          'margin, watermarks and copy protection.',
    1004: 'What the printer does with the printed sheets: stapling, punching, folding, sorting and the '
          'output tray.',
    1042: 'Covers, chapter pages, slip sheets and marks: sheets of another paper that the printer puts '
          'between or around the pages.',
    1005: 'How the job is handled: printed at once, held or stored on the printer, with a user ID, toner '
          'saving and the printer commands and fonts of the job.',
    1006: 'The resolution, colour mode, dithering, colour matching and user quality sets of the print.',
    1010: 'Settings for this printer as a whole: units, tooltips, spooling, the settings files, the presets '
          'the sheets start with and the printer\'s installed options.',
    4023: 'Tools for the printer and its settings: status, setting locks, extensions, disk limit, versions '
          'and service settings.',
    1011: 'The options installed on the printer: trays, duplex unit, finisher and the paper each tray holds. '
          'Update from Printer asks the printer what it has installed.',
    1015: 'The names of the output trays and how you are told when a job is done.',
    1008: 'The user code that the printer counts your jobs under.',
    4019: 'Authentication of the users, spooling in the printer and the other advanced settings of the queue.',
    1021: 'The settings of a user quality set: its name, colour mode, colour matching, rendering intent, '
          'dithering and the colour adjustments, for all objects alike or for text, graphics and photos '
          'each.',
    1038: 'The colour balance of the user quality set: brightness, contrast, saturation and the balance of '
          'red, green and blue, for all objects alike or for text, graphics and photos each.',
    1029: 'The job settings that a new document starts with.',
    1007: 'The list of presets: rename them, change their comments, move them up or down, delete them, '
          'import presets from settings files or load the settings of a preset.',
    1009: 'Which printer font replaces each TrueType font of the document.',
    1017: 'The ten user paper sizes: their names, widths, lengths and trays. A user paper size can be '
          'chosen as the document size or the print size.',
    1019: 'The details of the job type: the user ID, the document name and the passwords that held, locked '
          'and stored jobs are kept under.',
    1022: 'A text watermark: its name, text, font, size, angle, colour, density and position.',
    1023: 'An image watermark: its name, image file, size, density and position.',
    1024: 'The binding margin of the front and back sides, the shift of the image, the header and footer '
          'font and the crop marks.',
    1030: 'The front cover: the tray it comes from, its paper type and whether it is printed.',
    1031: 'Mark sheets: the paper they are printed on and the tray it comes from.',
    1037: 'An overlay: a form kept in a file that is printed with every page.',
    1041: 'The width and length of a custom paper size, its tray and orientation.',
    1043: 'The back cover: the tray it comes from, its paper type and whether it is printed.',
    1044: 'Chapters start on a new page or a new sheet. Type the pages where chapters start, choose how they '
          'start and what divider sheet goes before them, and add them to the list.',
    4004: 'The font substitution table that new documents start with.',
    4017: 'Copy protection: a pattern printed under the page that shows when the printout is copied.',
    4024: 'How light the toner saving prints text, graphics and images.',
    4031: 'Setting locks: settings the administrator fixes for every user of this printer.',
}

# The topics of the settings, by the item the control edits.
ITEMS = {
    'dmPaperSize': 'The paper size of the document as the application sends it.',
    'ndmOutPaperSize': 'The paper the pages are printed on. Choose another size to enlarge or reduce the '
                       'pages to fit it; Same as Document Size prints them as they are.',
    'dmDefaultSource': 'The tray the paper comes from. Auto Select takes the tray that holds the paper '
                       'size and type.',
    'ndmMediaType': 'The type of the paper. The printer adjusts its fuser and speed to it.',
    'ndmOutputTrayID': 'The tray that takes the printed sheets.',
    'dmOrientation': 'Portrait prints the page upright; landscape turns it on its side.',
    'ndmRotate180': 'Turns the printed image upside down, for envelopes and pre-printed forms.',
    'dmCopies': 'How many copies of the document are printed, from 1 to 999.',
    'dmCollate': 'Prints the copies one complete set after another instead of all copies of each page '
                 'together.',
    'ndmExtOutputFaceDown': 'Whether the printed sheets come out face down or face up.',
    'ndmNUPType': 'How many pages are printed on one side of a sheet, and in which order.',
    'ndmNUPPOSTKind': 'Prints the pages as they are, several pages on a sheet, or one page enlarged over '
                      'several sheets as a poster.',
    'dmDuplex': 'Prints on both sides of the paper, bound at the long or the short edge.',
    'ndmDuplexType': 'The edge the printed sheets are bound at when both sides are printed.',
    'ndmFuncSelectDuplex': 'Prints on both sides of the paper.',
    'dmColor': 'Prints in colour or in black and white.',
    'ndmFuncSelectSkipFeed': 'Leaves out the pages that print nothing.',
    'ndmNUPLine': 'The order in which the pages follow each other on a sheet.',
    'ndmNUPLineDraw': 'Draws a frame around every page of the sheet.',
    'ndmFuncSelectBooklet': 'Prints the pages so that the folded sheets make a booklet.',
    'ndmFuncSelectPoster': 'Enlarges each page over several sheets that make a poster.',
    'ndmScaleType': 'Prints the page at its own size, fits it to the print size, or prints it at the zoom you type.',
    'dmScale': 'The zoom of the page, from 25 to 400 percent.',
    'ndmMarginOdd': 'The binding margin: the room left for the binding on the side of the sheet that is bound.',
    'ndmDspUnit': 'The unit the sizes and margins are shown in.',
    'ndmFuncSelectWaterMark': 'Prints the chosen watermark over or under the pages.',
    'ndmWmID': 'The watermark that is printed. Edit changes it, the buttons below add a text, image or '
               'overlay watermark of your own.',
    'ndmFuncSelectStaple': 'Staples the printed sets.',
    'ndmStapleType': 'Where the sets are stapled.',
    'ndmFuncSelectPunch': 'Punches holes for a binder.',
    'ndmPunchType': 'Where the holes are punched.',
    'ndmFuncSelectFold': 'Folds the printed sheets.',
    'ndmExtOutputPaperRotation': 'Turns every other set as it is stacked, so that the sets are easy to tell '
                                 'apart.',
    'ndmFuncSelectSort': 'Sorts the printed sets into the trays of the sorter.',
    'ndmExtOutputShiftPrint': 'Shifts every set a little sideways in the output tray.',
    'ndmFuncSelectCover': 'Prints the document with a front cover from another tray.',
    'ndmCoverInputTray': 'The tray the cover comes from.',
    'ndmCoverType': 'Whether the cover is printed on or left blank.',
    'ndmFuncSelectChapter': 'Starts chapters on a new page or sheet, as the chapter list gives them.',
    'ndmFuncSelectBack': 'Prints the document with a back cover from another tray.',
    'ndmFuncSelectReverseCover': 'Puts a slip sheet between the copies or the jobs.',
    'ndmMarkPaperType': 'The paper the mark sheets are printed on.',
    'ndmMPInputTray': 'The tray the mark sheets come from.',
    'ndmPrnMethod': 'Prints the job at once, or holds, locks or stores it on the printer until you print it '
                    'there.',
    'ndmUserID': 'The user ID that the printer shows with the job and that held and stored jobs are found '
                 'by.',
    'ndmTonerSave': 'Prints with less toner. Text and images are lighter.',
    'ndmExtOutputMirror': 'Prints the page mirrored, for transfer sheets.',
    'ndmImagePrint': 'What the pages mostly hold: the printer treats text, photos or graphics accordingly.',
    'dmPrintQuality': 'The resolution of the print in dots per inch.',
    'ndmDitherType': 'How the printer makes the shades of grey and colour from dots.',
    'ndmColorMatching': 'How the colours of the document are matched to the printer\'s colours.',
    'ndmICMIntent': 'What colour matching keeps first: the look of photos, saturated colours or exact '
                    'colours.',
    'ndmPrintMacro': 'The print mode that suits the document: the printer sets its quality for it.',
    'ndmUseUserMacro': 'Prints with the user quality set chosen below instead of the print mode.',
    'ndmUserPrintMacro': 'The user quality sets. Choose one to print with its settings.',
    'ndmBrightness': 'Makes the print lighter or darker.',
    'ndmContrast': 'Makes the difference between light and dark stronger or weaker.',
    'ndmSaturation': 'Makes the colours more or less vivid.',
    'ndmColorBalanceR': 'Adds red to the print, or cyan.',
    'ndmColorBalanceG': 'Adds green to the print, or magenta.',
    'ndmColorBalanceB': 'Adds blue to the print, or yellow.',
    'ndmAdjustMode': 'Adjusts the colours of all objects alike, or of text, graphics and photos each.',
    'ndmAdjustObject': 'The objects whose colours the adjustments on this page change.',
    'dmTTOption': 'Prints TrueType fonts as graphics instead of replacing them with printer fonts.',
    'ndmCosmeticLine': 'Prints thin lines at least one dot wide so that they do not vanish.',
    'ndmCharBlack': 'Prints black text with black toner only.',
    'ndmShowTooltip': 'Shows a short note when the pointer rests on a picture or button of the pages.',
    'ndmExtOutputEMFSpool': 'Spools the job in the printer language instead of as a metafile.',
    'ndmExtOutputAplSort': 'Lets the application sort the copies instead of the printer.',
    'ndmFuncSelectPanelPriority': 'The settings made on the printer\'s panel take the place of the '
                                  'driver\'s.',
    'ndmDryTimer': 'How long the printer waits for the ink to dry between pages.',
    'ndmPresetNo': 'The preset the sheets start with.',
    'ndmDocumentName': 'The name the job has on the printer.',
    'ndmExtPrintArea': 'How much of the paper the driver may print on.',
    'ndmDspLanguageID': 'The language the driver\'s pages are shown in.',
    'wdmPresetName': 'The name of the preset.',
    'wdmPresetComment': 'A comment on the preset, shown when the pointer rests on it in the list.',
    'ndmUIModeChange': 'Shows only the settings that the presets keep.',
    'ndmUserCode': 'The user code that the printer counts the jobs under.',
    'ndmUserCodeUse': 'Sends the user code with every job.',
    'ndmPrnFuncAuthenticationMode': 'The printer signs in the user of every job before it prints it.',
    'ndmPrnFuncAuthenticationSecureMode': 'Sends the user name and password encrypted.',
    'wdmAuthenticationNetworkKey': 'The key that encrypts the user name and password on the network.',
    'wdmChapterPage': 'The pages where chapters start: page numbers and ranges, separated by commas, for '
                      'example 1-3,5.',
    'wdmChapterKind': 'How the chapters of the list start: on a new page or on a new sheet.',
    'wdmChapterTray': 'The tray the divider sheets before the chapters come from.',
    'wdmChapterPrint': 'Whether a divider sheet goes before the chapters, blank or printed.',
    'ndmChapterMediaType': 'The paper type of the divider sheets; covers and mark sheets take the same.',
    'ndmOutputSize': 'The paper size the pages are printed on, enlarged or reduced to fit it.',
    'ndmFunc2SelectPreviewFlag': 'Shows the preview of the page on the pages of the sheet.',
    'ndmFunc2SelectUICtrlCopyGuard': 'Shows the copy protection settings on the Layout page.',
    'ndmFunc2Select3': 'Shows the pictures of the trays beside their settings.',
    'ndmFunc2Select4': 'Shows an information icon beside a setting that cannot be changed now; click it to '
                       'learn why.',
    'ndmFunc2SelectJobComplete': 'Tells you when the printer has finished the job.',
    'ndmInOptionSupportDuplex': 'The duplex unit that prints on both sides is installed.',
    'ndmInOptionSupport1': 'The paper feed unit is installed.',
    'ndmInOptionSupport2Step': 'The paper tray installed as tray 3.',
    'ndmInOptionSupport3Step': 'The paper tray installed as tray 4.',
    'ndmInOptionSupportLCT1': 'The large capacity tray is installed.',
    'ndmInOptionSupportLCT2': 'The side tray is installed.',
    'ndmInOptionSupportBank': 'The paper bank is installed.',
    'ndmInOptionSupportManual': 'The bypass tray is installed.',
    'ndmExtOutputAutoTrayChange': 'When the output tray is full, the printer goes on into another tray.',
    'ndmExtOutputIndexRotation': 'Turns the index sheets as they are printed.',
    'TrayPaperShown': 'The paper size that the tray chosen in the list holds.',
    'TrayMediaShown': 'The paper type that the tray chosen in the list holds.',
    'TrayFeed': 'How the paper lies in the tray chosen in the list: fed with its long or its short edge first.',
    'TrayLockShown': 'The tray chosen in the list is used only when a job asks for it by name.',
    'ndmQualityFuncDitherED': 'How smooth the shades are: fast, standard or fine.',
    'ndmAutoCorrectPhoto': 'Corrects the brightness and colours of photos.',
    'ndmBookLayout': 'How the pages of a booklet are laid out and where it is bound.',
    'ndmChapterDefTray1': 'The tray that the divider sheets of the chapters come from.',
    'ndmFuncSelectClassify': 'Prints each chapter as a set of its own.',
    'ndmFunc2SelectTintBlockUI': 'Shows the page of the tint block extension.',
    'ndmFunc2SelectUICtrlWaterMark': 'Hides the watermark settings of the Layout page.',
}

# Topics of single controls that edit no item, or whose text is their own: (page, control ID)
# or (page, control name) -> text.
CONTROLS = {
    (1001, 2001): 'The presets. Choose one to print with its settings; rest the pointer on one to see its '
                  'comment.',
    (1001, 2002): 'Loads the settings of the selected preset.',
    (1001, 2003): 'Keeps the current settings as a new preset.',
    (1001, 2004): 'Opens the list of presets, where they are renamed, moved and deleted.',
    (1001, 2012): 'Puts the settings back to the driver\'s defaults.',
    (1001, 2026): 'Shows the version of the driver and asks the printer for its own.',
    (1002, 2021): 'Opens the user paper sizes, where you give sizes of your own a name, width and length.',
    (1003, 2048): 'Opens the binding margin, with the margins of both sides and the header and footer font.',
    (1003, 2059): 'Opens the copy protection pattern.',
    (1003, 2090): 'Opens the selected watermark to change it.',
    (1003, 2406): 'Deletes the selected watermark.',
    (1003, 2091): 'Adds a text watermark.',
    (1003, 2092): 'Adds an image watermark.',
    (1003, 2407): 'Adds an overlay: a form kept in a file.',
    (1003, 2093): 'Puts the settings of this page back to their defaults.',
    (1004, 2107): 'Puts the finishing settings back to their defaults.',
    (1042, 2813): 'The chapters of the document: where each starts, how, and with which divider sheet. '
                  'Change them with Chapters.',
    (1044, 2800): 'The chapters of the document. Choose one to delete it.',
    (1044, 2792): 'Adds chapters at the pages typed above, with the start and divider sheet chosen.',
    (1044, 2802): 'Deletes the selected chapter.',
    (1044, 2803): 'Deletes every chapter of the list.',
    (1011, 2189): 'Asks the printer which options it has installed.',
    (1011, 2166): 'The trays of the printer with the paper each holds. Choose a tray to change its paper.',
    (1011, 2164): 'Further options of the printer. Click an option to switch it on or off.',
    (1010, 2877): 'Prints documents made for Letter paper on A4 paper, enlarged or reduced to fit it.',
    (1010, 2153): 'Opens the job settings that new documents start with.',
    (1010, 2154): 'Opens the font substitution table that new documents start with.',
    (1010, 3236): 'Opens the colour matching entries of this printer.',
    (1010, 2155): 'Loads the settings from a settings file.',
    (1010, 2156): 'Saves the current settings into a settings file.',
    (1010, 2157): 'Opens the settings files: export, import or delete them.',
    (1010, 2166): 'Opens the folder where the driver keeps its intermediate files.',
    (1010, 2167): 'Opens the list of presets, where they are renamed, moved and deleted.',
    (1010, 2112): 'Shows the version of the driver and asks the printer for its own.',
    (1010, 'NPD_IDC_INIT_BUTTON_PRINTER_STATUS'): 'Shows the status of the printer.',
    (1010, 2570): 'Opens the user code that the printer counts your jobs under.',
    (1010, 2160): 'Asks the printer for its installed options and opens them.',
    (1006, 2136): 'Keeps the current quality settings as a user quality set.',
    (1006, 2131): 'Opens the quality settings of the user quality set.',
    (1006, 2132): 'Opens the colour balance of the user quality set.',
    (1006, 'NPD_IDC_PRINTQUALITY_BUTTON_COLOUR_PROFILE'): 'Opens the colour profiles that colour matching uses.',
    (1006, 2470): 'Opens how light the toner saving prints text, graphics and images.',
    (1003, 2056): 'Widens the binding margin by one step.',
    (1003, 2057): 'Narrows the binding margin by one step.',
    (1004, 2099): 'Opens the fold settings.',
    (1004, 2101): 'Opens the sort settings.',
    (1005, 2105): 'Opens the details of the job type: the user ID, the document name and the passwords.',
    (1005, 2107): 'Opens the printer commands sent at the start and the end of the job.',
    (1005, 2108): 'Opens which printer font replaces each TrueType font of the document.',
    (1008, 2191): 'Opens the dialog where the user code is changed.',
    (1042, 2703): 'Opens the back cover settings.',
    (1042, 2705): 'Opens the chapters: the pages where they start, how they start and their divider sheets.',
    (1042, 2707): 'Opens the slip sheet settings.',
    (1042, 2710): 'Opens the mark sheet settings.',
    (4023, 2170): 'Shows the status of the printer.',
    (4023, 2171): 'Shows the settings that the administrator has locked.',
    (4023, 2172): 'Shows the extensions of the driver.',
    (4023, 2176): 'Opens the limit of the disk space that stored jobs may take on the printer.',
    (4023, 2177): 'Shows the versions of the driver and of the printer, as the printer reports them now.',
    (4023, 2221): 'Opens the settings files: export, import or delete them.',
    (4023, 2222): 'Opens the service settings of the driver.',
    (4019, 2987): 'Type the network key a second time to confirm it.',
    (4019, 2989): 'Spools the jobs in the printer, so that a job can be printed again after a paper jam.',
    (4019, 2990): 'Shows the page of the tint block extension.',
    (4019, 2991): 'Hides the watermark settings of the Layout page.',
    (4019, 2992): 'Prints the pages in the order of the document, also when they are printed face up.',
    (4019, 2993): 'Prints all text as graphics.',
}

# Captions of buttons that mean the same on every page.
BUTTONS = {
    'Restore Defaults': 'Puts the settings of this page back to their defaults.',
    'Page Defaults': 'Puts the settings of this page back to their defaults.',
    'Register Current Settings...': 'Keeps the current settings as a preset of your own, under a name you '
                                    'give it.',
    'Browse...': 'Opens a file dialog to choose the file.',
    'Delete': 'Deletes the entry selected in the list.',
    'Add': 'Adds what is typed above to the list.',
    'Load': 'Loads the settings of the entry selected in the list.',
    'Save': 'Keeps the entry as it is now shown.',
    'OK': 'Keeps the settings of this page and closes it.',
    'Cancel': 'Closes this page; its settings go back to what they were when it opened.',
}


def page_topic(pid, caption):
    return PAGES.get(pid, 'The settings of %s.' % caption.lower())


def _title(row):
    if row.kind in ('check', 'radio', 'button') and row.text:
        return row.text.replace('&', '').rstrip('.').rstrip(':')
    if row.kind in ('combo', 'edit', 'num', 'scroll') and row.subject and not row.subject.endswith(' spin'):
        return row.subject.replace(' value', '')
    if row.kind == 'spin' and row.subject:
        return row.subject[:-5]
    return row.group or row.subject


def _made(row, title):
    """A text from the kind of control, for the settings without a text of their own."""
    if row.kind == 'button':
        if row.text in BUTTONS:
            return BUTTONS[row.text]
        if row.text.endswith('...'):
            return 'Opens the dialog of the %s settings.' % row.text[:-3].lower()
        return 'Carries out "%s".' % row.text
    if row.kind == 'check':
        return 'On while the box is checked, off while it is clear.'
    if row.kind == 'radio':
        return 'One of the choices of %s. The chosen button shows the setting in force.' % (
            row.group.lower() if row.group else 'this group')
    if row.kind == 'combo':
        return 'The setting in force is shown in the box; open the list to choose another.'
    if row.kind == 'edit':
        return 'Type the text. It is taken when you leave the box.'
    if row.kind in ('num', 'spin'):
        return 'Type a number, or step it with the arrows. A number outside its range is refused.'
    if row.kind == 'scroll':
        return 'Move the bar, or click its arrows, to set the value.'
    return 'Choose an entry of the list.'


def control_topic(pid, page_caption, row, ctype):
    title = _title(row) or page_caption
    text = CONTROLS.get((pid, row.cid)) or CONTROLS.get((pid, getattr(row, 'kname', None)))
    # A spin slider steps its edit: the edit's setting.
    item = row.partner.item if getattr(row, 'partner', None) else row.item
    if not text and item and item.startswith('wdmPrintPostTray'):
        text = 'The name the printer shows for this output tray.'
    if not text and item:
        text = ITEMS.get(item)
    if not text:
        text = _made(row, title)
    return title, text
