#pragma once

#include "core/MotorKlant.h"
#include "look/Animatieklok.h"
#include "showfiles/model/ShowfileStaat.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class LanStaat;
class MotorStaat;
class SchermBediening;

// The one short status message at the right end of the top bar: the most urgent
// of a just-finished save, a failed save or autosave, a transcription switch the
// engine did not take, the engine loading, the GPU falling behind, transcription
// paused, or another computer out of reach. Narrow windows get the short texts;
// the paused and network messages take a click.
class BalkMelding : public QWidget {
public:
    enum class Soort { opgeslagen, bewaarFout, autosaveFout, gpu, pauze, laden, lan, nietToegepast };

    // What a message shows: its icon (none for the save confirmation), text,
    // whether the text is cut at maxBreedte, its tooltip and whether it takes a click.
    struct Inhoud {
        QString icoon;
        QString tekst;
        bool beperkt = false;
        QString tip;
        bool klikbaar = false;
    };

    // What the message reads, and what a click on it asks.
    struct Modellen {
        const ShowfileStaat& showfiles;
        const MotorStaat& motor;
        LanStaat& lan;
        SchermBediening& bediening;
    };

    BalkMelding(Modellen modellen, QWidget* ouder = nullptr);

    // The message of the moment, the most urgent first; reads only.
    static std::optional<Soort> soort(const ShowfileStaat& show, const MotorStaat& motor, const LanStaat& lan);
    // The short texts serve windows up to this wide.
    static constexpr qreal compactTot = 1200;
    static bool compact(qreal venster) { return venster <= compactTot; }
    // The widest a limited text may be in a window this wide.
    static qreal maxBreedte(qreal venster) { return venster * 0.5 - 96 - 16 - 19; }
    // An error text as shown: line breaks flattened and at most this many characters.
    static constexpr qsizetype maxFoutTekst = 500;
    static QString foutTekst(const std::optional<QString>& fout);
    // A save error is named by what failed: saving, opening a file, or its own words.
    // A transcription switch not taken says whether the engine refused it or left it unanswered.
    static Inhoud inhoud(Soort soort, bool compact, const std::optional<QString>& bewaarFout,
                         const std::optional<QString>& autosaveFout,
                         ShowfileStaat::FoutBij bij = ShowfileStaat::FoutBij::opslaan,
                         std::optional<MotorUitslag> nietGenomen = std::nullopt);

    // What shows now, for tests and assistive technology.
    std::optional<Soort> getoond() const { return m_soort; }
    const Inhoud& getoondeInhoud() const { return m_inhoud; }
    // The spinner's turn in degrees for a time in seconds.
    static qreal draaiing(double seconden);

    QSize sizeHint() const override;

    // The room the bar leaves between the centred live group and the message's
    // right edge; a limited text never runs into the live group.
    void zetRuimte(std::optional<qreal> ruimte);
    // The widest the text may be now: maxBreedte, within the room left.
    qreal tekstGrens() const;

    // Called after the message or its size changed, for the view that places it.
    std::function<void()> bijWijziging;

    static constexpr qreal hoogte = 16;
    static constexpr qreal icoonMaat = 13;
    static constexpr qreal tussenruimte = 6;
    static constexpr int invloeiMs = 200;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    bool event(QEvent* e) override;

private:
    void werkBij();
    void zetDraaien();
    qreal tekstBreedte() const;
    QRectF icoonVak() const { return QRectF(0, (height() - icoonMaat) * 0.5, icoonMaat, icoonMaat); }

    Modellen m_modellen;
    std::optional<Soort> m_soort;
    Inhoud m_inhoud;
    qreal m_venster = 1180;
    std::optional<qreal> m_ruimte;
    qreal m_dekking = 1;
    Animatie m_invloei;
    Beeldslag m_draai;
};
