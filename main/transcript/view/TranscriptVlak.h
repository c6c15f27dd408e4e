#pragma once

#include "sidebar/model/ZijbalkStaat.h"
#include "transcript/model/FeedOpmaak.h"
#include "transcript/view/TranscriptFeed.h"

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QWidget>

#include <optional>

class AfgeleideWeergaven;
class LadeStaat;
class LanStaat;
class MotorStaat;
class PanelenStaat;
class PraatIndicator;
class TranscriptGebied;

// The feed pane of the middle column: the feed model's lines and messages as one
// painted list, following the end, with the jump and older-lines buttons, the
// texts under the rows and the speaking indicator. It gives the rows their look
// from the models it reads and writes only its own state; the host gives it the row
// states, which outlive it.
class TranscriptVlak : public QWidget, private TranscriptFeed::Bron {
public:
    // What the pane reads: the transcript area first, then the settings, panels,
    // sidebar and other computers its rows' look depends on.
    struct Modellen {
        const TranscriptGebied& gebied;
        const AfgeleideWeergaven& afgeleid;
        const MotorStaat& motor;
        const LadeStaat& lade;
        const PanelenStaat& panelen;
        const ZijbalkStaat& zijbalk;
        const LanStaat& lan;
        // The tour's example: the feed stands scrolled up, so its jump button shows.
        const Waarneming::Veld<bool>& tourOmhoog;
    };

    TranscriptVlak(const Modellen& modellen, RegelToestanden& toestanden, QWidget* ouder = nullptr);

    TranscriptFeed* feed() const { return m_feed; }
    PraatIndicator* indicator() const { return m_indicator; }
    // The empty-feed hint is the main screen's; it shows it here.
    void zetLeegHint(QWidget* hint) { m_feed->zetLeegHint(hint); }

    // The rules for one row, as plain functions.
    static QString label(const QString& ch, const std::optional<QString>& naam, const QString& kort, bool note,
                         const QString& stijl);
    // The label as a screen reader gets it: the short style's name as written, whole.
    static QString voorleesLabel(const QString& ch, const std::optional<QString>& naam, const QString& kort, bool note,
                                 const QString& stijl);
    static QColor flitsKleur(const QList<TrefwoordGroep>& groepen);

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    // Everything a row's look depends on beyond its own item.
    struct Look {
        Weergave::Waarden weergave;
        QList<TrefwoordGroep> groepen;
        QString zoek;
        std::optional<QString> treffer;
        QMap<QString, QString> namen;
        QMap<QString, QString> kleuren;
        QSet<QString> ik;
        QList<ZijbalkStaat::Kanaal> kanalen;
        QMap<QString, QJsonObject> peers;
        std::optional<QString> chatKleur;
        QString chatTitel;
        QString ikId;
        quint8 thema = 0;
        bool operator==(const Look&) const = default;
    };
    // Every row of a channel has the same header look: worked out once per channel.
    struct Kop {
        QString naam;
        QString voorlezen;
        QColor naamKleur;
        QColor puntKleur;
    };

    TranscriptFeed::Kader kader() override;
    bool lookGewijzigd() override;
    TranscriptRegelWeergave regelRij(const TxRegel& regel) override;
    ChatRij::Weergave chatRij(const ChatBericht& bericht) override;
    void volgVerzoeken();

    Modellen m_m;
    TranscriptFeed* m_feed = nullptr;
    PraatIndicator* m_indicator = nullptr;
    std::optional<Look> m_look;
    // Worked out from the look, once per look.
    FeedOpmaak m_opmaak;
    QColor m_flitsKleur;
    std::optional<qint64> m_trefferRegel;
    bool m_eigenRechts = true;
    QHash<std::pair<QString, bool>, Kop> m_koppen;
    // The requests last seen: each change acts once, and what was asked before
    // the pane was built is no request to it.
    std::optional<Sprong> m_sprong;
    std::optional<QString> m_treffer;
    bool m_tour = false;
    bool m_autoscroll = true;
};
