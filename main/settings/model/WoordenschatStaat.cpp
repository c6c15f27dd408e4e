/*
 * Changes the vocabulary and keeps the engine state, the stored copy and the engine itself in
 * step. voegToe and verwijder work out a complete new list and hand it to publiceer, which applies
 * it locally through zetLijst and then sends it through the writer, along with the previous list
 * for putting back. importeer reads and filters a file and ends in voegToe. The writer's answers
 * return through its afgerond signal and are published in uitkomst.
 */
#include "settings/model/WoordenschatStaat.h"

#include "core/JS.h"
#include "platform/Leesplek.h"
#include "platform/Schrijfplek.h"
#include "core/InstelSchrijver.h"
#include "core/MotorStaat.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace {

// Canonically equal forms must compare equal, as the operator sees them.
QString vergelijkVorm(const QString& w)
{
    return w.normalized(QString::NormalizationForm_C);
}

// Finds duplicates when adding: "Café" with a combining accent and "café" with a precomposed one
// give the same key.
QString sleutelVan(const QString& w)
{
    return vergelijkVorm(w).toLower();
}

} // namespace

WoordenschatStaat::WoordenschatStaat(MotorStaat& motor, Bewaarder& bewaarder, InstelSchrijver& schrijver,
                                     QObject* ouder)
    : EigenModel(ouder)
    , m_motor(motor)
    , m_bewaarder(bewaarder)
    , m_schrijver(schrijver)
{
    connect(&m_schrijver, &InstelSchrijver::afgerond, this,
            [this](const QString& instelling, quint64 nummer, MotorUitslag uitslag) {
                // The signal names the setting it is about; outcomes of other settings must not
                // end up in uitkomst.
                if (instelling == Instel::vocab.naam())
                    uitkomst = Uitkomst{nummer, uitslag};
            });
}

std::optional<MotorUitslag> WoordenschatStaat::fout() const
{
    return m_schrijver.fout(Instel::vocab);
}

void WoordenschatStaat::vergeetFout()
{
    m_schrijver.vergeet(Instel::vocab.naam());
}

quint64 WoordenschatStaat::laatsteSchrijven() const
{
    return m_schrijver.laatste(Instel::vocab.naam());
}

// Both a new list and one that is put back pass through here, so the state and the stored copy
// change together.
void WoordenschatStaat::zetLijst(const QJsonArray& lijst)
{
    QStringList woorden;
    for (const QJsonValue& w : lijst)
        woorden.append(w.toString());
    m_motor.zetVocab(woorden);
    m_bewaarder.bewaar(QStringLiteral("qn_vocab"), JS::tekst(lijst));
}

void WoordenschatStaat::publiceer(const QStringList& lijst)
{
    // Taken before zetLijst replaces the list; read afterwards, the list to put back would be the
    // new one.
    const QJsonArray voor = QJsonArray::fromStringList(m_motor.vocab.ongevolgd());
    const QJsonArray json = QJsonArray::fromStringList(lijst);
    zetLijst(json);
    m_schrijver.schrijf(Instel::vocab, json,
                        InstelSchrijver::Terug{voor, json, [this](const QJsonValue& terug) { zetLijst(terug.toArray()); }});
}

int WoordenschatStaat::voegToe(const QStringList& woorden)
{
    QSet<QString> bekend;
    const QStringList& oud = m_motor.vocab.ongevolgd();
    for (const QString& w : oud)
        bekend.insert(sleutelVan(w));
    QStringList nieuw;
    for (const QString& woord : woorden) {
        const QString w = woord.trimmed();
        if (w.isEmpty())
            continue;
        const QString k = sleutelVan(w);
        if (bekend.contains(k))
            continue;
        // Recorded at once, so a repeat within the same batch is caught too: "Amen" and "amen"
        // together add only "Amen".
        bekend.insert(k);
        nieuw.append(w);
    }
    // A list that came whole from elsewhere may hold more already: it keeps them, and takes no more.
    nieuw = nieuw.mid(0, std::max<qsizetype>(0, maxWoorden - oud.size()));
    // Without a new word nothing is stored or sent, and laatsteSchrijven keeps its number.
    if (nieuw.isEmpty())
        return 0;
    publiceer(oud + nieuw);
    return int(nieuw.size());
}

bool WoordenschatStaat::vol() const
{
    return m_motor.vocab.ongevolgd().size() >= maxWoorden;
}

