#!/usr/bin/env python3
"""Writes docs/property-accessors.md: every member of every property accessor
class, read from the property tables (*.inc) and the class bodies that include
them, and the members the palette tables make. The members exist only
through the table macros, so no search over the headers finds them; this
list does.

Usage: generate-accessor-list.py [--check] [SOURCE_ROOT]
  without --check: (re)writes SOURCE_ROOT/docs/property-accessors.md
  with --check:    fails when that file is not what the tables give
"""
import os
import re
import sys

FOLDERS = ('datamodel', 'accessors')
OUTPUT = os.path.join('docs', 'property-accessors.md')
ACCESSOR_NAMESPACE = 'VXDataPropertyAccessors::OrvexDocument'
KEY_NAMESPACE = 'VXDataKeys::OrvexDocument'

ROW = re.compile(r'^\s*VX_PROPERTY\(\s*(\w+)\s*,\s*(\w+)\s*,\s*(\w+)\s*,\s*(\w+)\s*\)')
NAMESPACE = re.compile(r'^namespace\s+([\w:]+)\s*\{')
CLASS = re.compile(r'^(\s*)(?:class|struct)\s+(?:ORVEXSDKKIT_EXPORT\s+)?([\w:]+)\s*(?::\s*(?:public\s+)?([\w:]+))?\s*\{')
MODE = re.compile(r'^#define\s+VX_PROPERTY\s+(VX_DECLARE_KEY|VX_DECLARE_ACCESSOR)\b')
TABLE = re.compile(r'^#include\s+<OrvexSDKKit/((?:datamodel|accessors)/tables/\w+\.inc)>')

# The C++ form of each value type (VXDataPropertyValues), as a getter returns
# it and a setter takes it.
VALUE_TYPES = {
    'String': ('std::string', 'const std::string&'),
    'Bool': ('bool', 'bool'),
    'Int32': ('std::int32_t', 'std::int32_t'),
    'Int64': ('std::int64_t', 'std::int64_t'),
    'Double': ('double', 'double'),
    'UUID': ('platform::UUID', 'const platform::UUID&'),
    'Date': ('platform::Date', 'const platform::Date&'),
    'StringArray': ('std::vector<std::string>', 'const std::vector<std::string>&'),
    'Data': ('platform::Data', 'const platform::Data&'),
    'None': ('', ''),  # key-only rows carry no value
}


class AccessorClass:
    def __init__(self, name, base, header):
        self.name, self.base, self.header, self.tables = name, base, header, []


def read_rows(root, table):
    rows = []
    with open(os.path.join(root, table), encoding='utf-8') as file:
        for number, line in enumerate(file, 1):
            match = ROW.match(line.split('//')[0])
            if match:
                value_type, prop, key, access = match.groups()
                if value_type not in VALUE_TYPES:
                    sys.exit(f'{table}:{number}: unknown value type {value_type}')
                rows.append((value_type, prop, key, access))
            elif line.strip().startswith('VX_PROPERTY'):
                sys.exit(f'{table}:{number}: a row this script cannot read: {line.strip()}')
    return rows


def read_classes(root):
    """The accessor classes of the headers, in the namespace of the document's
    accessors, with the tables their bodies include."""
    classes = {}
    for folder in FOLDERS:
        for name in sorted(os.listdir(os.path.join(root, folder))):
            if not name.endswith('.h'):
                continue
            header = f'{folder}/{name}'
            namespace, mode, stack = '', None, []
            with open(os.path.join(root, header), encoding='utf-8') as file:
                for line in file:
                    if m := NAMESPACE.match(line):
                        namespace = m.group(1)
                    elif line.startswith('}  // namespace'):
                        namespace = ''
                    elif m := CLASS.match(line):
                        indent, own, base = m.groups()
                        # A class declared inside another's body is named within it.
                        while stack and len(stack[-1][0]) >= len(indent):
                            stack.pop()
                        full = '::'.join([namespace] + [s[1] for s in stack] + [own]) if namespace else own
                        stack.append((indent, own))
                        if namespace == ACCESSOR_NAMESPACE:
                            classes[full] = AccessorClass(full, resolve(base), header)
                    elif re.match(r'^\s*\};', line):
                        indent = line[:len(line) - len(line.lstrip())]
                        while stack and len(stack[-1][0]) >= len(indent):
                            stack.pop()
                    elif m := MODE.match(line):
                        mode = m.group(1)
                    elif line.startswith('#undef VX_PROPERTY'):
                        mode = None
                    elif (m := TABLE.match(line)) and mode == 'VX_DECLARE_ACCESSOR':
                        if namespace != ACCESSOR_NAMESPACE or not stack:
                            sys.exit(f'{header}: accessor table {m.group(1)} outside an accessor class')
                        full = '::'.join([namespace] + [s[1] for s in stack])
                        classes[full].tables.append(m.group(1))
    return classes


