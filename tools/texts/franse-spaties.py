#!/usr/bin/env python3
"""French typography for the French translations: a no-break space (U+00A0)
before : ; ? ! and », and after «. Run from the repository root; it rewrites
the translation column of share/resources/vertaling/fr.tsv in place and prints
how many texts changed."""
import re
import sys

PAD = 'share/resources/vertaling/fr.tsv'
NB = '\u00a0'


def zet(tekst):
    # Any space, or none, before the double signs becomes one no-break space.
    tekst = re.sub(r'[ \u202f\u00a0]+([;?!»])', NB + r'\1', tekst)
    tekst = re.sub(r'(?<=[\w)»”’.…])([;?!]+)(?=\s|$|[)»])', NB + r'\1', tekst)
    tekst = re.sub(r'(?<=[\w)»”’])»', NB + '»', tekst)
    tekst = re.sub(r'«[ \u202f\u00a0]*', '«' + NB, tekst)
    # A colon only as punctuation: followed by a space or the end, never in a time or an address.
    tekst = re.sub(r'[ \u202f\u00a0]*:(?=\s|$)', NB + ':', tekst)
    return tekst


def main():
    with open(PAD, encoding='utf-8') as f:
        regels = f.read().split('\n')
    anders = 0
    for i, regel in enumerate(regels):
        if not regel or regel.startswith('#'):
            continue
        velden = regel.split('\t')
        nieuw = zet(velden[2])
        if nieuw != velden[2]:
            velden[2] = nieuw
            regels[i] = '\t'.join(velden)
            anders += 1
    with open(PAD, 'w', encoding='utf-8') as f:
        f.write('\n'.join(regels))
    print(anders, 'texts changed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
