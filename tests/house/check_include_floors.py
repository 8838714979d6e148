#!/usr/bin/env python3
"""Fails when two library folders include each other (directly or through a
longer loop), or when a platform file includes framework code. Within the
platform layer, whose parts model one system and whose sources may reach
anywhere in it, the headers stand on floors: no header of one subfolder of
platform/ or platform/ui/ includes a header of a subfolder that includes it
back. The test kit stands above every library folder: none of them
includes it, so that nothing of the kit is reachable from the library.

Usage: check_include_floors.py SOURCE_ROOT FOLDER... [--above KIT_FOLDER...]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](?:OrvexSDKKit/)?([^>"]+)[>"]')


def folder_edges(root, folders, above=()):
    edges = {f: {} for f in list(folders) + list(above)}
    for folder in folders:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith(('.h', '.cpp', '.inc')):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding='utf-8', errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1).split('/')[0]
                        if target in edges and target != folder:
                            where = f'{os.path.relpath(path, root)}:{number}'
                            edges[folder].setdefault(target, where)
    return edges


def subfolder_header_edges(root, parent):
    """Edges between the subfolders of parent (a path below root), made by
    headers only."""
    base = os.path.join(root, parent)
    subfolders = sorted(d for d in os.listdir(base) if os.path.isdir(os.path.join(base, d)))
    edges = {f: {} for f in subfolders}
    prefix = parent + '/'
    for folder in subfolders:
        for directory, _, files in os.walk(os.path.join(base, folder)):
            for name in files:
                if not name.endswith(('.h', '.inc')):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding='utf-8', errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match or not match.group(1).startswith(prefix):
                            continue
                        target = match.group(1)[len(prefix):].split('/')[0]
                        if target in edges and target != folder:
                            where = f'{os.path.relpath(path, root)}:{number}'
                            edges[folder].setdefault(target, where)
    return edges


def find_cycle(edges):
    state = {}
    stack = []

    def visit(node):
        state[node] = 'open'
        stack.append(node)
        for target in sorted(edges[node]):
            if state.get(target) == 'open':
                return stack[stack.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        stack.pop()
        state[node] = 'done'
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    arguments = sys.argv[2:]
    above = arguments[arguments.index('--above') + 1:] if '--above' in arguments else []
    if above:
        arguments = arguments[:arguments.index('--above')]
    root = sys.argv[1]
    folders = [f for f in arguments if os.path.isdir(os.path.join(root, f))]
    edges = folder_edges(root, folders, above)
    failed = False
    for folder in folders:
        for target in above:
            if target in edges[folder]:
                failed = True
                print(f'{folder} includes the test kit ({target}) at {edges[folder][target]}')
    if 'platform' in edges and edges['platform']:
        failed = True
        for target, where in sorted(edges['platform'].items()):
            print(f'platform includes framework code ({target}) at {where}')
    cycle = find_cycle(edges)
    if cycle:
        failed = True
        print('folders include each other: ' + ' -> '.join(cycle))
        for a, b in zip(cycle, cycle[1:]):
            print(f'  {a} -> {b} first at {edges[a][b]}')
    for parent in ('platform', 'platform/ui'):
        if not os.path.isdir(os.path.join(root, parent)):
            continue
        inner = subfolder_header_edges(root, parent)
        cycle = find_cycle(inner)
        if cycle:
            failed = True
            print(f'headers of {parent}/ include each other: ' + ' -> '.join(cycle))
            for a, b in zip(cycle, cycle[1:]):
                print(f'  {a} -> {b} first at {inner[a][b]}')
        else:
            print(f'{parent}/ header floors hold: ' + ', '.join(f'{f} -> {sorted(inner[f])}' for f in inner))
    if not failed:
        print('include floors hold: ' + ', '.join(f'{f} -> {sorted(edges[f])}' for f in folders))
        if above:
            print('no library folder includes ' + ', '.join(above))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
