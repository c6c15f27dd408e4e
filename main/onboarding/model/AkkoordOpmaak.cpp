/*
 * Turns the terms text into blocks of styled runs. lees cuts the text into lines, strips heading
 * marks and hands each line to leesLopen, which gathers plain characters from left to right and
 * calls itself for the inside of links and emphasis with the style extended. All levels append to
 * the same list, so the runs stay in reading order. Markup never reaches past the end of its line.
 */
#include "onboarding/model/AkkoordOpmaak.h"

#include "platform/Blanco.h"

namespace AkkoordOpmaak {

namespace {

bool isLeesteken(QChar c)
{
    // Symbols count as well, since Unicode files characters such as the backtick, "+" and "<"
    // there and not under punctuation.
    return c.isPunct() || c.isSymbol();
}

// Inline Markdown of one line: emphasis, strong, code spans, links and
// backslash escapes. A delimiter without its partner stays as written.
void leesLopen(QStringView s, Loop stijl, QList<Loop>& uit)
{
    QString gewoon;
    // Must run before any other run is added, or the plain text gathered so far would end up
    // behind it.
    auto bewaar = [&] {
        if (gewoon.isEmpty())
            return;
        Loop l = stijl;
        l.tekst = gewoon;
        uit.append(l);
        gewoon.clear();
    };
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        // Only a mark can be escaped; before a letter or digit the backslash stays in the text.
        if (c == QLatin1Char('\\') && i + 1 < n && isLeesteken(s.at(i + 1))) {
            gewoon += s.at(i + 1);
            i += 2;
            continue;
        }
        if (c == QLatin1Char('`')) {
            // A code span closes on a row of backticks exactly as long as the one that opened it:
            // with two around it, a`b keeps its inner backtick.
            qsizetype rij = 0;
            while (i + rij < n && s.at(i + rij) == QLatin1Char('`'))
                ++rij;
            const QString hek(rij, QLatin1Char('`'));
            qsizetype zoek = i + rij;
            qsizetype eind = -1;
            while ((zoek = s.indexOf(hek, zoek)) >= 0) {
                const bool langer = zoek + rij < n && s.at(zoek + rij) == QLatin1Char('`');
                if (!langer) {
                    eind = zoek;
                    break;
                }
                // Skips a longer row as a whole; otherwise its tail would pass for a closing row.
                while (zoek < n && s.at(zoek) == QLatin1Char('`'))
                    ++zoek;
            }
            if (eind < 0) {
                gewoon += hek;
                i += rij;
                continue;
            }
            bewaar();
            Loop l = stijl;
            l.code = true;
            // Taken literally: emphasis, links and escapes inside code are not read.
            l.tekst = s.mid(i + rij, eind - i - rij).toString();
            uit.append(l);
            i = eind + rij;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const qsizetype sluit = s.indexOf(QLatin1String("]("), i + 1);
            const qsizetype eind = sluit >= 0 ? s.indexOf(QLatin1Char(')'), sluit + 2) : -1;
            // Label and target must both be non-empty. With a second "[" in the label the first
            // stays plain text, so "[x [a](b)" still yields the link on a.
            if (sluit > i + 1 && eind > sluit + 2 && !s.mid(i + 1, sluit - i - 1).contains(QLatin1Char('['))) {
                bewaar();
                Loop binnen = stijl;
                binnen.link = s.mid(sluit + 2, eind - sluit - 2).trimmed().toString();
                leesLopen(s.mid(i + 1, sluit - i - 1), binnen, uit);
                i = eind + 1;
                continue;
            }
        }
        if (c == QLatin1Char('*') || c == QLatin1Char('_')) {
            const bool dubbel = i + 1 < n && s.at(i + 1) == c;
            const qsizetype lengte = dubbel ? 2 : 1;
            const QString teken(lengte, c);
            // What follows the opener may not be a blank, and an underscore inside a word does not
            // open: snake_case stays whole.
            const bool opent = i + lengte < n && !s.at(i + lengte).isSpace()
                               && !(c == QLatin1Char('_') && i > 0 && s.at(i - 1).isLetterOrNumber());
            qsizetype eind = -1;
            if (opent) {
                // Starts one past the first inner character, so emphasis is never empty and the
                // look at j - 1 stays within the line.
                for (qsizetype j = s.indexOf(teken, i + lengte + 1); j >= 0; j = s.indexOf(teken, j + 1)) {
                    const bool sluitend = !s.at(j - 1).isSpace()
                                          && !(c == QLatin1Char('_') && j + lengte < n && s.at(j + lengte).isLetterOrNumber());
                    // A single delimiter does not close on half of a double one.
                    const bool deelVanDubbel = !dubbel && ((j + 1 < n && s.at(j + 1) == c) || s.at(j - 1) == c);
                    if (sluitend && !deelVanDubbel) {
                        eind = j;
                        break;
                    }
                }
            }
            if (eind < 0) {
                gewoon += teken;
                i += lengte;
                continue;
            }
            bewaar();
            Loop binnen = stijl;
            if (dubbel)
                binnen.vet = true;
            else
                binnen.schuin = true;
            // Without its delimiters the inner part is always shorter, so the recursion ends.
            leesLopen(s.mid(i + lengte, eind - i - lengte), binnen, uit);
            i = eind + lengte;
            continue;
        }
        gewoon += c;
        ++i;
    }
    bewaar();
}

} // namespace

QList<Blok> lees(const QString& tekst)
{
    QList<Blok> blokken;
    for (QString regel : tekst.split(QLatin1Char('\n'))) {
        Blok b;
        b.kop = regel.startsWith(QLatin1Char('#'));
        if (b.kop) {
            // The number of marks is not kept: "# A" and "### A" give the same heading.
            qsizetype i = 0;
            while (i < regel.size() && regel.at(i) == QLatin1Char('#'))
                ++i;
            regel = Blanco::zonderRand(QStringView(regel).mid(i));
        }
        leesLopen(regel, {}, b.lopen);
        blokken.append(std::move(b));
    }
    return blokken;
}

} // namespace AkkoordOpmaak
