#pragma once

#include "audio/view/UitvoerKeuzes.h"
#include "controls/view/SleutelRijen.h"

#include <QMap>
#include <QWidget>

class AudioModel;
class AudioOmgeving;
class FoutRegel;
class HintLabel;
class Icoon;
class Knop;
class LanStaat;
class QVBoxLayout;
class Schakelaar;
class Stemmen;
class Streep;
class TekstBlok;
class TtsKaart;

// The thin progress bar of the voice download: 4 high, at least 4 filled.
class DunneBalk : public QWidget {
public:
    explicit DunneBalk(QWidget* ouder = nullptr);
    void zetDeel(double deel);
    double deel() const { return m_deel; }
    // The filled width in a bar of this width.
    static qreal vulling(double deel, qreal breedte);

    static constexpr int hoogte = 4;
    static constexpr int maxBreedte = 240;

    QSize sizeHint() const override { return {maxBreedte, hoogte}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double m_deel = 0;
};

// Reading chat aloud: the switch with the voice download behind it (progress,
// failure with a retry, or the size it will take), and while it is on one card
// per chat sender, this machine first, under a line for when the engine did
// not take the senders' last change.
class VoorleesSectie : public QWidget {
public:
    VoorleesSectie(AudioModel& m, Stemmen& stemmen, LanStaat& lan, AudioOmgeving& omgeving, QWidget* ouder = nullptr);

    Schakelaar* schakelaar() const { return m_schakelaar; }
    Knop* opnieuw() const { return m_opnieuw; }
    UitvoerKeuzes::StemStatus status() const { return m_status; }
    TekstBlok* statusTekst() const { return m_statusTekst; }
    DunneBalk* balk() const { return m_balk; }
    QList<TtsKaart*> kaarten() const;
    FoutRegel* afzenderFout() const { return m_afzenderFout; }
    FoutRegel* schakelFout() const { return m_schakelFout; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void werkBij();
    void wissel();
    void vraagStemmen();
    void zetKaarten(const QList<UitvoerKeuzes::Afzender>& lijst, const QString& jij);

    AudioModel& m_m;
    Stemmen& m_stemmen;
    LanStaat& m_lan;
    AudioOmgeving& m_omgeving;
    Schakelaar* m_schakelaar = nullptr;
    Knop* m_opnieuw = nullptr;
    TekstBlok* m_melding = nullptr;
    TekstBlok* m_statusTekst = nullptr;
    QWidget* m_voortgang = nullptr;
    DunneBalk* m_balk = nullptr;
    QWidget* m_fout = nullptr;
    TekstBlok* m_foutTekst = nullptr;
    Streep* m_rijStreep = nullptr;
    QWidget* m_afzenders = nullptr;
    FoutRegel* m_afzenderFout = nullptr;
    FoutRegel* m_schakelFout = nullptr;
    QVBoxLayout* m_kaartLijst = nullptr;
    SleutelRijen<QString, TtsKaart> m_kaarten;
    UitvoerKeuzes::StemStatus m_status = UitvoerKeuzes::StemStatus::niets;
};
