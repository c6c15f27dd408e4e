/*
 * Plays made-up speech on the configured channels, from a timer thread or on request. A line goes
 * out as speaking on, a few growing interims, the result and speaking off. The thread picks its
 * channel and text at random, zeg takes them from its caller, and both end in speel, which plays
 * one line at a time. One mutex guards the stop flag, the wake counter and the random source; a
 * second is held while a line plays, so stopping and waking need not wait for it.
 */
#include "Praatsimulator.h"

#include <QJsonArray>
#include <QTime>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

const char* const script[] = {
    "Standby lights cue 42",
    "Go cue 43",
    "Follow spot 2, pick up the singer stage left",
    "Geluid, microfoon drie mag open",
    "Doek gaat over tien seconden",
    "Standby sound cue 17 and video cue 5",
    "Lights 44 go",
    "Follow spot 1, fade out on my go",
    "Iedereen stand-by voor de wissel",
    "Decor, het podium is vrij voor de wagen",
    "Can I get a mic check on headset four",
    "Zaallicht gaat naar half",
    "House to half, thank you",
    "Standby fly cue 9, that is the big flat",
    "Fly 9 go",
    "Regie hier, we starten over twee minuten",
    "Beginners to the stage please",
    "Acteurs op hun plek voor scène drie",
    "Follow spot 3, you are late on the pickup",
    "Geluid, zet de band maar twee dB zachter",
    "Spot twee, iets breder graag",
    "Video standby for the countdown",
    "Stand-by rook, nog tien seconden",
    "Smoke go, keep it low",
    "Lights 45 and sound 18 go together",
    "Deck, the stairs need to come off now",
    "Toneel, de trap moet er nu af",
    "Hold please, we have a problem stage right",
    "We wachten even, er is een probleem rechts",
    "Clear to continue, standby lights 46",
    "Licht 46 go",
    "Interval in five minutes, front of house please",
    "Pauze over vijf minuten, zaal graag sluiten",
    "Standby blackout at the end of the song",
    "Blackout go",
    "Applaus, doek mag weer op",
    "Curtain call, all spots pick up centre",
    "Alle volgspots op het midden voor de buiging",
    "Thank you everyone, that is the end of the show",
    "Bedankt allemaal, goede voorstelling",
};

QString klok()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// With a zaad the random numbers come in a fixed order, so a run can be repeated; without one each
// run differs.
Praatsimulator::Praatsimulator(Toestand& toestand, const Afstelling& afstelling, std::optional<quint32> zaad)
    : m_toestand(toestand)
    , m_afstelling(afstelling)
    , m_rng(zaad ? *zaad : std::random_device{}())
{
}

Praatsimulator::~Praatsimulator()
{
    // The thread uses the members, so it has to be joined before they go.
    stop();
}

// Not to be called while the thread runs: assigning to a joinable std::thread terminates the
// program.
void Praatsimulator::start()
{
    m_draad = std::thread([this] { lus(); });
}

void Praatsimulator::stop()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, or lus could test the flag, miss the notification and sleep its full
        // wait. The join then lasts until a line being played is finished.
        m_stoppen = true;
    }
    m_cv.notify_all();
    if (m_draad.joinable())
        m_draad.join();
}

// Makes lus start its wait again with freshly read settings; no line is spoken for it.
void Praatsimulator::wek()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_generatie;
    }
    m_cv.notify_all();
}

// 1600 gives 100 ms; 8000 would give 500 and is held to 250, and 16 would give 1 and is raised to
// 2.
int Praatsimulator::stapMs(int praatElkeMs)
{
    // 250 ms between interims as in real speech, less when a test wants lines fast.
    return std::clamp(praatElkeMs / 16, 2, 250);
}

// Divides the words over aantal + 1 steps and leaves the last one to the result. Six words with
// aantal 2 give the first 2 and the first 4 words.
QStringList Praatsimulator::tussenstanden(const QString& tekst, int aantal)
{
    const QStringList woorden = tekst.split(u' ', Qt::SkipEmptyParts);
    // No more interims than words, as they would repeat. An empty text still gives one, which is
    // empty.
    aantal = std::clamp(aantal, 1, std::max<int>(1, int(woorden.size())));
    QStringList uit;
    for (int i = 1; i <= aantal; ++i) {
        const int n = int(std::ceil(double(woorden.size()) * i / (aantal + 1)));
        uit << QStringList(woorden.mid(0, std::max(1, n))).join(u' ');
    }
    return uit;
}

