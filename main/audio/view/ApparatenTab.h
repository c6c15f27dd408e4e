#pragma once

#include "audio/view/ApparaatRegels.h"
#include "controls/view/SleutelRijen.h"
#include "observation/Waarneming.h"

#include <QMap>
#include <QSet>
#include <QWidget>

#include <optional>

class ApparaatKaart;
class AudioModel;
class FoutRegel;
class QVBoxLayout;
class Regel;

// The devices tab: one card per input device, where the operator hides the
// device from the choices, picks which inputs are offered and names them.
// Every finished edit is one undo step and one `apparaten` request; a drag
// over check boxes changes the settings as it goes and saves at the end. A line
// above the cards says when the engine did not take the last edit.
class ApparatenTab : public QWidget {
public:
    explicit ApparatenTab(AudioModel& m, QWidget* ouder = nullptr);
    ~ApparatenTab() override;

    AudioModel& model() const { return m_m; }

    // The cards open in this run; a new tab opens these.
    static QSet<QString> laatstOpen;

    // One press over the check boxes of a device.
    struct Sleep {
        QString dev;
        bool waarde = false;
        ApparaatRegels::ApMap vorig;
        bool klaar = false;
    };

    template <class T>
    using Veld = Waarneming::EigenVeld<ApparatenTab, T>;

    // View state.
    Veld<std::optional<QString>> bewerk; // "device|n" of the name being edited
    Veld<QMap<QString, QString>> zoek;
    Veld<QSet<QString>> toonAlle;
    Veld<QSet<QString>> open;
    QString conceptTekst; // plain: the name field's text
    int focusVraag = 0;    // plain
    bool geannuleerd = false; // plain
    QMap<QString, int> anker; // plain
    std::optional<Sleep> sleep; // plain

    // Card operations.
    void wisselOpen(const QString& apparaat);
    // The search over a card's inputs, and its button that shows them all.
    void zoekIngangen(const QString& apparaat, const QString& tekst);
    void toonAlleIngangen(const QString& apparaat);
    void wisselVerborgen(const QString& apparaat);
    void zetIngangen(const std::optional<QList<int>>& ingangen, const QString& apparaat);
    void alleenGebruikt(const QList<int>& gebruikt, const QString& apparaat, int kanalen);
    // Input rows.
    void sleepStap(const QString& apparaat, int kanalen, int kanaal, const QList<int>& lijst, qreal y, bool shift);
    void sleepKlaar();
    void wisselIngang(const QString& apparaat, int kanaal, bool aan);
    void begin(const QString& apparaat, int kanaal);
    void bewaarNaam(const QString& apparaat, int kanaal, const QString& oud);
    void annuleerNaam();

    // The save step: one undo step of the settings before, the new ones, one request.
    void bewaar(const ApparaatRegels::ApMap& nieuw);

    static QString rijSleutel(const QString& apparaat, int n) { return apparaat + QLatin1Char('|') + QString::number(n); }

    ApparaatKaart* kaart(const QString& apparaat) const { return m_kaarten.rij(apparaat); }
    Regel* geenApparaten() const { return m_geen; }
    FoutRegel* foutRegel() const { return m_fout; }

    static constexpr int rijHoogte = 30;
    static constexpr int klapDuur = 120; // ms

private:
    void werkBij();

    AudioModel& m_m;
    Regel* m_geen = nullptr;
    FoutRegel* m_fout = nullptr;
    QVBoxLayout* m_kaartLijst = nullptr;
    SleutelRijen<QString, ApparaatKaart> m_kaarten;
};
