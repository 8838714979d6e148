#!/usr/bin/env python3
"""Fails when the shared library exports a name that is not the SDK's own
(a private step, a copy of a header-only library, a test hook), or a member
whose signature names a private type of a `detail` namespace (`detail`,
`platform::detail`, `discoverydetail`...): such a member is no interface a
host can call, and it ties the library's symbols to private headers.

Usage: check_exported_symbols.py LIBRARY
"""
import re
import subprocess
import sys

PREFIX = r'(typeinfo name for |typeinfo for |vtable for |VTT for |guard variable for |non-virtual thunk to |virtual thunk to )?'
OWN = re.compile(PREFIX + r'(platform::|VX|FidoUI::|vx_|setVx_|description\[abi:cxx11\]\(VX|cgSize\(VX|dispatchQoS\(VX|'
                 r'qualityOfService\(VX|bindDotNETWrappers\(|orvexDocumentPropertyAccessor\(|OrvexServerInfo\b|'
                 r'defaultFancyPasswordFieldResources\()')
FORBIDDEN = re.compile(r'::detail::|ForTesting|(^|[ :<(])(boost|nlohmann|pugi|std)::')
# A namespace whose name is or ends in "detail", anywhere in the signature;
# the standard library's own "__detail" is not one of ours.
DETAIL_TYPE = re.compile(r'(?<![\w])(?!_)\w*detail::')


def main():
    output = subprocess.run(['nm', '-DC', '--defined-only', sys.argv[1]], check=True,
                            capture_output=True, text=True).stdout
    names = [line.split(' ', 2)[2] for line in output.splitlines() if line.count(' ') >= 2]
    # Names that begin with the SDK's own but whose templates run over other
    # libraries' types are still ours; only where the name starts counts.
    foreign = [n for n in names if not OWN.match(n) or FORBIDDEN.search(n.split('(')[0])]
    own = set(names) - set(foreign)
    private = [n for n in names if n in own and DETAIL_TYPE.search(n)]
    for name in foreign[:50]:
        print('exported but not the SDK\'s own:', name)
    for name in private[:50]:
        print('exported but takes a private detail type:', name)
    print(f'{len(names)} exported names, {len(foreign)} foreign, {len(private)} taking detail types')
    return 1 if foreign or private else 0


if __name__ == '__main__':
    sys.exit(main())
