#pragma once

#include "controls/view/SleutelRijen.h"
#include "look/Animatieklok.h"
#include "sidebar/model/ZijbalkStaat.h"
#include "transcript/model/Trefwoord.h"
#include "transcript/view/SectieKader.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

class FeedStaat;
class TekstZetsel;
class TrefwoordStaat;

// The right panel's keyword hits of this session, newest on top; a click on a hit
// scrolls the transcript to its line.
class TrefferSectie : public VulSectie {
public:
    TrefferSectie(const TrefwoordStaat& trefwoorden, const ZijbalkStaat& zijbalk, FeedStaat& feed,
                  QWidget* ouder = nullptr);

    // One hit as listed; a click runs the jump.
    class Rij : public QAbstractButton {
    public:
        explicit Rij(QWidget* ouder = nullptr);
        void zet(const TrefwoordTreffer& treffer, const QString& naam, std::optional<QColor> kleur);
        const TrefwoordTreffer& treffer() const { return m_treffer; }
        const QString& naam() const { return m_naam; }
        const std::optional<QColor>& kleur() const { return m_kleur; }

        bool hasHeightForWidth() const override { return true; }
        int heightForWidth(int breedte) const override;
        QSize sizeHint() const override;
        QSize minimumSizeHint() const override;

    protected:
        void paintEvent(QPaintEvent*) override;
        void resizeEvent(QResizeEvent*) override;

    private:
        TekstZetsel* fragment(qreal breedte) const;
        void zetZweeft(bool zweeft);

        TrefwoordTreffer m_treffer;
        QString m_naam;
        std::optional<QColor> m_kleur;
        QColor m_fragmentKleur;
        mutable std::unique_ptr<TekstZetsel> m_fragment;
        bool m_zweeft = false;
        qreal m_zweefMix = 0;
        Animatie m_zweefAnimatie;
    };

    // The rows top to bottom, as shown.
    QList<Rij*> rijen() const;
    bool leeg() const;
    PaneelLeeg* leegVlak() const { return m_lijst->leeg; }

    // The name a hit shows for its channel: the operator's name, else the
    // channel's own, else the channel id as the hit holds it.
    static QString naamVoor(const QString& ch, const QList<ZijbalkStaat::Kanaal>& kanalen,
                            const QMap<QString, QString>& namen);

    // The header line's name box: never wider than 96 pt, 0 when the time and
    // the keyword take all the width.
    struct KopMaten {
        qreal naam = 0;
        qreal pilX = 0;
        qreal pil = 0;
    };
    static KopMaten kopMaten(qreal breedte, qreal tijd, qreal naam, qreal trefwoord, bool metTrefwoord);

    static constexpr qreal maxNaam = 96;

private:
    void werkBij();

    const TrefwoordStaat& m_trefwoorden;
    const ZijbalkStaat& m_zijbalk;
    FeedStaat& m_feed;
    std::optional<SectieLijst> m_lijst;
    SleutelRijen<qint64, Rij> m_rijen;
};