def resolve(base):
    """The full name of a base class: a qualified one as written, else one of
    the accessor namespace (the enclosing class's own name among them)."""
    if not base:
        return None
    if base.startswith('VXDataPropertyAccessors::'):
        return base
    return f'{ACCESSOR_NAMESPACE}::{base}'


def anchor(name):
    return re.sub(r'[^a-z0-9-]', '', name.lower().replace('::', '').replace(' ', '-'))


def accessors_only(classes):
    """The classes that derive, through the others, from the accessors' root."""
    def is_accessor(name, seen=()):
        base = classes[name].base
        if base == 'VXDataPropertyAccessors::Base':
            return True
        return base in classes and base not in seen and is_accessor(base, seen + (name,))
    return {name: c for name, c in classes.items() if is_accessor(name)}


def render(root):
    classes = accessors_only(read_classes(root))
    names = sorted(classes)
    out = [
        '# Property accessor members',
        '',
        '<!-- Generated by scripts/generate-accessor-list.py from the property tables;',
        '     do not edit. Run the script after changing a table; a test fails while',
        '     this file is out of date. -->',
        '',
        'Every getter and setter of the property accessor classes, per class. The',
        'members are made by macros from one row of a property table each',
        '(`datamodel/tables/*.inc`, `accessors/tables/*.inc`), so they appear in no',
        'header as written; look them up here. A getter reads the key from the',
        'accessor\'s data container, a setter writes it; both raise',
        '`platform::ErrorException` with the container\'s error (see',
        '[the host guide](host-guide.md#a-data-container)). The key constants of the',
        'same rows are static members of the `VXDataKeys::OrvexDocument` class of',
        'the same name, `VXDataKeys::OrvexDocument::Folder::isExpanded()` is',
        '`"IsExpanded"` (the unsafe-reflection keys are members of',
        '`VXDataKeys::OrvexDocument::Base::UnsafeReflection`).',
        '',
        'An accessor also has the members of the classes it derives from, listed',
        'under those classes. "Unsafe reflection" getters take a',
        '`std::shared_ptr<VXOrvexDocumentUnsafeReflectionDataContext>` and read',
        'inside that context; a "key only" row has a key constant and no accessor',
        'member.',
        '',
        '| class | derives from | members |',
        '|---|---|---|',
    ]
    rows_of = {name: [row for table in classes[name].tables for row in read_rows(root, table)] for name in names}
    for name in names:
        base = classes[name].base
        shown_base = f'[`{short(base)}`](#{anchor(base)})' if base in classes else f'`{base}`'
        out.append(f'| [`{short(name)}`](#{anchor(name)}) | {shown_base} | {len(rows_of[name])} |')
    total = sum(len(rows) for rows in rows_of.values())
    out += ['', f'{len(names)} classes, {total} table rows. The members that the palette tables make (the',
            'terminal palette\'s slots, the iTerm2 profile\'s values) follow at the',
            '[end](#other-members-made-from-tables).', '']
    for name in names:
        c = classes[name]
        out += [f'## {name}', '']
        out.append(f'Header `<OrvexSDKKit/{c.header}>`; derives from `{c.base}`.')
        if c.tables:
            out.append('Tables: ' + ', '.join(f'`{t}`' for t in c.tables) + '.')
        out.append('')
        rows = rows_of[name]
        if not rows:
            out += ['No members of its own.', '']
            continue
        out += ['| getter | setter | type | key |', '|---|---|---|---|']
        for value_type, prop, key, access in rows:
            value, argument = VALUE_TYPES[value_type]
            if access == 'KeyOnly':
                getter, setter, value = '(key only)', '', ''
            elif access == 'UnsafeReflection':
                getter, setter = f'`{prop}(context)` (unsafe reflection)', ''
            else:
                getter = f'`{prop}()`'
                setter = f'`set{key}({argument})`' if access == 'ReadWrite' else ''
            shown = f'`{value}`' if value else ''
            out.append(f'| {getter} | {setter} | {shown} | `"{key}"` |')
        out.append('')
    out += ['# Other members made from tables', '']
    out += render_palette_tables(root)
    return '\n'.join(out)


