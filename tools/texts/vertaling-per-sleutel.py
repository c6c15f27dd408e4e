#!/usr/bin/env python3
"""Writes the translation files per key: share/resources/vertaling/<lang>.tsv,
one row per key of main/texts/teksten.tsv in the table's order: key, English,
translation. A key keeps its own translation while its English is still the
table's; a key without one (new, or its English changed) takes the translation
of its English from the older files keyed by English text
(share/resources/vertaling/<lang>.json), where there is one. A row whose
English changed and for which no new translation is found stays with its old
English, so the translator sees what to redo (the program shows English there).

Run from the repository root; rerun it whenever keys or English-keyed entries
came in. With --json-weg the English-keyed files are removed once read."""
import json
import os
import sys

TABEL = 'main/texts/teksten.tsv'
MAP = 'share/resources/vertaling'
TALEN = ('de', 'fr', 'es', 'it', 'pt')
KOP = ('# Translations per key. Columns: key, English (as the text table had it when this was translated), '
       'translation.\n'
       '# A row whose English is no longer the table\'s is not used: the program shows the English until the '
       'row is redone.\n'
       '# A counted text lists its forms with "|", singular first, as many as the language needs.\n')


def lees_tsv(pad, kolommen):
    rijen = []
    if not os.path.exists(pad):
        return rijen
    with open(pad, encoding='utf-8') as f:
        for nummer, regel in enumerate(f, 1):
            regel = regel.rstrip('\n')
            if not regel or regel.startswith('#'):
                continue
            velden = regel.split('\t')
            if len(velden) != kolommen:
                sys.exit(f'{pad}:{nummer}: {len(velden)} columns, expected {kolommen}')
            rijen.append(velden)
    return rijen


def main():
    json_weg = '--json-weg' in sys.argv[1:]
    tabel = lees_tsv(TABEL, 3)
    for taal in TALEN:
        tsv = os.path.join(MAP, taal + '.tsv')
        jsn = os.path.join(MAP, taal + '.json')
        eigen = {sleutel: (en, vertaling) for sleutel, en, vertaling in lees_tsv(tsv, 3)}
        per_engels = {}
        if os.path.exists(jsn):
            with open(jsn, encoding='utf-8') as f:
                per_engels = {k: v for k, v in json.load(f).items() if isinstance(v, str) and v.strip()}
        uit = []
        telling = {'own': 0, 'from json': 0, 'to redo': 0, 'missing': 0}
        for sleutel, _nl, en in tabel:
            oud = eigen.get(sleutel)
            if oud and oud[0] == en:
                uit.append((sleutel, en, oud[1]))
                telling['own'] += 1
            elif en in per_engels:
                uit.append((sleutel, en, per_engels[en]))
                telling['from json'] += 1
            elif oud:
                uit.append((sleutel, oud[0], oud[1]))
                telling['to redo'] += 1
            else:
                telling['missing'] += 1
        for rij in uit:
            if any('\t' in v or '\n' in v for v in rij):
                sys.exit(f'{taal}: tab or line break in {rij[0]}')
        with open(tsv, 'w', encoding='utf-8') as f:
            f.write(KOP)
            for rij in uit:
                f.write('\t'.join(rij) + '\n')
        if json_weg and os.path.exists(jsn):
            os.remove(jsn)
        print(taal + ':', ', '.join(f'{n} {wat}' for wat, n in telling.items()))
    return 0


if __name__ == '__main__':
    sys.exit(main())
