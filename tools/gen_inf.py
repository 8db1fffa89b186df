#!/usr/bin/env python3
"""Writes the INF of the driver package: a v3 printer driver for every model of the model list.

    gen_inf.py OUTPUT.inf VERSION FILE...

The models are the display names of the model list (common/core/sys_model.cpp), grouped by
their maker's word; FILE... are the package's files (the INF names each once and no other). The
graphics DLL is the driver file, the interface DLL the configuration file, the model description
file the data file; the rest travel as dependent files.
"""
import os
import re
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DRIVER_FILE, CONFIG_FILE, DATA_FILE = 'novxgr.dll', 'novxui.dll', 'NQ48C170.dat'
PRINTER_CLASS_GUID = '{4D36E979-E325-11CE-BFC1-08002BE10318}'


def models():
    with open(os.path.join(ROOT, 'common/core/sys_model.cpp')) as f:
        text = f.read()
    rows = text[text.index('kModelRows[]'):]
    rows = rows[:rows.index('};')]
    names = re.findall(r'\{L"([^"]+)"', rows)
    if not names:
        sys.exit('gen_inf.py: no model rows in sys_model.cpp')
    return names


def hardware_id(name):
    return re.sub(r'[^A-Za-z0-9]+', '_', name).strip('_').upper()


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    out, version, files = sys.argv[1], sys.argv[2], [os.path.basename(f) for f in sys.argv[3:]]
    for needed in (DRIVER_FILE, CONFIG_FILE, DATA_FILE):
        if needed not in files:
            sys.exit('gen_inf.py: the package lacks ' + needed)
    makers = {}
    for name in models():
        makers.setdefault(name.split()[0], []).append(name)
    # The build's date, unless the build asks for a fixed one.
    stamp = time.gmtime(int(os.environ.get('SOURCE_DATE_EPOCH', time.time())))
    lines = [
        '; Printer driver package of the NOVX MF series (written by tools/gen_inf.py).',
        '',
        '[Version]',
        'Signature="$Windows NT$"',
        'Class=Printer',
        'ClassGUID=' + PRINTER_CLASS_GUID,
        'Provider=%Provider%',
        'DriverVer=%02d/%02d/%04d,%s' % (stamp.tm_mon, stamp.tm_mday, stamp.tm_year, version),
        '',
        '[Manufacturer]',
    ]
    for i, maker in enumerate(makers):
        lines.append('%%Maker%d%%=Models%d,NTamd64' % (i, i))
    for i, (maker, names) in enumerate(makers.items()):
        lines += ['', '[Models%d.NTamd64]' % i]
        for name in names:
            lines.append('"%s"=NOVX_DRIVER,%s' % (name, hardware_id(name)))
    lines += [
        '',
        '[NOVX_DRIVER]',
        'CopyFiles=NOVX_FILES',
        'DriverFile=' + DRIVER_FILE,
        'ConfigFile=' + CONFIG_FILE,
        'DataFile=' + DATA_FILE,
        '',
        '[NOVX_FILES]',
    ] + files + [
        '',
        '[DestinationDirs]',
        'DefaultDestDir=66000',
        '',
        '[SourceDisksNames.amd64]',
        '1=%Disk%,,,',
        '',
        '[SourceDisksFiles.amd64]',
    ] + ['%s=1' % f for f in files] + [
        '',
        '[Strings]',
        'Provider="NOVX"',
        'Disk="NOVX MF series printer driver"',
    ] + ['Maker%d="%s"' % (i, maker) for i, maker in enumerate(makers)]
    text = '\r\n'.join(lines) + '\r\n'
    old = None
    if os.path.exists(out):
        with open(out, 'rb') as f:
            old = f.read()
    if old != text.encode('ascii'):
        with open(out, 'wb') as f:
            f.write(text.encode('ascii'))


if __name__ == '__main__':
    main()
