#pragma once

#include "core/MotorKlant.h"
#include "settings/model/Woordenschat.h"
#include "settings/model/WoordenOverzicht.h"
#include "settings/model/WoordenschatStaat.h"
#include "look/Animatieklok.h"
#include "settings/view/LadePaginas.h"
#include "settings/view/VocabChips.h"

#include <QColor>
#include <QHash>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class Icoon;
class Knop;
class QHBoxLayout;
class Regel;
class TekstBlok;
class SFInvoer;
class MotorStaat;
class Werkitem;

namespace Waarneming {
class Volger;
}

// The vocabulary as a field of word chips: add a word, remove one, search,
// narrow to the suspicious ones, import and export as a text file.
class WoordenschatPagina : public KopPagina {
public:
    // Where a file comes from and goes to; empty when the operator cancels.
    // A test puts its own in place of the platform's dialogs.
    struct Bestandsvragen {
        std::function<QString(QWidget* ouder)> open;
        std::function<QString(QWidget* ouder, const QString& naam)> opslaan;
    };
    static Bestandsvragen& bestandsvragen();

    static constexpr auto bewaardDuur = std::chrono::milliseconds(1900);
    static constexpr auto toegevoegdDuur = std::chrono::milliseconds(4000);
    static constexpr auto geenNieuweDuur = std::chrono::milliseconds(3500);
    static constexpr double bewaardVervaagMs = 250;
    static constexpr int maxLijstHoogte = VocabMaat::maxLijstHoogte;
    static constexpr qreal maxWoordBreedte = VocabMaat::maxWoordBreedte;
    static constexpr qsizetype meetPerBeurt = VocabMaat::meetPerBeurt;

    explicit WoordenschatPagina(WoordenschatStaat& woordenschat, const MotorStaat& motor, QWidget* ouder = nullptr);
    ~WoordenschatPagina() override;

    using KopPagina::voegToe;
    void voegToe();
    void importeer();
    void exporteer();
    // Imports the file at the path and shows the result beside the buttons.
    void importeerBestand(const QString& pad);
    void exporteerNaar(const QString& pad);

    // The words shown now, in vocabulary order.
    QStringList getoond() const { return m_getoond; }
    bool alleenVerdacht() const { return m_alleenVerdacht; }
    void zetAlleenVerdacht(bool aan);
    void zetZoek(const QString& zoek);
    void zetNieuw(const QString& nieuw);
    QString bewaard() const { return m_bewaard; }
    // The saved notice's opacity now: it fades in and out on the animation clock.
    qreal bewaardDekking() const { return m_bewaardDekking.waarde(); }
    QString importMelding() const { return m_importMelding; }
    // Every shown word measured: the words out of sight are measured a slice
    // per turn of the event loop, after what shows.
    bool alleGemeten() const;

    // Texts of the page in the interface language.
    static QString redenTekst(Woordenschat::Reden reden);
    static QString aantalTekst(int n);
    static QString importTekst(const WoordenschatStaat::Import& im);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void bouwKop();
    void bouwInvoer();
    void bouwLijst();
    void bouwVoet();
    void werkBij();
    void werkInvoerBij();
    // The shown words: the suspicious ones when asked, narrowed to those that
    // hold the trimmed query in any case.
    void werkLijstBij(bool nieuweLijst);
    void zetChips(const QList<qsizetype>& plekken, bool nieuweLijst, bool betekst);
    void werkMeldingBij();
    void verwijder(const QString& woord);
    void beginActie();
    void naSchrijven(quint64 voor, std::function<void()> genomen);
    void afgerond(quint64 nummer, MotorUitslag uitslag);
    void toonBewaard();
    // A failure is drawn as one and has no timer.
    void toonImportMelding(const QString& tekst, std::optional<std::chrono::milliseconds> duur, bool fout = false);
    // opnieuw: a new save or failure, said again when the notice already says it.
    void volgBewaard(bool opnieuw = false);
    void zetBewaardDekking(qreal dekking);

    WoordenschatStaat& m_woordenschat;
    const MotorStaat& m_motor;
    QString m_nieuw;
    QString m_zoek;
    bool m_alleenVerdacht = false;
    QString m_bewaard;
    std::shared_ptr<Werkitem> m_bewaardTaak;
    QString m_importMelding;
    bool m_meldingFout = false;
    std::shared_ptr<Werkitem> m_importTaak;
    QStringList m_getoond;
    WoordenOverzicht m_lijst;
    std::optional<MotorUitslag> m_bewaardFout;
    bool m_bewaardRood = false; // the header's notice as it shows, fading out included
    QRgb m_look = 0;
    bool m_opnieuwBetekst = false;
    // The write whose answer an action's notice waits for.
    quint64 m_wachtNummer = 0;
    std::function<void()> m_naGenomen;
    QString m_terugNaWeigering; // the word the action waited for added, given back if it is refused
    bool m_importWacht = false;

    Regel* m_aantal = nullptr;
    QWidget* m_bewaardVlak = nullptr;
    Icoon* m_bewaardIcoon = nullptr;
    Regel* m_bewaardTekst = nullptr;
    SFInvoer* m_invoer = nullptr;
    Knop* m_toevoegKnop = nullptr;
    TekstBlok* m_waarschuwing = nullptr;
    QWidget* m_zoekRij = nullptr;
    VocabZoekveld* m_zoekVeld = nullptr;
    VocabVerdachtKnop* m_verdachtKnop = nullptr;
    VocabLijstScroll* m_scroll = nullptr;
    VocabChipVeld* m_veld = nullptr;
    Regel* m_hint = nullptr;
    Knop* m_importKnop = nullptr;
    Knop* m_exportKnop = nullptr;
    TekstBlok* m_melding = nullptr;
    QPointer<Waarneming::Volger> m_volger;
    Animatie m_bewaardDekking;
};
