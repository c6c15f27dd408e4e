/*
 * Works out which inputs of an audio device are offered, listed and in use, and cleans and
 * shortens names, in free functions that keep no state of their own. An absent input list means
 * that every input is shown: metIngangen writes it out in full to edit it, and normaliseerIngangen
 * folds a full list back to absent. Inputs count from 1 but a speaker row's ch counts from 0, so
 * the functions that read rows shift by one.
 */
#include "audio/view/ApparaatRegels.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace ApparaatRegels {

bool ingangAan(const ApMap& ap, const QString& apparaat, int n)
{
    const auto it = ap.constFind(apparaat);
    // A device without settings, or without a stored list, offers every input; a stored but empty
    // list offers none.
    if (it == ap.constEnd() || !it->ingangen)
        return true;
    return it->ingangen->contains(n);
}

std::optional<QList<int>> normaliseerIngangen(const QList<int>& lijst, int kanalen)
{
    QList<int> uit;
    for (int n : lijst)
        if (n >= 1 && n <= kanalen && !uit.contains(n))
            uit << n;
    std::sort(uit.begin(), uit.end());
    // With 4 inputs, {3, 1, 3, 9} becomes {1, 3}, while {4, 2, 1, 3} covers them all and becomes
    // none.
    if (uit.size() == kanalen)
        return std::nullopt;
    return uit;
}

ApMap metIngangen(ApMap ap, const QString& apparaat, int kanalen, const QList<int>& lijst, bool aan)
{
    ApInfo info = ap.value(apparaat);
    QSet<int> set;
    // An absent list must be written out before an input can leave it: hiding 2 of 4 gives {1, 3,
    // 4}.
    if (info.ingangen)
        set = QSet<int>(info.ingangen->begin(), info.ingangen->end());
    else
        for (int n = 1; n <= kanalen; ++n)
            set.insert(n);
    for (int n : lijst) {
        if (aan)
            set.insert(n);
        else
            set.remove(n);
    }
    info.ingangen = normaliseerIngangen(set.values(), kanalen);
    ap.insert(apparaat, info);
    return ap;
}

int zichtbaarAantal(const ApInfo& info, int kanalen)
{
    if (!info.ingangen)
        return kanalen;
    return int(std::count_if(info.ingangen->begin(), info.ingangen->end(), [kanalen](int n) { return n <= kanalen; }));
}

bool heeftZoekveld(int kanalen)
{
    return kanalen > maxRijen;
}

namespace {

bool past(int n, const QString& zoek, const ApInfo& info, const QStringList& kanaalNamen)
{
    const QString nummer = QString::number(n);
    // Expects a trimmed, lower-case search. A bare number must match whole, so 1 does not bring up
    // 10, but "in 1" is matched as a prefix and finds 1 and 10 alike.
    if (nummer == zoek)
        return true;
    // tekst-vrij: a form the typed search may match, not shown
    if (QString(QStringLiteral("in ") + nummer).startsWith(zoek))
        return true;
    if (info.namen.value(nummer).toLower().contains(zoek))
        return true;
    // The list of channel names may be shorter than the number of inputs, hence the size check.
    return n <= kanaalNamen.size() && kanaalNamen.at(n - 1).toLower().contains(zoek);
}

} // namespace

Rijen rijLijst(const AudioModel::Apparaat& apparaat, const ApInfo& info, const QString& zoekTekst, bool toonAlle)
{
    const int k = apparaat.kanalen;
    // Search only while its field is there: a filter nobody can see or clear hides inputs.
    const QString zoek = heeftZoekveld(k) ? zoekTekst.trimmed().toLower() : QString();
    Rijen r;
    // With 32 inputs the first 16 are listed; a search lifts the cut, so all its matches show.
    r.afgekapt = k > maxRijen && zoek.isEmpty() && !toonAlle;
    for (int n = 1; n <= k; ++n)
        if (zoek.isEmpty() || past(n, zoek, info, apparaat.kanaalNamen))
            r.ingangen << n;
    if (r.afgekapt && r.ingangen.size() > maxRijen)
        r.ingangen.resize(maxRijen);
    return r;
}

QList<int> gebruikteIngangen(const QList<AudioModel::Rij>& rijen, const QString& apparaat, int kanalen)
{
    // From the rows, not the inputs: a row names one input, a device may have many.
    QSet<int> gebruikt;
    for (const AudioModel::Rij& r : rijen)
        if (r.devNaam == apparaat && r.ch >= 0 && r.ch < kanalen && !r.naam.trimmed().isEmpty())
            gebruikt.insert(r.ch + 1);
    QList<int> uit(gebruikt.cbegin(), gebruikt.cend());
    // A QSet has no fixed order.
    std::sort(uit.begin(), uit.end());
    return uit;
}

QStringList sprekers(const QList<AudioModel::Rij>& rijen, const QString& apparaat, int n)
{
    QStringList uit;
    for (const AudioModel::Rij& r : rijen)
        if (r.devNaam == apparaat && r.ch == n - 1 && !r.naam.trimmed().isEmpty())
            uit << r.naam.trimmed();
    return uit;
}

QString zonderStuurtekens(const QString& tekst)
{
    QString uit;
    uit.reserve(tekst.size());
    for (const QChar c : tekst)
        if (c.unicode() >= 32 && c.unicode() != 127)
            uit += c;
    return uit;
}

QString eersteTekens(const QString& tekst, int aantal)
{
    // Counts graphemes, so a letter with a combining accent is never split.
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, tekst);
    int geteld = 0;
    while (geteld < aantal && grenzen.toNextBoundary() != -1)
        ++geteld;
    if (geteld < aantal || grenzen.position() < 0)
        return tekst;
    return tekst.left(grenzen.position());
}

} // namespace ApparaatRegels
