#!/usr/bin/env python3
"""Checks that every translation keeps the placeholders of its English text
(%1, {1}, {name}, ...) and that the table's Dutch keeps those of its English.
Run from the repository root; prints each mismatch and exits 1 when there is one."""
import collections
import glob
import json
import re
import sys

PLEK = re.compile(r'%\d|\{[^{}\s]*\}')


def plekken(tekst):
    return collections.Counter(PLEK.findall(tekst))


def main():
    fout = 0
    for regel in open('main/texts/teksten.tsv', encoding='utf-8'):
        if regel.startswith('#') or not regel.strip():
            continue
        sleutel, nl, en = regel.rstrip('\n').split('\t')
        if plekken(nl) != plekken(en):
            print(f'nl {sleutel}: {nl!r}')
            fout += 1
    for pad in sorted(glob.glob('share/resources/vertaling/*.json')):
        with open(pad, encoding='utf-8') as f:
            for en, vertaling in json.load(f).items():
                if isinstance(vertaling, str) and plekken(vertaling) != plekken(en):
                    print(f'{pad} {en!r}: {vertaling!r}')
                    fout += 1
    print(fout, 'mismatches')
    return 1 if fout else 0


if __name__ == '__main__':
    sys.exit(main())