void Praatsimulator::lus()
{
    std::unique_lock lock(m_mutex);
    while (!m_stoppen) {
        const quint64 generatie = m_generatie;
        const Scenario nu = m_afstelling.nu();
        // True means a stop or a wake, so the loop starts over without speaking; false means the
        // full time went by. The counter keeps a spurious wake-up from passing for a real one.
        const bool gewekt = m_cv.wait_for(lock, std::chrono::milliseconds(nu.praatElkeMs),
                                          [&] { return m_stoppen || m_generatie != generatie; });
        if (gewekt)
            continue;
        // tik takes this mutex itself and then plays for a while, so holding on to it would hang
        // the thread.
        lock.unlock();
        tik();
        lock.lock();
    }
}

std::optional<qint64> Praatsimulator::tik()
{
    const Scenario nu = m_afstelling.nu();
    if (!nu.praten || !m_toestand.hoort())
        return std::nullopt;
    const QJsonArray kanalen = m_toestand.kanalen();
    if (kanalen.isEmpty())
        return std::nullopt;
    QString kanaal, tekst;
    int tussen = 0;
    {
        // The random source is not thread-safe by itself, hence the lock; it ends before the line
        // is played.
        std::lock_guard lock(m_mutex);
        kanaal = kanalen.at(qsizetype(m_rng() % quint64(kanalen.size()))).toObject().value(QLatin1String("id")).toString();
        tekst = QString::fromUtf8(script[m_rng() % std::size(script)]);
        // Gives 3 to 6 interims, which tussenstanden brings down to the word count for short
        // lines.
        tussen = 3 + int(m_rng() % 4);
    }
    return speel(kanaal, tekst, tussen, stapMs(nu.praatElkeMs), std::nullopt, true);
}

qint64 Praatsimulator::zeg(const QString& kanaal, const QString& tekst, std::optional<bool> notitie)
{
    const int tussen = tekst.count(u' ') >= 2 ? 2 : 1;
    // The value is there for certain: speel answers nullopt only when alsHoort is true. The call
    // blocks for the whole line, with 2 interims and steps of 250 ms about 750 ms.
    return *speel(kanaal, tekst, tussen, stapMs(m_afstelling.nu().praatElkeMs), notitie, false);
}

std::optional<qint64> Praatsimulator::speel(const QString& kanaal, const QString& tekst, int tussen, int stap,
                                            std::optional<bool> notitie, bool alsHoort)
{
    // Keeps lines from the thread and from zeg from mixing their events; the second waits for the
    // first.
    std::lock_guard speelt(m_speelMutex);
    const auto pauze = [stap] { std::this_thread::sleep_for(std::chrono::milliseconds(stap)); };
    // Every event of a line carries the moment the line began, as an utterance's time.
    const QString ts = klok();
    const double off = m_toestand.sessieSeconden();
    const QString ch = QStringLiteral("ch");

    const QJsonObject begin{{QStringLiteral("type"), QStringLiteral("speaking")}, {ch, kanaal}, {QStringLiteral("active"), true}};
    // Only the opening event can be refused. Once it is out the line is played to its end, so
    // speaking on is followed by speaking off.
    if (!alsHoort)
        m_toestand.zend(begin);
    else if (!m_toestand.zendAlsHoort(begin))
        return std::nullopt;
    QString vastgelegd;
    for (const QString& deel : tussenstanden(tekst, tussen)) {
        pauze();
        m_toestand.zend({{QStringLiteral("type"), QStringLiteral("interim")},
                         {ch, kanaal},
                         {QStringLiteral("text"), deel},
                         {QStringLiteral("committed"), vastgelegd},
                         {QStringLiteral("ts"), ts},
                         {QStringLiteral("off"), off}});
        // The text just shown counts as committed in the next interim, so the first carries an
        // empty one and each later one the interim before it.
        vastgelegd = deel;
    }
    pauze();
    // Taken just before the result, so a line that never began uses up no number.
    const qint64 mid = m_toestand.volgendeMid();
    QJsonObject resultaat{{QStringLiteral("type"), QStringLiteral("result")},
                          {ch, kanaal},
                          {QStringLiteral("text"), tekst},
                          {QStringLiteral("ts"), ts},
                          {QStringLiteral("off"), off},
                          {QStringLiteral("mid"), mid}};
    // Without a value the key stays out, which differs from a note that is false; lines from the
    // thread have none.
    if (notitie)
        resultaat.insert(QStringLiteral("note"), *notitie);
    m_toestand.zend(resultaat);
    m_toestand.zend({{QStringLiteral("type"), QStringLiteral("speaking")}, {ch, kanaal}, {QStringLiteral("active"), false}});
    return mid;
}
