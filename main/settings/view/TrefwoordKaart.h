#pragma once

#include <QAbstractButton>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class FoutRegel;
class Kleurstaal;
class Knop;
class Regel;
class SFInvoer;
class TrefwoordStaat;
class Segment;
class StroomIndeling;

namespace Waarneming {
class Volger;
}

// A group's sound or flash choice: a square that wears the group's colour while
// the choice is on, and fades as a whole unless both the choice and the global
// switch are on. It stays clickable in every state, so a group's choice can be
// changed while the global switch silences it.
class AanUitKnop : public QAbstractButton {
public:
    struct Inhoud {
        QString icoon;
        bool aan = false;
        bool globaal = true;
        QString kleur; // #RRGGBB
        bool operator==(const Inhoud&) const = default;
    };

    AanUitKnop(Inhoud inhoud, std::function<void()> actie, QWidget* ouder = nullptr);
    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }

    // The opacity the whole button is drawn at.
    static double dekking(bool aan, bool globaal);

    static constexpr int maat = 28;

    QSize sizeHint() const override { return {maat, maat}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void nextCheckState() override {}

private:
    Inhoud m_inhoud;
};

// One word of a group in the group's colour, with a mark that removes it.
class WoordChip : public QWidget {
public:
    WoordChip(std::function<void()> wis, QWidget* ouder = nullptr);
    void zet(const QString& tekst, const QColor& kleur, const QString& label);
    QString tekst() const;
    QAbstractButton* wisKnop() const { return m_wis; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_kleur;
    Regel* m_tekst;
    QAbstractButton* m_wis;
};

// The card of one keyword group: its name, its sound, flash, save-as-preset and
// delete buttons, its flash mode, its colour, its words and a field to add one.
// Every control writes through the keyword model by the group's id; the card
// keeps nothing but the word being typed, and follows the record it is given.
class TrefwoordKaart : public QWidget {
public:
    TrefwoordKaart(TrefwoordStaat& trefwoorden, QString id, QWidget* ouder = nullptr);

    // The group's record as it stands and the global alert switches.
    void zet(const QJsonObject& groep, bool geluidAan, bool flitsAan);
    const QString& id() const { return m_id; }

    // The colour a record is stored with, and the one its words are shown in.
    static QString opgeslagenKleur(const QJsonObject& groep);
    static QString getoondeKleur(const QJsonObject& groep);

    SFInvoer* naamVeld() const { return m_naam; }
    AanUitKnop* geluidKnop() const { return m_geluid; }
    AanUitKnop* flitsKnop() const { return m_flits; }
    Knop* presetKnop() const { return m_preset; }
    Knop* wisKnop() const { return m_wis; }
    Segment* modus() const { return m_modus; }
    const QList<Kleurstaal*>& stalen() const { return m_stalen; }
    QList<WoordChip*> chips() const;
    SFInvoer* woordVeld() const { return m_woord; }
    // Says that the engine did not take this group's last word change; hidden otherwise.
    FoutRegel* weigerRegel() const { return m_weigering; }

    static constexpr int hoek = 7;
    static constexpr qreal staalMaat = 22;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void werkBij();
    // The record as the model holds it now; the last one given when it is gone.
    QJsonObject groep() const;
    void schrijf(const QJsonObject& velden);

    TrefwoordStaat& m_trefwoorden;
    QString m_id;
    QJsonObject m_groep;
    bool m_geluidAan = true;
    bool m_flitsAan = true;

    SFInvoer* m_naam = nullptr;
    AanUitKnop* m_geluid = nullptr;
    AanUitKnop* m_flits = nullptr;
    Knop* m_preset = nullptr;
    Knop* m_wis = nullptr;
    Segment* m_modus = nullptr;
    QList<Kleurstaal*> m_stalen;
    QWidget* m_woordenVlak = nullptr;
    StroomIndeling* m_woorden = nullptr;
    QList<WoordChip*> m_chips;
    SFInvoer* m_woord = nullptr;
    FoutRegel* m_weigering = nullptr;
    quint64 m_teruggegeven = 0; // the refusal whose word went back to the field
    QPointer<Waarneming::Volger> m_volger;
};
