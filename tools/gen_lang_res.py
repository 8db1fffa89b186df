#!/usr/bin/env python3
"""Writes the resource sources of one translated language DLL from the English ones.

English is the source of every text: the English .rc files of ui64/res/en (page templates, option
texts, messages, menus, the version block) are read as they stand and each user-visible string is
looked up in the language's translation table (ui64/res/<code>/texts.txt). A string the table
does not know stays English, so a page added or changed in English is in every language DLL at
the next build. The build runs this script; by hand:

    python3 tools/gen_lang_res.py ui64/res/gm/texts.txt OUTDIR          # writes OUTDIR/*.rc
    python3 tools/gen_lang_res.py ui64/res/gm/texts.txt --report         # lists what is English

The translation table, one entry a line (UTF-8, '#' starts a comment line):
    English => translation                  the whole string
    re:PATTERN => replacement               a whole string matched by the pattern; in the
                                            replacement {N} is group N translated, \\N group N as is
    @language => LANG_x, SUBLANG_y          the LANGUAGE statement of the DLL
    @langid => 0407                         the Windows language ID (version block)
    @file => NQ48UIGM.dll                   the DLL's file name
A translation must keep the source's format conversions (%s, %d, ...) in their order; the script
refuses the table otherwise, so a message can never read an argument it was not given.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, 'ui64', 'res', 'en')
# The files of the English DLL whose strings are translated; lang.rc includes the others. The
# pictures (bitmaps.rc) carry no text and are taken from the English folder by the include path.
FILES = ['lang.rc', 'pages.rc', 'alerts.rc', 'options.rc', 'files.rc', 'presetstep.rc', 'tips.rc', 'help.rc']

STRING = re.compile(r'"((?:[^"]|"")*)"')
FORMAT = re.compile(r'%[-+ #0]*\d*(?:\.\d+)?(?:l|ll|h|I64)?[a-zA-Z%]')


class Table:
    def __init__(self, path):
        self.path = path
        self.exact, self.rules, self.meta = {}, [], {}
        self.used = set()
        errors = []
        with open(path, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                line = line.rstrip('\r\n')
                if not line.strip() or line.lstrip().startswith('#'):
                    continue
                if ' => ' not in line:
                    errors.append('%d: no " => " between the English text and its translation' % number)
                    continue
                source, target = line.split(' => ', 1)
                if source.startswith('@'):
                    self.meta[source[1:]] = target
                elif source.startswith('re:'):
                    self.rules.append((re.compile(source[3:] + '$'), target, number))
                else:
                    if source in self.exact:
                        errors.append('%d: "%s" translated twice' % (number, source))
                    if FORMAT.findall(source) != FORMAT.findall(target):
                        errors.append('%d: "%s" does not keep the conversions of "%s"' % (number, target, source))
                    self.exact[source] = target
        for key in ('language', 'langid', 'file'):
            if key not in self.meta:
                errors.append('no @%s line' % key)
        if errors:
            sys.exit('%s:\n  %s' % (path, '\n  '.join(errors)))

    def translate(self, text):
        """The translation of a whole string, or None."""
        if text in self.exact:
            self.used.add(text)
            return self.exact[text]
        for pattern, target, _ in self.rules:
            m = pattern.match(text)
            if not m:
                continue
            self.used.add(pattern.pattern)

            def sub(match):
                group = m.group(int(match.group(2)))
                if match.group(1) == '{':
                    # A group is translated itself; one that is not keeps its English text.
                    t = self.translate(group)
                    return t if t is not None else group
                return group
            out = re.sub(r'(\{|\\)(\d+)\}?', sub, target)
            if FORMAT.findall(text) != FORMAT.findall(out):
                sys.exit('%s: rule "%s" changes the conversions of "%s"' % (self.path, pattern.pattern, text))
            return out
        return None


def quote(text):
    return text.replace('"', '""')


def translate_line(line, table, misses):
    """The line with its user-visible strings translated."""
    stripped = line.lstrip()
    if stripped.startswith('#') or stripped.startswith('FONT') or stripped.startswith('BLOCK') or stripped.startswith('//'):
        return line
    first_only = stripped.startswith('CONTROL') or stripped.startswith('VALUE')
    matches = list(STRING.finditer(line))
    if stripped.startswith('VALUE'):
        # VALUE "key", "text": only the text, and only the description is a text of the user.
        if len(matches) < 2 or matches[0].group(1) != 'FileDescription':
            return line
        matches = matches[1:2]
    elif first_only:
        matches = matches[:1]
    out, last = [], 0
    for m in matches:
        text = m.group(1).replace('""', '"')
        target = table.translate(text) if text.strip() else None
        if target is None:
            if text.strip() and re.search(r'[A-Za-z]{2}', text):
                misses.append(text)
            continue
        out.append(line[last:m.start()])
        out.append('"%s"' % quote(target))
        last = m.end()
    out.append(line[last:])
    return ''.join(out)


def convert(name, table, misses):
    with open(os.path.join(SOURCE, name), encoding='utf-8') as f:
        lines = f.read().split('\n')
    langid = int(table.meta['langid'], 16)
    out = []
    if name == 'lang.rc':
        # The files are UTF-8; the pragma holds for the files this one includes.
        out.append('#pragma code_page(65001)')
    out.append('// Written by tools/gen_lang_res.py from ui64/res/en/%s and %s: do not edit.'
               % (name, os.path.relpath(table.path, ROOT)))
    for line in lines:
        if line.lstrip().startswith('//'):
            continue  # the English file's own comments
        if re.match(r'\s*LANGUAGE\s+LANG_', line):
            line = 'LANGUAGE %s' % table.meta['language']
        elif '"040904B0"' in line:
            line = line.replace('040904B0', '%04X04B0' % langid)
        elif re.search(r'VALUE\s+"Translation"', line):
            line = re.sub(r'0x409\b', '0x%X' % langid, line)
        elif 'NQ48UIUS.dll' in line:
            line = line.replace('NQ48UIUS.dll', table.meta['file'])
        else:
            line = translate_line(line, table, misses)
        out.append(line)
    return '\n'.join(out)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    if not args:
        sys.exit(__doc__)
    table = Table(args[0])
    misses = []
    texts = {name: convert(name, table, misses) for name in FILES}
    if '--report' in sys.argv:
        for text in sorted(set(misses)):
            print(text)
        unused = sorted(set(table.exact) - table.used) + sorted(
            p.pattern for p, _, _ in table.rules if p.pattern not in table.used)
        for text in unused:
            print('unused: %s' % text)
        print('%d strings stay English, %d entries unused' % (len(set(misses)), len(unused)), file=sys.stderr)
        return
    if len(args) < 2:
        sys.exit('no output folder')
    os.makedirs(args[1], exist_ok=True)
    for name, text in texts.items():
        with open(os.path.join(args[1], name), 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)


if __name__ == '__main__':
    main()
