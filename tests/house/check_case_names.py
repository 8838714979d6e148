#!/usr/bin/env python3
"""Fails when a parameterised test case is listed by its parameter's raw
bytes: its parameter type needs a PrintTo, its suite a name generator
(testkit::NamedBy).

Usage: check_case_names.py TEST_PROGRAM...
"""
import re
import subprocess
import sys

RAW = re.compile(r'\d+-byte object <')


def main():
    unreadable = []
    for program in sys.argv[1:]:
        listing = subprocess.run([program, '--gtest_list_tests'], check=True, capture_output=True, text=True).stdout
        suite = ''
        for line in listing.splitlines():
            if not line.startswith(' '):
                suite = line.split('#')[0].strip()
            elif RAW.search(line):
                unreadable.append(f'{program}: {suite}{line.strip()[:120]}')
    for case in unreadable:
        print('case named by raw bytes:', case)
    return 1 if unreadable else 0


if __name__ == '__main__':
    sys.exit(main())
