#pragma once

#include "transcript/view/TranscriptFeed.h"

#include <QSet>
#include <QWidget>

#include <optional>

class PraatIndicator;
class SchermStaat;

// The feed pane of the middle column: the lines and the chat under the filter as
// one painted list, following the end, with the jump and older-lines buttons, the
// texts under the rows and the speaking indicator. It reads the screen state and
// writes only its own state; the host gives it the row states, which outlive it.
class TranscriptVlak : public QWidget {
public:
    TranscriptVlak(SchermStaat& staat, RegelToestanden& toestanden, QWidget* ouder = nullptr);

    TranscriptFeed* feed() const { return m_feed; }
    PraatIndicator* indicator() const { return m_indicator; }
    // The empty-feed hint is the main screen's; it shows it here.
    void zetLeegHint(QWidget* hint) { m_feed->zetLeegHint(hint); }

    // What the feed shows for `extra` older lines: read under observation.
    FeedInhoud inhoud(qsizetype extra);

    // The rules for one row, as plain functions.
    static QString label(const QString& ch, const std::optional<QString>& naam, const QString& kort, bool note,
                         const QString& stijl);
    static QColor flitsKleur(const QList<TrefwoordGroep>& groepen);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void volgVerzoeken();

    SchermStaat& m_staat;
    TranscriptFeed* m_feed = nullptr;
    PraatIndicator* m_indicator = nullptr;
    // The feed's items last read, for the counter of items added.
    QSet<qint64> m_gezieneRegels;
    QSet<QString> m_gezieneBerichten;
    qint64 m_teller = 0;
    // The requests last seen: each change acts once.
    std::optional<Sprong> m_sprong;
    std::optional<QString> m_treffer;
    bool m_tour = false;
    bool m_autoscroll = true;
};
