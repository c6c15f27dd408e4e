#pragma once

#include "controls/view/Verfbuffer.h"
#include "look/Letter.h"
#include "look/TekstStijl.h"
#include "sidebar/model/Niveaus.h"
#include "sidebar/view/BewerkRij.h"
#include "look/Animatieklok.h"
#include "look/Beweging.h"
#include "sidebar/view/SignaalBron.h"
#include "sidebar/view/SignaalIndicator.h"
#include "sidebar/view/SignaalMeter.h"
#include "sidebar/view/SignaalPunt.h"
#include "sidebar/view/ZijbalkWaarden.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class Werkitem;

// The sizes the sidebar's pieces share, in points.
namespace ZijbalkMaat {
inline constexpr int breedte = 208;
inline constexpr int rij = 192;
inline constexpr int lid = 180; // a group indents its members by 12
inline constexpr int inspringing = 12;
// Top and bottom padding of a row by density.
qreal opvulling(ZijbalkWaarden::Dichtheid d);
// The label's font and line height: 12.5 / 17.5 in minimal density, else 13 / 18.2.
QFont naamLetter(ZijbalkWaarden::Dichtheid d, Gewicht gewicht);
qreal naamHoogte(ZijbalkWaarden::Dichtheid d);
// The second line of the max density.
inline constexpr qreal tweedeHoogte = *Stijlen::zijbalkTweede.regelhoogte;
} // namespace ZijbalkMaat

// Colour a to b by t, opacity included; a clear end takes the other's hue.
QColor mengZacht(QColor a, QColor b, double t);
// A named icon of the icon table, centred on midden.
void tekenZijbalkIcoon(QPainter& p, const QString& naam, qreal grootte, const QColor& kleur, QPointF midden);
// The platform's ease-in-out.
inline constexpr std::array<double, 4> inUit{0.42, 0.0, 0.58, 1.0};

// The trailing strip of a row: a gear that fades in 0.45 s after the pointer
// came onto the row, an optional collapse chevron, and a 24 pt place for the
// signal indicator or the no-device button. Its hover is the row's, handed
// down by the row: the gear works while the row is hovered, faded in or not.
class IconenRij : public QWidget {
public:
    struct Inhoud {
        bool chevron = false;
        bool ingeklapt = false;
        bool pijlDoel = false;
        std::optional<SignaalBron> signaal;
        bool tandwiel = false; // a gear action is set
        QString tandwielHulp;
        bool geenApparaat = false; // the no-device button replaces the indicator
        QString taal;
        bool operator==(const Inhoud&) const = default;
    };

    // The strip's frame is 62 x 15 pt; the widget reaches 3 pt above and below it
    // and 6 pt past its trailing edge, room for the dot's halo and the meter.
    static constexpr int breedte = 62;
    static constexpr int hoogte = 15;
    static constexpr int boven = 3;
    static constexpr int rechts = 6;

    IconenRij(const Niveaus& niveaus, QWidget* ouder = nullptr);

    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }
    void zetRijZweeft(bool zweeft);
    bool rijZweeft() const { return m_rijZweeft; }

    std::function<void()> klap;
    std::function<void()> tandwielActie;
    std::function<void()> geenApparaatActie;

    // In widget coordinates.
    QRectF tandwielVak() const { return QRectF(0, boven, 15, 15); }
    QRectF chevronVak() const { return QRectF(20, boven, 15, 15); }
    double tandwielDekking() const { return m_tandwiel.waarde(); }
    SignaalIndicator* indicator() const { return m_indicator; }
    GeenAudioKnop* geenAudioKnop() const { return m_geenAudio; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    enum class Doel { geen, tandwiel, chevron };
    Doel doelOp(QPointF plek) const;
    void plaatsIndicator();

    const Niveaus& m_niveaus;
    Inhoud m_inhoud;
    bool m_eerste = true;
    bool m_rijZweeft = false;
    Doel m_druk = Doel::geen;
    Animatie m_tandwiel;
    Animatie m_draai; // 0 open, 1 collapsed
    Animatie m_pijlZicht;
    std::shared_ptr<Werkitem> m_inFaden;
    QPointer<SignaalIndicator> m_indicator;
    QPointer<GeenAudioKnop> m_geenAudio;
};

// The small link button of a peer channel row: opens the network settings.
class PeerLinkKnop : public ZijbalkKnop {
public:
    explicit PeerLinkKnop(QWidget* ouder = nullptr);
    void zetHulp(const QString& hulp);

protected:
    void zweefGewijzigd() override;
    void paintEvent(QPaintEvent*) override;

private:
    Animatie m_fase;
};

// One line of the sidebar for a channel, a group or a chat: colour mark, label,
// an optional link button and the icon strip, over a rounded highlight for
// hover and selection. A single click acts after `uitstel` (0 at once), and a
// double click cancels a waiting single click and runs `dubbel`.
class Rij : public QWidget {
public:
    struct Inhoud {
        ZijbalkWaarden::Dichtheid dichtheid = ZijbalkWaarden::Dichtheid::normal;
        int breedte = ZijbalkMaat::rij;
        bool actief = false;
        bool groep = false; // group header: name in capitals, semibold
        bool peer = false;  // a channel of another computer: tinted
        int uitstelMs = 0;
        QColor puntKleur;
        qreal puntHoek = 3;
        qreal puntDekking = 1;
        QString naam; // shown as given: never translated
        Gewicht gewicht = Gewicht::medium;
        qreal naamDekking = 1;
        QString tweede; // the second line (max density); empty for none
        QString hulp;   // tooltip, already in the interface language
        bool link = false;
        QString linkHulp;
        bool iconen = true;
        IconenRij::Inhoud strip;
        bool operator==(const Inhoud&) const = default;
    };

    Rij(const Niveaus& niveaus, QWidget* ouder = nullptr);

    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }

    std::function<void()> tik;
    std::function<void()> dubbel; // empty: a double click does nothing of its own

    IconenRij* iconen() const { return m_iconen; }
    PeerLinkKnop* link() const { return m_link; }
    bool zweeft() const { return m_zweeft; }
    // A single click waits for its delay.
    bool wacht() const;
    // The label as drawn (tests and the gallery).
    QRectF labelVak() const;
    // The second line under the name; empty without one.
    QRectF tweedeVak() const;

    static int hoogteVoor(const Inhoud& inhoud);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void zetZweeft(bool zweeft);
    void enkeleKlik();
    void plaats();

    Inhoud m_inhoud;
    bool m_zweeft = false;
    bool m_druk = false;
    bool m_naDubbel = false;
    std::shared_ptr<Werkitem> m_wacht;
    Animatie m_fase;
    IconenRij* m_iconen = nullptr;
    PeerLinkKnop* m_link = nullptr;
};

// The header line for all channels at the top of the sidebar.
class KopKanalen : public QWidget {
public:
    struct Inhoud {
        QString tekst;
        bool actief = false;
        std::optional<SignaalBron> signaal;
        bool operator==(const Inhoud&) const = default;
    };
    static constexpr int hoogte = 24;

    KopKanalen(const Niveaus& niveaus, QWidget* ouder = nullptr);
    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }
    std::function<void()> tik;
    bool zweeft() const { return m_zweeft; }
    SignaalIndicator* indicator() const { return m_indicator; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const Niveaus& m_niveaus;
    Inhoud m_inhoud;
    bool m_zweeft = false;
    bool m_druk = false;
    QPointer<SignaalIndicator> m_indicator;
    Verfbuffer m_buffer;
};
