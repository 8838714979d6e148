#!/usr/bin/env python3
"""Lists the namespace-scope classes, functions and variables of the public
headers that lack the export macro (the library hides everything else), or
with --fix adds it.

Usage: check_export_marks.py [--fix] SOURCE_ROOT FOLDER...
"""
import os, re, sys
MACRO = 'ORVEXSDKKIT_EXPORT'
SKIP_START = re.compile(r'^(using|typedef|template\s*<\s*[^>\s]|friend|static_assert|inline|constexpr|consteval|enum|static|namespace|extern\s+template|extern\s+"C")\b')
def strip_attrs(s):
    m = re.match(r'^(\s*(\[\[[^\]]*\]\]\s*)*)', s); return m.end()
def scan(text):
    """Yields (kind, insert_pos) for declarations needing the macro."""
    n = len(text); i = 0; stack = []; stmt = None; out = []
    def at_ns(): return all(k == 'ns' for k in stack)
    def in_anon(): return 'anon' in stack
    while i < n:
        c = text[i]
        if text.startswith('//', i): i = text.find('\n', i); i = n if i < 0 else i; continue
        if text.startswith('/*', i): i = text.find('*/', i) + 2; continue
        if c == '#' and (i == 0 or text[text.rfind('\n', 0, i)+1:i].strip() == ''):
            while True:
                j = text.find('\n', i); j = n if j < 0 else j
                if text[j-1] == '\\': i = j + 1; continue
                i = j; break
            continue
        if c in '"\'':
            if c == '"' and text[i-1] == 'R': # raw string
                d = text[i+1:text.find('(', i)]; i = text.find(')' + d + '"', i) + len(d) + 2; continue
            j = i + 1
            while text[j] != c: j += 2 if text[j] == '\\' else 1
            i = j + 1; continue
        if c.isspace(): i += 1; continue
        if stmt is None and at_ns() and not in_anon(): stmt = i
        if c == '{':
            head = text[stmt:i] if stmt is not None else ''
            h = ' '.join(head.split())
            if stack and stack[-1] != 'ns' and stack[-1] != 'anon' or not at_ns():
                stack.append('other')
            elif re.match(r'^(inline\s+)?namespace\s*$', h): stack.append('anon')
            elif re.match(r'^(inline\s+)?namespace\b', h) or h.startswith('extern "C'): stack.append('ns')
            else:
                stack.append('other')
                if not in_anon() and stmt is not None: classify(text, stmt, i, out, True)
            stmt = None; i += 1; continue
        if c == '}':
            stack.pop(); stmt = None; i += 1; continue
        if c == ';':
            if at_ns() and not in_anon() and stmt is not None: classify(text, stmt, i, out, False)
            stmt = None; i += 1; continue
        if c == '(' and stmt is not None and at_ns():
            # skip balanced parentheses so that braces in default arguments don't confuse us
            depth = 0; j = i
            while j < n:
                if text[j] == '(': depth += 1
                elif text[j] == ')':
                    depth -= 1
                    if depth == 0: break
                elif text[j] in '"\'':
                    q = text[j]; j += 1
                    while text[j] != q: j += 2 if text[j] == '\\' else 1
                j += 1
            i = j + 1; continue
        i += 1
    return out
def classify(text, start, end, out, brace):
    head = text[start:end]
    if MACRO in head: return
    off = strip_attrs(head); body = head[off:].lstrip()
    off = len(head) - len(body)
    spec = re.match(r'^template\s*<\s*>\s*', body)
    if spec: off += spec.end(); body = body[spec.end():]
    m = re.match(r'^(class|struct|union)\s+', body)
    if m:
        rest = body[m.end():]
        if not brace: return  # forward declaration
        out.append(('class', start + off + m.end())); return
    if brace: return  # inline function or variable definition
    if SKIP_START.match(body): return
    flat = ' '.join(body.split())
    if '(' in flat and not re.match(r'^[^(]*=', flat):
        if '= delete' in flat: return
        out.append(('function', start + off)); return
    if flat.startswith('extern '):
        out.append(('variable', start + off))
def public_headers(root, folders):
    for f in folders:
        for d, _, files in os.walk(os.path.join(root, f)):
            if '/detail' in d + '/': continue
            for fn in files:
                if fn.endswith('.h'): yield os.path.join(d, fn)
def main():
    check = '--fix' not in sys.argv
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    root = args[0]; folders = args[1:]
    missing = 0
    for p in sorted(public_headers(root, folders)):
        text = open(p).read(); marks = scan(text)
        for m in re.finditer(r'^\s*friend\s+(?!class|struct)([^;{}]*\([^;{}]*\))\s*(const\s*)?;', text, re.M):
            if MACRO not in m.group(0):
                marks.append(('friend function', m.start() + m.group(0).index('friend') + len('friend ')))
        if not marks: continue
        if check:
            for kind, pos in marks:
                line = text.count('\n', 0, pos) + 1
                print(f'{os.path.relpath(p, root)}:{line}: {kind} without {MACRO}'); missing += 1
            continue
        for kind, pos in sorted(marks, key=lambda m: -m[1]):
            ins = MACRO + ' '
            text = text[:pos] + ins + text[pos:]
        if '#include <OrvexSDKKit/OrvexSDKKitExport.h>' not in text:
            m = re.search(r'#pragma once\n', text)
            text = text[:m.end()] + '\n#include <OrvexSDKKit/OrvexSDKKitExport.h>\n' + text[m.end():]
        open(p, 'w').write(text)
    if check and missing: sys.exit(1)
main()
