#pragma once

#include "controls/view/SleutelRijen.h"
#include "core/Tijden.h"
#include "peers/model/KanaalRoutering.h"
#include "peers/model/LanKoppelen.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class DRij;
class Icoon;
class Knop;
class LanKnop;
class QVBoxLayout;
class Regel;
template <class T>
class Instelling;
class LanStaat;
class PanelenStaat;
class ZijbalkStaat;
class Schakelaar;
class SFInvoer;
class DSectieKop;
class TekstBlok;

// One computer the engine found: its name, address and hint line, and on the right
// whether it is linked, the invitation's state or the invite button.
class GevondenMacRij : public QWidget {
public:
    enum class Rechts { verbonden, code, gestuurd, knop };
    struct Inhoud {
        QString id;
        QJsonObject apparaat;
        QString naam;
        QString adres;
        QString hint;
        bool hintFout = false; // a refusal's advice, else the different-network line
        Rechts rechts = Rechts::knop;
        QString code;
        bool verbonden = false;
        bool operator==(const Inhoud&) const = default;
    };
    static constexpr qreal straal = 7;

    GevondenMacRij(std::function<void(const QString&, const QJsonObject&)> nodigUit, QWidget* ouder = nullptr);
    void zet(const Inhoud& inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }
    LanKnop* knop() const { return m_knop; }
    TekstBlok* hint() const { return m_hint; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Inhoud m_inhoud;
    Icoon* m_icoon;
    Regel* m_naam;
    Regel* m_adres;
    TekstBlok* m_hint;
    QWidget* m_verbonden;
    Regel* m_verbondenTekst;
    Regel* m_rechtsTekst;
    LanKnop* m_knop;
};

// The drawer's network page: whether this computer can be found and shares its
// transcript, its name and address, the found computers, the connected computers and a
// connection by typed address. It holds no LAN logic: a change is a request to
// the engine, and what it shows comes from the LAN state the engine reports.
// Its pairing attempts live as long as the page.
class NetwerkPagina : public QWidget {
public:
    static constexpr int boven = 24;
    static constexpr int opzij = 24;
    static constexpr int onder = 4;
    static constexpr int naamBreedte = 280;
    static constexpr int kaartTussen = 14;
    // How far the manual connection's button sits past the page's edge.
    static constexpr int handUitsteek = 8;

    // What the page and its cards read and change; the cards' remove question goes up through panelen.
    struct Modellen {
        LanStaat& lan;
        const ZijbalkStaat& zijbalk;
        PanelenStaat& panelen;
        const SchermNu& nu;
    };

    explicit NetwerkPagina(Modellen modellen, QWidget* ouder = nullptr);

    // This computer's settings as the engine reports them.
    static bool ikVlag(const QJsonObject& ik, const QString& sleutel);
    static QString ikNaam(const QJsonObject& ik);
    static QStringList ikIps(const QJsonObject& ik);
    // The names of the linked computers whose link is not encrypted, hosts first, each id once.
    static QStringList onversleuteld(const QList<QJsonObject>& hosts, const QList<QJsonObject>& peers);
    // The ids of the connected computers: peers, then hosts, each non-empty id once.
    static QStringList verbondenIds(const QList<QJsonObject>& peers, const QList<QJsonObject>& hosts);
    // A found computer counts as linked when it is a connected peer or any host.
    static bool gekoppeld(const QString& id, const QList<QJsonObject>& peers, const QList<QJsonObject>& hosts);

    void wisselIk(const Instelling<bool>& instelling);
    void bewaarNaam();
    void handmatigVerbinden();

    LanKoppelen& koppelen() { return *m_koppelen; }
    // The parts, for tests and the gallery.
    Schakelaar* vindbaar() const { return m_vindbaar; }
    Schakelaar* delen() const { return m_delen; }
    DRij* deelRij() const { return m_deelRij; }
    SFInvoer* naamVeld() const { return m_naamVeld; }
    Knop* opslaan() const { return m_opslaan; }
    Regel* adres() const { return m_adres; }
    TekstBlok* nietVersleuteld() const { return m_noot; }
    TekstBlok* geenGevonden() const { return m_geenGevonden; }
    QList<GevondenMacRij*> gevonden() const;
    QWidget* verbondenSectie() const { return m_verbonden; }
    // The card of each connected computer, in list order.
    QList<QWidget*> macKaarten() const;
    Knop* handmatigKnop() const { return m_handKnop; }
    QWidget* handmatigVak() const { return m_handVak; }
    SFInvoer* adresVeld() const { return m_adresVeld; }
    Knop* verbindKnop() const { return m_verbindKnop; }
    TekstBlok* handmatigStatus() const { return m_handStatus; }
    // The text of the manual connection's line now; empty: no line.
    QString handmatigStatusTekst() const;

private:
    void bouw();
    void bouwIk(QVBoxLayout* stapel);
    void bouwMacs(QVBoxLayout* stapel);
    void bouwHandmatig(QVBoxLayout* stapel);
    void ververs();
    void werkNaamKnopBij();
    void werkVerbindKnopBij();
    void werkGevondenBij();
    void werkKaartenBij();
    // Where a connected computer's card comes from; the page keeps it while the id stays listed.
    QWidget* maakMacKaart(const QString& id);

    Modellen m_m;
    LanKoppelen* m_koppelen;
    // The routing choices shown before the engine confirms them, for every card.
    RouteKeuzes* m_routeKeuzes;
    // The page's own state, kept over a rebuild for a new interface language.
    std::optional<QString> m_naam;
    QString m_laatsteIkNaam;
    bool m_handmatigOpen = false;
    QString m_adresTekst;

    QWidget* m_inhoud = nullptr;
    DRij* m_vindRij = nullptr;
    Schakelaar* m_vindbaar = nullptr;
    Schakelaar* m_delen = nullptr;
    DRij* m_deelRij = nullptr;
    DRij* m_naamRij = nullptr;
    SFInvoer* m_naamVeld = nullptr;
    Knop* m_opslaan = nullptr;
    Regel* m_adres = nullptr;
    QWidget* m_nootVak = nullptr;
    TekstBlok* m_noot = nullptr;
    DSectieKop* m_gevondenKop = nullptr;
    TekstBlok* m_geenGevonden = nullptr;
    QWidget* m_gevondenVak = nullptr;
    QVBoxLayout* m_gevondenKolom = nullptr;
    SleutelRijen<QString, GevondenMacRij> m_gevondenRijen;
    QWidget* m_verbonden = nullptr;
    DSectieKop* m_verbondenKop = nullptr;
    QVBoxLayout* m_kaartenKolom = nullptr;
    SleutelRijen<QString, QWidget> m_kaarten;
    Knop* m_handKnop = nullptr;
    QWidget* m_handVak = nullptr;
    TekstBlok* m_handUitleg = nullptr;
    SFInvoer* m_adresVeld = nullptr;
    Knop* m_verbindKnop = nullptr;
    TekstBlok* m_handStatus = nullptr;
};
