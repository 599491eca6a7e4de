#!/usr/bin/env python3
"""Fails when a GDI selection, GDI object, icon or menu is given back by hand.

Every SelectObject is paired by TSelectObject (framework/Handles.h), and every DeleteObject,
DestroyIcon and DestroyMenu is made by the holder that owns the handle (framework/Handles.h,
framework/DeviceContext.h, the engine's counted holders in skin/engine/GdiTally.h), so that
a scope left by an exception gives everything back too. Only the holders and the bitmap
class, which keeps its own bitmap selected into its own memory DC, call them directly.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))

FOLDERS = ['app', 'framework', 'skin', 'src', 'tools', 'testing']
ALLOWED = {'framework/Handles.h', 'framework/DeviceContext.h', 'framework/Bitmap.cpp', 'skin/engine/GdiTally.h'}
CALL = re.compile(r'(?<![\w])(SelectObject|DeleteObject|DestroyIcon|DestroyMenu)\s*\(')
COMMENT = re.compile(r'//.*$')


def main():
    problems = []
    for folder in FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(dirpath, name)
                where = os.path.relpath(path, ROOT).replace(os.sep, '/')
                if where in ALLOWED:
                    continue
                with open(path, encoding='utf-8', errors='replace') as f:
                    for number, line in enumerate(f, 1):
                        for call in CALL.findall(COMMENT.sub('', line)):
                            problems.append(f'{where}:{number}: {call}( outside the holders')
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} hand-made releases: use TSelectObject or the holders of framework/Handles.h')
        return 1
    print('every GDI selection, GDI object, icon and menu is given back by its holder')
    return 0


if __name__ == '__main__':
    sys.exit(main())
