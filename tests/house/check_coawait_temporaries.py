#!/usr/bin/env python3
"""Fails where a co_await expression creates a lambda that captures by value.

GCC 12 destroys such a temporary twice when it is created inside a co_await
expression (the frame's copy and the statement's), which frees its captures
twice. Naming the lambda first, or capturing only by reference or `this`,
avoids it.

Usage: check_coawait_temporaries.py SOURCE_ROOT FOLDER...
"""
import os
import re
import sys

LAMBDA = re.compile(r'(?<![\w\]\)])\[([^\[\]]*)\]\s*(?:\(|\{|mutable\b)')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\])*"')


def by_value(captures):
    for capture in (c.strip() for c in captures.split(',')):
        if capture in ('', '&', 'this') or capture.startswith('&'):
            continue
        return True
    return False


def statements_with_coawait(text):
    """Yields (offset, statement) for each statement that awaits."""
    start = 0
    depth = 0
    for i, c in enumerate(text):
        if c == '(':
            depth += 1
        elif c == ')':
            depth = max(depth - 1, 0)
        elif c in ';{}' and depth == 0:
            statement = text[start:i]
            if 'co_await' in statement:
                yield start, statement
            start = i + 1


def main():
    root, folders = sys.argv[1], sys.argv[2:] + ['tests']
    problems = []
    for folder in folders:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding='utf-8', errors='replace') as f:
                    raw = f.read()
                text = STRING.sub(lambda m: '"' + ' ' * (len(m.group(0)) - 2) + '"',
                                  COMMENT.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), raw))
                for offset, statement in statements_with_coawait(text):
                    awaited = statement[statement.index('co_await'):]
                    for match in LAMBDA.finditer(awaited):
                        if by_value(match.group(1)):
                            line = raw.count('\n', 0, offset + statement.index('co_await') + match.start()) + 1
                            problems.append(f'{os.path.relpath(path, root)}:{line}: lambda capturing by value '
                                            f'inside a co_await expression; name it first')
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
