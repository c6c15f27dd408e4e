#pragma once

#include "peers/model/KanaalRoutering.h"
#include "peers/model/MacKaartStand.h"

#include <QWidget>

class FoutRegel;
class Icoon;
class LanKnop;
class Regel;
class RouteGroep;
class LanStaat;
class PanelenStaat;
class ZijbalkStaat;
class QHBoxLayout;

// One other computer on the network page: in which directions the link works, the
// operator's actions on it (reconnect, pause or resume, remove) and what this
// computer sends to it and takes from it, channel by channel. Everything it shows
// follows from the screen state at each update; keuzes is the page's table
// of routing choices, shared by all its cards. A removal the engine did not
// take is said under the header.
class MacKaart : public QWidget {
public:
    MacKaart(LanStaat& lan, const ZijbalkStaat& zijbalk, PanelenStaat& panelen, QString id,
             RouteKeuzes& keuzes, QWidget* ouder = nullptr);

    const QString& id() const { return m_id; }
    MacKaartStand stand() const;

    void pauzeer();
    void hervat();
    // Asks first: the link goes on both computers.
    void vergeet();
    void verbindOpnieuw();

    // The chips' actions, worked out from the state at the moment of the click.
    void wisselVerzend(const QString& kanaal);
    void wisselOntvang(const QString& kanaal);
    void allesVerzend();
    void allesOntvang();

    // For tests and the gallery.
    Regel* standRegel() const { return m_standTekst; }
    Regel* glyphRegel() const { return m_glyph; }
    Regel* naamRegel() const { return m_naam; }
    LanKnop* herverbindKnop() const { return m_herverbind; }
    LanKnop* pauzeKnop() const { return m_pauze; }
    LanKnop* hervatKnop() const { return m_hervat; }
    LanKnop* vergeetKnop() const { return m_vergeet; }
    FoutRegel* vergeetFout() const { return m_vergeetFout; }
    RouteGroep* verzendGroep() const { return m_verzend; }
    RouteGroep* ontvangGroep() const { return m_ontvang; }

private:
    void werkBij();
    struct Groep;
    Groep verzendGroep(const MacKaartStand& s) const;
    Groep ontvangGroep(const MacKaartStand& s) const;
    std::optional<std::pair<QString, QString>> misluktMark(Routering::Richting r) const;
    // The ids every send chip stands for, "__chat__" last.
    QStringList verzendIds() const;
    QList<Routering::PeerKanaal> ontvangKanalen() const;
    RouteSet effectief(Routering::Richting richting) const;

    LanStaat& m_lan;
    const ZijbalkStaat& m_zijbalk;
    PanelenStaat& m_panelen;
    QString m_id;
    RouteKeuzes& m_keuzes;
    QColor m_standKleur;
    bool m_naamAfgekapt = false;
    Icoon* m_monitor;
    Regel* m_naam;
    Regel* m_glyph;
    Regel* m_standTekst;
    LanKnop* m_herverbind;
    LanKnop* m_pauze;
    LanKnop* m_hervat;
    LanKnop* m_vergeet;
    FoutRegel* m_vergeetFout;
    RouteGroep* m_verzend;
    RouteGroep* m_ontvang;
};
