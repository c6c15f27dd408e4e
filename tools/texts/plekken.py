#!/usr/bin/env python3
"""Checks that every translation keeps the placeholders of its English text
(%1, {1}, {name}, ...) and that the table's Dutch keeps those of its English;
each form of a counted text ("|") keeps those of the English's last form.
Run from the repository root; prints each mismatch and exits 1 when there is one."""
import collections
import glob
import re
import sys

PLEK = re.compile(r'%\d|\{[^{}\s]*\}')


def plekken(tekst):
    return collections.Counter(PLEK.findall(tekst))


def klopt(tekst, engels):
    doel = plekken(engels.split('|')[-1])
    return all(plekken(vorm) == doel for vorm in tekst.split('|'))


def rijen(pad):
    for regel in open(pad, encoding='utf-8'):
        if regel.startswith('#') or not regel.strip():
            continue
        yield regel.rstrip('\n').split('\t')


def main():
    fout = 0
    for sleutel, nl, en in rijen('main/texts/teksten.tsv'):
        if not klopt(nl, en):
            print(f'nl {sleutel}: {nl!r}')
            fout += 1
    for pad in sorted(glob.glob('share/resources/vertaling/*.tsv')):
        for sleutel, en, vertaling in rijen(pad):
            if not klopt(vertaling, en):
                print(f'{pad} {sleutel}: {vertaling!r}')
                fout += 1
    print(fout, 'mismatches')
    return 1 if fout else 0


if __name__ == '__main__':
    sys.exit(main())
