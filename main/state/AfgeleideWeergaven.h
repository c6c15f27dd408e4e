#pragma once

#include "observation/GefilterdeLijst.h"
#include "observation/Waarneming.h"
#include "screen/model/PanelenStaat.h"
#include "settings/model/LadeStaat.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "transcript/model/ChatBericht.h"
#include "transcript/model/SessieTellingen.h"
#include "transcript/model/TranscriptStaat.h"
#include "transcript/model/TxRegel.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// What the screen shows of the models: the lines and messages the filter lets
// through, the search hits and the counts. Each is kept and follows only what
// changed in the lists it reads.
class AfgeleideWeergaven {
public:
    using Groep = ZijbalkStaat::Groep;

    AfgeleideWeergaven(TranscriptStaat& transcript, PanelenStaat& panelen, const ZijbalkStaat& zijbalk,
                       const LadeStaat& lade);
    ~AfgeleideWeergaven();
    AfgeleideWeergaven(const AfgeleideWeergaven&) = delete;
    AfgeleideWeergaven& operator=(const AfgeleideWeergaven&) = delete;

    QList<TxRegel> zichtbareRegels() const { return (*m_zichtbareRegels)(); }
    QList<ChatBericht> chatBerichtenVoorFilter() const { return (*m_chatVoorFilter)(); }
    QStringList zoekTreffers() const;
    std::optional<QString> huidigeTreffer() const;
    // Step from the hit shown (the index clamped to the list), wrapping around.
    void volgendeTreffer();
    void vorigeTreffer();
    // The position of the current hit in a list of `aantal` hits, as shown and stepped from.
    static qint64 getoondeIndex(qint64 index, qint64 aantal);
    qint64 aantalRegels() const { return m_transcript.tx().size(); }
    qint64 aantalWoorden() const { return m_tellingen.woorden(); }
    // The session's line and word counts, kept per change of the lines.
    const SessieTellingen& tellingen() const { return m_tellingen; }
    // Whether lines flash (the display setting alertFlash).
    bool alertFlash() const;

    // The rules, as plain functions.
    static QList<TxRegel> regelsVoorFilter(const QList<TxRegel>& tx, const QString& filter, const QList<Groep>& groepen,
                                           const QSet<QString>& verborgen);
    static QList<ChatBericht> berichtenVoorFilter(const QList<ChatBericht>& berichten, const QString& filter,
                                                  const QList<Groep>& groepen);
    // The same rules for one line and one message.
    struct FilterSleutel {
        QString filter;
        QList<Groep> groepen;
        QSet<QString> verborgen;
        bool operator==(const FilterSleutel&) const = default;
    };
    static bool regelPast(const TxRegel& r, const FilterSleutel& f);
    static bool berichtPast(const ChatBericht& b, const FilterSleutel& f);
    static QStringList treffers(const QList<TxRegel>& regels, const QList<ChatBericht>& berichten, const QString& term);
    static qint64 woorden(const QList<TxRegel>& tx);

private:
    class ZoekIndex;
    FilterSleutel filterSleutel() const;

    TranscriptStaat& m_transcript;
    PanelenStaat& m_panelen;
    const ZijbalkStaat& m_zijbalk;
    const LadeStaat& m_lade;
    std::unique_ptr<Waarneming::GefilterdeLijst<TxRegel, FilterSleutel>> m_zichtbareRegels;
    std::unique_ptr<Waarneming::GefilterdeLijst<ChatBericht, FilterSleutel>> m_chatVoorFilter;
    std::unique_ptr<ZoekIndex> m_zoekIndex;
    SessieTellingen m_tellingen;
};
