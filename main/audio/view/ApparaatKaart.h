#pragma once

#include "audio/model/AudioModel.h"
#include "controls/view/SleutelRijen.h"
#include "look/Animatieklok.h"

#include <QAbstractButton>
#include <QMap>
#include <QWidget>

class ApparatenTab;
class IngangRij;
class QGraphicsOpacityEffect;
class Knop;
class QVBoxLayout;
class Regel;
class SFInvoer;
class Schakelaar;

// The header button of a device card: chevron, name, visible count.
class KaartKop : public QAbstractButton {
public:
    explicit KaartKop(QWidget* ouder = nullptr);
    void zet(const QString& naam, bool verborgen, const QString& telling, bool open, bool animeer);
    qreal draai() const { return m_draai; }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    Regel* m_naam = nullptr;
    Regel* m_telling = nullptr;
    QWidget* m_chevron = nullptr;
    Animatie m_draaiing;
    qreal m_draai = 0;
    bool m_eerst = true;
};

// The link under a cut input list.
class ToonAlleKnop : public QAbstractButton {
public:
    explicit ToonAlleKnop(QWidget* ouder = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

// One device on the devices tab: header with switch, and while open and shown
// the button bar and its input rows.
class ApparaatKaart : public QWidget {
public:
    ApparaatKaart(ApparatenTab& tab, const QString& naam, QWidget* ouder = nullptr);

    void werkBij(const AudioModel::Apparaat& apparaat);

    // "3 of 8 visible" in the language, the form agreeing with the visible count.
    static QString zichtbaarTekst(qint64 zichtbaar, qint64 kanalen, const QString& taal);
    static QString zichtbaarTekst(qint64 zichtbaar, qint64 kanalen);

    KaartKop* kop() const { return m_kop; }
    Schakelaar* schakelaar() const { return m_schakelaar; }
    Knop* alles() const { return m_alles; }
    Knop* niets() const { return m_niets; }
    Knop* alleenGebruikt() const { return m_gebruikt; }
    SFInvoer* zoekVeld() const { return m_zoek; }
    ToonAlleKnop* toonAlle() const { return m_toonAlle; }
    QWidget* openDeel() const { return m_open; }
    // How far the open part has faded in: 0 gone, 1 fully there.
    qreal openDekking() const { return m_openDekking; }
    const Animatie& vervaging() const { return m_vervaag; }
    QWidget* lijst() const { return m_lijst; }
    // The rows shown, in order.
    QList<IngangRij*> rijen() const;
    IngangRij* rij(int n) const { return m_rijen.rij(n); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void toonOpen(bool toon, bool animeer);
    void zetOpenDekking(qreal dekking);

    ApparatenTab& m_tab;
    QString m_naam;
    Animatie m_vervaag;
    QGraphicsOpacityEffect* m_dekking = nullptr;
    qreal m_openDekking = 1;
    KaartKop* m_kop = nullptr;
    Schakelaar* m_schakelaar = nullptr;
    QWidget* m_open = nullptr;
    Knop* m_alles = nullptr;
    Knop* m_niets = nullptr;
    Knop* m_gebruikt = nullptr;
    SFInvoer* m_zoek = nullptr;
    QWidget* m_lijst = nullptr;
    QVBoxLayout* m_rijLijst = nullptr;
    ToonAlleKnop* m_toonAlle = nullptr;
    SleutelRijen<int, IngangRij> m_rijen;
    QList<int> m_gebruikteIngangen;
    int m_kanalen = 0;
};

// One input of an open device card: a check box with "In n", the speakers on
// it and its own name, edited in place.
class IngangRij : public QWidget {
public:
    IngangRij(ApparatenTab& tab, QString apparaat, int n, QWidget* ouder = nullptr);

    struct Stand {
        bool aan = true;
        QStringList sprekers;
        QString eigenNaam;
        QString kanaalNaam;
        bool bewerkt = false;
        bool operator==(const Stand&) const = default;
    };
    void zet(const Stand& stand, int kanalen, const QList<int>& lijst);

    int ingang() const { return m_n; }
    const Stand& stand() const { return m_stand; }
    // The check box and its label, where a press starts.
    QWidget* vinkGebied() const;
    QWidget* naamKnop() const;
    SFInvoer* naamVeld() const { return m_veld; }
    // What the name button shows, and whether it stands in for a missing own name.
    QString naamTekst() const;
    bool plaatshouder() const { return m_stand.eigenNaam.isEmpty(); }

    static constexpr int vinkMaat = 15;
    // The label's least room; a longer word for "In", or more digits, get theirs.
    static constexpr int labelBreedte = 44;
    // Room for "In n" up to the card's last input, the same on every row of the card.
    int labelRuimte() const;
    static constexpr int badgeMax = 110;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    class Vink;
    class Badge;
    class NaamKnop;
    void toonVeld(bool aan);

    ApparatenTab& m_tab;
    QString m_apparaat;
    int m_n = 0;
    Stand m_stand;
    int m_kanalen = 0;
    QList<int> m_lijst;
    Vink* m_vink = nullptr;
    Badge* m_badge = nullptr;
    NaamKnop* m_naamKnop = nullptr;
    SFInvoer* m_veld = nullptr;
};
