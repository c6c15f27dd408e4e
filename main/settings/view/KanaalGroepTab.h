#pragma once

#include "controls/view/SleutelRijen.h"
#include "settings/view/WeergavePagina.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class Regel;
class Schakelaar;
class VoorbeeldPunt;
class VoorbeeldRij;

// A row of colour swatches with the current colour marked; kies hears the
// colour text of a clicked swatch.
struct Kleurkeuze {
    QWidget* widget = nullptr;
    std::function<void(const QString& huidig)> zet;
};
Kleurkeuze maakKleurkeuze(std::function<void(const QString&)> kies);

// The row of the chat or of one channel: its dot, name, a grey second line,
// the visibility switch (channels only) and the swatches.
class KanaalBewerkRij : public QWidget {
public:
    struct Inhoud {
        QString naam;
        QString kleur;
        bool chat = false;
        std::optional<QString> sub;
        bool zichtbaar = true;
        bool operator==(const Inhoud&) const = default;
    };

    // Without wissel the row has no switch.
    KanaalBewerkRij(std::function<void()> wissel, std::function<void(const QString&)> kies, QWidget* ouder = nullptr);

    void zet(const Inhoud& inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }
    Schakelaar* schakelaar() const { return m_schakelaar; }
    VoorbeeldPunt* punt() const { return m_punt; }
    QWidget* stalen() const { return m_stalen.widget; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Inhoud m_inhoud;
    VoorbeeldPunt* m_punt = nullptr;
    Regel* m_naam = nullptr;
    Regel* m_sub = nullptr;
    Schakelaar* m_schakelaar = nullptr;
    Kleurkeuze m_stalen;
};

// The Channel & group tab: how the sidebar draws its rows (indicator, idle
// hiding, two densities), a preview of a group row and a channel row, and one
// row per channel (and the chat) to recolour it or hide its lines.
class KanaalGroepTab : public WeergaveRijen {
public:
    KanaalGroepTab(LadeStaat& lade, ZijbalkStaat& zijbalk, QWidget* ouder = nullptr);

    VoorbeeldRij* groepVoorbeeld() const { return m_groepVoorbeeld; }
    VoorbeeldRij* kanaalVoorbeeld() const { return m_kanaalVoorbeeld; }
    KanaalBewerkRij* chatRij() const { return m_chatRij; }
    // A channel's row by its id; none for an unknown id.
    KanaalBewerkRij* kanaalRij(const QString& id) const { return m_kanaalRijen.rij(id); }

protected:
    void bouw() override;
    void ververs() override;

private:
    ZijbalkStaat& m_zijbalk;
    QWidget* m_lijst = nullptr;
    VoorbeeldRij* m_groepVoorbeeld = nullptr;
    VoorbeeldRij* m_kanaalVoorbeeld = nullptr;
    KanaalBewerkRij* m_chatRij = nullptr;
    SleutelRijen<QString, KanaalBewerkRij> m_kanaalRijen;
};
