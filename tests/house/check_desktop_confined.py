#!/usr/bin/env python3
"""Fails when a file outside the presenter library (gtk/) and its tests
includes GTK, GDK, GLib or WebKit: the SDK library stays headless and a host
that shows nothing on screen never builds against the desktop.

Usage: check_desktop_confined.py SOURCE_ROOT
"""
import os
import re
import sys

DESKTOP = re.compile(r'^\s*#\s*include\s*[<"](gtk/|gdk/|glib|gio/|webkit/|X11/)')
ALLOWED = ('gtk', os.path.join('tests', 'gtk'), os.path.join('docs', 'examples', 'gtk'))
SKIPPED = ('.git', 'build')


def main():
    root = sys.argv[1]
    found = []
    for directory, subdirectories, files in os.walk(root):
        relative = os.path.relpath(directory, root)
        subdirectories[:] = [d for d in subdirectories if not d.startswith(SKIPPED)]
        if relative.split(os.sep)[0] in SKIPPED or any(
                relative == allowed or relative.startswith(allowed + os.sep) for allowed in ALLOWED):
            continue
        for name in files:
            if not name.endswith(('.h', '.cpp', '.inc')):
                continue
            path = os.path.join(directory, name)
            with open(path, encoding='utf-8', errors='replace') as source:
                for number, line in enumerate(source, 1):
                    if DESKTOP.match(line):
                        found.append(f'{os.path.relpath(path, root)}:{number}: {line.strip()}')
    for entry in found:
        print('desktop header outside the presenter library:', entry)
    if not found:
        print('desktop headers stay in the presenter library')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