SLOT = re.compile(r'^\s*VX_TERMINAL_SLOT\(\s*(\w+)\s*,\s*(\w+)\s*,\s*"([^"]*)"\s*,\s*"([^"]*)"\s*,\s*"([^"]*)"\s*\)')
FIELD = re.compile(r'^\s*VX_ITERM2_FIELD\(\s*(\w+)\s*,\s*(\w+)\s*,\s*"([^"]*)"\s*,\s*(.*?)\s*\)\s*$')
# The C++ types of the iTerm2 profile's value kinds (VXiTerm2Bookmark).
FIELD_KINDS = {'ColorText': 'std::string', 'Text': 'std::string', 'Boolean': 'bool', 'Integer': 'std::int64_t',
               'Real': 'double', 'YesText': 'bool', 'Texts': 'std::vector<std::string>'}


def table_rows(root, table, pattern):
    rows = []
    with open(os.path.join(root, table), encoding='utf-8') as file:
        for number, line in enumerate(file, 1):
            code = line.split('//')[0]
            if match := pattern.match(code):
                rows.append(match.groups())
            elif code.strip():
                sys.exit(f'{table}:{number}: a row this script cannot read: {line.strip()}')
    return rows


def render_palette_tables(root):
    """The other classes whose members are made from tables: the terminal
    palette's slots and the iTerm2 profile's values."""
    out = ['## VXTerminalColorPalette', '',
           'Header `<OrvexSDKKit/palettes/VXTerminalColorPalette.h>`; table `palettes/tables/TerminalColorSlots.inc`.',
           'The slot\'s text is what palette files store in "terminalMapping"; a slot the palette leaves out',
           'answers with a colour of the default name and value.', '',
           '| getter | setter | slot text | default name | default colour |', '|---|---|---|---|---|']
    for slot, word, raw, name, colour in table_rows(root, 'palettes/tables/TerminalColorSlots.inc', SLOT):
        out.append(f'| `{slot}()` | `set{word}(const VXColorPtr&)` | `"{raw}"` | "{name}" | {colour} |')
    out += ['', '## VXiTerm2Bookmark', '',
            'Header `<OrvexSDKKit/palettes/VXiTerm2Bookmark.h>`; table `palettes/tables/iTerm2BookmarkFields.inc`.',
            'Each getter gives the value of the profile key, or the fallback when the key is absent or holds a',
            'value of another kind.', '',
            '| getter | kind | type | profile key | fallback |', '|---|---|---|---|---|']
    for kind, member, key, fallback in table_rows(root, 'palettes/tables/iTerm2BookmarkFields.inc', FIELD):
        if kind not in FIELD_KINDS:
            sys.exit(f'palettes/tables/iTerm2BookmarkFields.inc: unknown kind {kind}')
        out.append(f'| `{member}()` | {kind} | `{FIELD_KINDS[kind]}` | `"{key}"` | `{fallback}` |')
    out.append('')
    return out


def short(name):
    return name[len(ACCESSOR_NAMESPACE) + 2:] if name.startswith(ACCESSOR_NAMESPACE + '::') else name


def main():
    args = sys.argv[1:]
    check = '--check' in args
    args = [a for a in args if a != '--check']
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    text = render(root)
    path = os.path.join(root, OUTPUT)
    if check:
        try:
            with open(path, encoding='utf-8') as file:
                current = file.read()
        except FileNotFoundError:
            current = None
        if current != text:
            print(f'{OUTPUT} is not what the property tables give; run scripts/generate-accessor-list.py')
            return 1
        print(f'{OUTPUT} is up to date')
        return 0
    with open(path, 'w', encoding='utf-8') as file:
        file.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