bool WoordenschatStaat::verwijder(const QString& woord)
{
    // Case is kept apart here, unlike in voegToe: removing "amen" leaves "Amen", while canonically
    // equal spellings go together.
    const QString weg = vergelijkVorm(woord);
    QStringList over;
    for (const QString& w : m_motor.vocab.ongevolgd())
        if (vergelijkVorm(w) != weg)
            over.append(w);
    // Equal sizes mean nothing matched, so no write goes out.
    if (over.size() == m_motor.vocab.ongevolgd().size())
        return false;
    publiceer(over);
    return true;
}

QStringList WoordenschatStaat::splits(const QString& tekst)
{
    static const QRegularExpression scheiding(QStringLiteral("[\\n\\r,;]"));
    QStringList uit;
    // CRLF yields an empty piece between its two characters, which the test below drops: "a",
    // CRLF, " b;,c" becomes a, b, c.
    for (const QString& stuk : tekst.split(scheiding)) {
        const QString w = stuk.trimmed();
        if (!w.isEmpty())
            uit.append(w);
    }
    return uit;
}

WoordenschatStaat::Import WoordenschatStaat::importeer(const QString& pad)
{
    Import im;
    // Only a regular file, at most the limit: a pipe named like a word list would
    // hold the window for good, and a huge file would flood the list and the engine.
    const Leesplek::Bestand bestand = Leesplek::leesBestand(pad, maxImportBytes);
    if (bestand.uitslag == Leesplek::Bestand::Uitslag::teGroot) {
        im.uitslag = Import::Uitslag::teGroot;
        return im;
    }
    // The result still has its default onleesbaar here, as it does below for bytes that are not
    // valid UTF-8.
    if (bestand.uitslag != Leesplek::Bestand::Uitslag::gelezen)
        return im;
    const QByteArray& bytes = bestand.inhoud;
    // Stateless: a sequence cut off at the end is an error too, not left pending.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString tekst = utf8.decode(bytes);
    if (utf8.hasError())
        return im;

    QStringList stukken;
    for (const QString& w : splits(tekst)) {
        if (!Woordenlijst::neemtAan(w))
            ++im.overgeslagen;
        else
            stukken.append(w);
    }
    // Only separators and blanks were found. If every piece was refused instead, the run goes on
    // and also ends in geenWoorden, with overgeslagen telling why.
    if (stukken.isEmpty() && im.overgeslagen == 0) {
        im.uitslag = Import::Uitslag::geenWoorden;
        return im;
    }

    QSet<QString> bekend;
    for (const QString& w : m_motor.vocab.ongevolgd())
        bekend.insert(sleutelVan(w));
    // The same bound as a showfile's: what the list has no room for is counted, not added.
    const qsizetype ruimte = std::max<qsizetype>(0, maxWoorden - m_motor.vocab.ongevolgd().size());
    // voegToe would drop duplicates and overflow as well, but answers a single number; this pass
    // comes first so the overflow can be counted. With room for 2 and the new words a, b, c, a: a
    // and b are kept, c counts as weggelaten, and the second a is counted nowhere.
    QStringList nieuw;
    for (const QString& w : stukken) {
        const QString k = sleutelVan(w);
        if (bekend.contains(k))
            continue;
        bekend.insert(k);
        if (nieuw.size() >= ruimte)
            ++im.weggelaten;
        else
            nieuw.append(w);
    }
    im.toegevoegd = voegToe(nieuw);
    // The order sets the precedence: one added word is enough for toegevoegd, even when others
    // were left out. geenNieuwe remains for accepted words that were all in the list already.
    im.uitslag = im.toegevoegd > 0 ? Import::Uitslag::toegevoegd
        : im.weggelaten > 0        ? Import::Uitslag::vol
        : stukken.isEmpty()        ? Import::Uitslag::geenWoorden
                                   : Import::Uitslag::geenNieuwe;
    return im;
}

QString WoordenschatStaat::exportTekst(const QStringList& lijst)
{
    // The last word gets its newline too, and an empty list gives an empty text, not one blank
    // line.
    return lijst.isEmpty() ? QString() : lijst.join(u'\n') + u'\n';
}

bool WoordenschatStaat::exporteer(const QString& pad) const
{
    return Schrijfplek::schrijfHeel(pad, exportTekst(m_motor.vocab.ongevolgd()).toUtf8());
}
