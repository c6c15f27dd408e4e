#!/usr/bin/env python3
"""French typography for the French translation file: a no-break space (U+00A0)
before : ; ? ! and », and after «. Run from the repository root; it rewrites
share/resources/vertaling/fr.json in place and prints how many texts changed."""
import json
import re
import sys

PAD = 'share/resources/vertaling/fr.json'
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
        teksten = json.load(f)
    anders = 0
    for sleutel, tekst in teksten.items():
        nieuw = zet(tekst)
        if nieuw != tekst:
            teksten[sleutel] = nieuw
            anders += 1
    with open(PAD, 'w', encoding='utf-8') as f:
        f.write(json.dumps(teksten, ensure_ascii=False, indent=2) + '\n')
    print(anders, 'texts changed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
