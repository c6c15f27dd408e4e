#pragma once

#include "controls/view/SleutelRijen.h"

#include <QAbstractButton>
#include <QMap>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class RasterKolommen;
class Regel;
class TekstBlok;

// The arrow before a routing section's title: right for what this computer sends,
// left for what it receives. Drawn on a 16-unit grid.
class RichtingPijl : public QWidget {
public:
    static constexpr qreal maat = 13;

    explicit RichtingPijl(QWidget* ouder = nullptr);
    void zetInkomend(bool inkomend);
    bool inkomend() const { return m_inkomend; }
    static QPainterPath pad(bool inkomend, qreal breedte);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_inkomend = false;
};

// The small "all" toggle in a section's header.
class AllesKnop : public QAbstractButton {
public:
    explicit AllesKnop(std::function<void()> actie, QWidget* ouder = nullptr);
    void zet(const QString& tekst, bool aan);
    bool aan() const { return m_aan; }
    bool zweeft() const { return m_zweeft; }
    QString getoond() const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& punt) const override;

private:
    void zetLabel();

    bool m_aan = false;
    bool m_zweeft = false;
    Regel* m_label;
};

// One channel (or the chat) of a routing section: a check box and its name in
// a capsule, in the channel's colour while it is on.
class RouteChip : public QAbstractButton {
public:
    // The check mark's contrast of a chip without a colour of its own.
    static constexpr const char* standaardKleur = "#74A6E2";
    static constexpr qreal doos = 14;

    struct Inhoud {
        QString tekst;
        std::optional<QString> kleur;
        bool aan = false;
        QString tipAan;
        QString tipUit;
        bool operator==(const Inhoud&) const = default;
    };

    explicit RouteChip(std::function<void()> actie, QWidget* ouder = nullptr);
    void zet(const Inhoud& inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }
    bool zweeft() const { return m_zweeft; }
    QColor chipKleur() const;
    // The label's colour as it stands: on, the channel's hue reading at 4.5:1 on its tint.
    QColor labelKleur() const;
    static constexpr qreal tint = 0.22;
    static constexpr qreal zweefTint = 0.3;

    // Dark on a light colour, white on a dark one or on a text that is no six-digit hex colour.
    static QColor vinkjeKleur(const QString& kleur);
    // The mark on a 16-unit grid in a square of the given size at hoek, moved so
    // that its grid sits on whole points when the square's window origin is oorsprong.
    static QPainterPath vinkje(QPointF hoek, qreal maat, QPointF oorsprong);

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& punt) const override;

private:
    void zetLabel();
    QRectF doosVak() const;

    Inhoud m_inhoud;
    bool m_zweeft = false;
    Regel* m_label;
};

// The dot after a section's title: connected, connecting or off.
class RoutePunt : public QWidget {
public:
    enum class Status { aan, bezig, uit };
    explicit RoutePunt(QWidget* ouder = nullptr);
    void zet(Status status);
    Status status() const { return m_status; }
    QColor kleur() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Status m_status = Status::uit;
};

// One routing section of a peer card: a divider, the header (arrow, title,
// failure mark, dot, all toggle), the notes for an offline computer, and the chips
// in columns. The chips keep their widgets by key while they stay listed.
class RouteGroep : public QWidget {
public:
    using Status = RoutePunt::Status;

    struct Inhoud {
        QString titel;
        bool inkomend = false;
        Status status = Status::uit;
        bool alles = false;
        QString allesTip;
        QString allesTekst;
        bool allesKnop = true;
        std::optional<QString> offline;
        std::optional<QString> geenKanalen;
        // A change the engine did not take: the mark's text and its tooltip.
        std::optional<std::pair<QString, QString>> mislukt;
    };

    struct Chip {
        QString sleutel;
        RouteChip::Inhoud inhoud;
    };

    // allesActie runs on the all toggle; chipActie with the chip's key.
    RouteGroep(std::function<void()> allesActie, std::function<void(const QString&)> chipActie,
               QWidget* ouder = nullptr);
    void zet(const Inhoud& inhoud, const QList<Chip>& chips);

    QStringList chipSleutels() const { return m_chips.volgorde(); }
    RouteChip* chip(const QString& sleutel) const { return m_chips.rij(sleutel); }
    AllesKnop* allesKnop() const { return m_alles; }
    RichtingPijl* pijl() const { return m_pijl; }
    RoutePunt* punt() const { return m_punt; }
    Regel* misluktMark() const { return m_mislukt; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<void(const QString&)> m_chipActie;
    RichtingPijl* m_pijl;
    Regel* m_titel;
    Regel* m_mislukt;
    RoutePunt* m_punt;
    AllesKnop* m_alles;
    TekstBlok* m_offline;
    TekstBlok* m_geenKanalen;
    RasterKolommen* m_raster;
    SleutelRijen<QString, RouteChip> m_chips;
};
