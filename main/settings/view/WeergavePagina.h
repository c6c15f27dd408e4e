#pragma once

#include "settings/view/LadePaginas.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>

class DRij;
class LadeStaat;
class Schakelaar;
class Segment;
class TrefwoordStaat;
class ZijbalkStaat;

// Rows that each show one display setting and write it on a click: a segment
// marks what the key reads by its rule, a switch negates what it reads at the
// moment of the click. Rows are built once and set in place on every change of
// the settings; a new interface language builds them anew.
class WeergaveRijen : public QWidget {
public:
    struct Optie {
        const char* waarde;
        const char* label; // a key of the text table; none: the value itself
    };

    WeergaveRijen(LadeStaat& lade, QMargins marges, QWidget* ouder = nullptr);

    // The row's segment or switch for a display key, for tests and the gallery.
    Segment* segment(const QString& sleutel) const { return m_segmenten.value(sleutel); }
    Schakelaar* schakelaar(const QString& sleutel) const { return m_schakelaars.value(sleutel); }
    DRij* rij(const QString& sleutel) const { return m_rijen.value(sleutel); }

protected:
    // Adds the rows in order; bouw runs again after a language switch.
    virtual void bouw() = 0;
    virtual void ververs();

    void segmentRij(const char* sleutel, const char* label, const char* tip, QList<Optie> opties, bool streep = true);
    void schakelRij(const char* sleutel, const char* label, const char* tip, bool streep = true, bool sub = false,
                    std::function<void(bool)> schrijf = {});
    void voegToe(QWidget* w);
    // Rows from here on go into a new block with these margins.
    void nieuwBlok(QMargins marges);
    // After a language switch: the rows anew, set from the settings at once.
    void bouwOpnieuw();

    LadeStaat& m_lade;

private:

    QWidget* m_inhoud = nullptr;
    QMargins m_marges;
    QMargins m_eersteMarges;
    QMap<QString, Segment*> m_segmenten;
    QMap<QString, QList<Optie>> m_opties;
    QMap<QString, Schakelaar*> m_schakelaars;
    QMap<QString, DRij*> m_rijen;
};

// The Chat tab: how transcript and chat lines look.
class ChatTab : public WeergaveRijen {
public:
    explicit ChatTab(LadeStaat& lade, QWidget* ouder = nullptr);

protected:
    void bouw() override;
};

// The General tab: theme, the two accessibility aids and, under them, what the
// session panel shows. The system-figures switch also tells the engine.
class AlgemeenTab : public WeergaveRijen {
public:
    explicit AlgemeenTab(LadeStaat& lade, QWidget* ouder = nullptr);

protected:
    void bouw() override;
    void ververs() override;
};

// The drawer's display page: the tab the sub-menu chose. Each tab is built the
// first time it shows and kept while the page lives.
class WeergavePagina : public QWidget {
public:
    WeergavePagina(LadeStaat& lade, ZijbalkStaat& zijbalk, TrefwoordStaat& trefwoorden, QWidget* ouder = nullptr);

    // The tab id shown and its widget.
    const QString& tabId() const { return m_tabId; }
    QWidget* tab() const { return m_tabs.value(m_tabId); }

    // The tab a tab id shows: ids other than the three named give the General tab.
    static QString tabVoor(const QString& id);

private:
    void kiesTab(const QString& id);

    LadeStaat& m_lade;
    ZijbalkStaat& m_zijbalk;
    TrefwoordStaat& m_trefwoorden;
    QString m_tabId;
    QMap<QString, QWidget*> m_tabs;
};

// The keyword tab of the display page, built by its own part of the drawer.
QWidget* maakTrefwoordenTab(TrefwoordStaat& trefwoorden, LadeStaat& lade);
