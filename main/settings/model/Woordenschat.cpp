/*
 * Judges a vocabulary entry against a fixed series of rules and answers the first that matches, or
 * none. verdachtReden trims the word, then tries length and repetition before the rules that sort
 * characters by Unicode category. The character tests walk the text through perCodepunt, whose
 * callback answers whether to go on, so a test can stop at the character that decides it. Nothing
 * is kept between calls except the vowel set, built on first use.
 */
#include "settings/model/Woordenschat.h"

#include <QChar>
#include <QSet>
#include <QStringView>
#include <QTextBoundaryFinder>

namespace Woordenschat {

namespace {

// Walked by code point: a surrogate half on its own would count as unusual.
template <typename F>
void perCodepunt(QStringView tekst, F&& f)
{
    for (qsizetype i = 0; i < tekst.size();) {
        char32_t c = tekst[i].unicode();
        // A surrogate without its partner is passed on as it is, so i still advances and malformed
        // text cannot stall the walk; heeftVreemdeTekens then counts it as foreign.
        if (QChar::isHighSurrogate(c) && i + 1 < tekst.size() && tekst[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(tekst[i], tekst[i + 1]);
            i += 2;
        } else {
            ++i;
        }
        if (!f(c))
            return;
    }
}

bool isLetter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return true;
    default:
        return false;
    }
}

bool isTeken(char32_t c)
{
    const auto k = QChar::category(c);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

bool isCijfer(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool isWitruimte(char32_t c)
{
    // QChar::isSpace leaves out U+180E but takes U+0085 and the separators, as White_Space does.
    return QChar::isSpace(c);
}

bool isToegestaan(char32_t c)
{
    return c == U'\'' || c == U'\u2019' || c == U'.' || c == U'-';
}

const QSet<QString>& klinkers()
{
    static const QSet<QString> set = [] {
        QSet<QString> s;
        for (QChar c : QStringLiteral("aeiouyàáâäãåèéêëìíîïòóôöõùúûüøœ"))
            s.insert(QString(c));
        return s;
    }();
    return set;
}

bool heeftHerhaling(QStringView woord)
{
    char32_t vorige = 0;
    int reeks = 0;
    bool gevonden = false;
    perCodepunt(woord, [&](char32_t c) {
        // The reeks > 0 test keeps a leading U+0000 from matching the initial vorige. "aaa"
        // reaches 3 and passes, "aaaa" reaches 4 and matches; case counts, so "Aaaa" reaches only
        // 3.
        reeks = reeks > 0 && c == vorige ? reeks + 1 : 1;
        vorige = c;
        gevonden = reeks > 3;
        return !gevonden;
    });
    return gevonden;
}

bool heeftKlinker(const QString& woord)
{
    const QString klein = woord.toLower();
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, klein);
    qsizetype begin = 0;
    // Clusters are compared whole, so an e followed by a combining mark is not found as e.
    // verdachtReden does not ask about words written with marks, since alleenLetters fails on them
    // first.
    while (grenzen.toNextBoundary() >= 0) {
        const qsizetype eind = grenzen.position();
        if (klinkers().contains(klein.mid(begin, eind - begin)))
            return true;
        begin = eind;
    }
    return false;
}

qsizetype codepunten(const QString& tekst)
{
    qsizetype n = 0;
    perCodepunt(tekst, [&n](char32_t) {
        ++n;
        return true;
    });
    return n;
}

} // namespace

bool heeftVreemdeTekens(const QString& tekst)
{
    bool vreemd = false;
    perCodepunt(tekst, [&vreemd](char32_t c) {
        vreemd = !(isLetter(c) || isTeken(c) || isCijfer(c) || isWitruimte(c) || isToegestaan(c));
        return !vreemd;
    });
    return vreemd;
}

bool alleenLetters(const QString& tekst)
{
    bool alle = true;
    perCodepunt(tekst, [&alle](char32_t c) {
        alle = isLetter(c);
        return alle;
    });
    return alle;
}

QString letters(const QString& tekst)
{
    QString uit;
    perCodepunt(tekst, [&uit](char32_t c) {
        if (isLetter(c))
            uit += QString::fromUcs4(&c, 1);
        return true;
    });
    return uit;
}

QString cijfers(const QString& tekst)
{
    QString uit;
    perCodepunt(tekst, [&uit](char32_t c) {
        // One QChar holds an ASCII digit, so the size of the result is also the digit count
        // verdachtReden needs.
        if (isCijfer(c))
            uit += QChar(c);
        return true;
    });
    return uit;
}

std::optional<Reden> verdachtReden(const QString& woord)
{
    const QString w = woord.trimmed();
    if (w.isEmpty())
        return std::nullopt;
    // Measured in UTF-16 units: 28 passes, 29 does not.
    if (w.size() >= 29)
        return Reden::ergLang;
    if (heeftHerhaling(w))
        return Reden::herhaling;
    if (heeftVreemdeTekens(w))
        return Reden::vreemdeTekens;
    const qsizetype nLetters = codepunten(letters(w));
    if (nLetters == 0)
        return Reden::geenLetters;
    // "ab12" has 2 letters against 2 digits and passes; "a12" has 1 against 2 and matches.
    if (nLetters < cijfers(w).size())
        return Reden::vooralCijfers;
    // "mnbv" is too short for this rule, "mnbvc" matches, and "mnbv-c" escapes it because the
    // hyphen is no letter.
    if (nLetters >= 5 && alleenLetters(w) && !heeftKlinker(w))
        return Reden::geenKlinkers;
    return std::nullopt;
}

} // namespace Woordenschat
