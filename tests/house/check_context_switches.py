#!/usr/bin/env python3
"""Fails when library code switches the current graphics context other than
through platform::GraphicsContextScope, which puts the caller's context back
even when the drawing in between throws.

Usage: check_context_switches.py SOURCE_ROOT FOLDER...
"""
import os
import re
import sys

SWITCH = re.compile(r'\b(?:GraphicsContext::)?(setCurrent|saveCurrentGraphicsState|restoreCurrentGraphicsState)\s*\(')
# The context's own definitions and the scope itself.
ALLOWED = {'platform/graphics/GraphicsContext.h', 'platform/graphics/GraphicsContext.cpp',
           'platform/graphics/GraphicsContextScope.cpp'}


def main():
    root, folders = sys.argv[1], sys.argv[2:]
    found = []
    for folder in folders:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root)
                if relative in ALLOWED:
                    continue
                with open(path, encoding='utf-8', errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        code = line.split('//')[0]
                        match = SWITCH.search(code)
                        # Other classes have setCurrent members of their own.
                        if match and ('GraphicsContext::' in code or match.group(1) != 'setCurrent'):
                            found.append(f'{relative}:{number}: {line.strip()}')
    for place in found:
        print('switches the current graphics context without GraphicsContextScope:', place)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
