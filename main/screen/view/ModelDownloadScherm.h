#pragma once

#include "models/model/ModelDownload.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class VoortgangGolf;
class BootStage;
class DownloadStand;
class Knop;
class MotorStaat;
class QVBoxLayout;
class Regel;
class SchermBediening;
class TaalKnop;
class TekstBlok;
class WebScroll;

// The check box of an engine card, drawn in an 18-point square.
class EngineVinkvak : public QWidget {
public:
    explicit EngineVinkvak(QWidget* ouder = nullptr);
    void zet(bool aan, qreal dekking);
    bool aan() const { return m_aan; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_aan = false;
    qreal m_dekking = 1;
};

// One offered engine: its name, size and description, ticked or not. A click
// anywhere ticks or unticks it, unless the engine cannot run here.
class EngineKaart : public QWidget {
public:
    EngineKaart(std::function<void(const QString&)> wissel, QWidget* ouder = nullptr);
    void zet(const QJsonObject& engine, bool aan);

    QString id() const;
    bool aan() const { return m_aan; }
    bool beschikbaar() const;
    bool zweeft() const { return m_zweeft; }
    // The texts of an entry, as the card shows them.
    static QString titel(const QJsonObject& engine);
    static QString grootteTekst(const QJsonObject& engine);
    static QString omschrijving(const QJsonObject& engine);
    static std::optional<QString> reden(const QJsonObject& engine);

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    class Badge;
    void vul();

    std::function<void(const QString&)> m_wissel;
    QJsonObject m_engine;
    bool m_aan = false;
    bool m_zweeft = false;
    EngineVinkvak* m_vink;
    Regel* m_titel;
    Badge* m_badge;
    Regel* m_grootte;
    TekstBlok* m_omschrijving;
    TekstBlok* m_reden;
};

// A failure: an optional title over its explanation, on a red-tinted box.
class FoutVak : public QWidget {
public:
    explicit FoutVak(QWidget* ouder = nullptr);
    void zet(const std::optional<QString>& kop, const QString& tekst);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void vul();

    std::optional<QString> m_kopTekst;
    QString m_tekst;
    TekstBlok* m_kop;
    TekstBlok* m_tekstBlok;
};

// The speech model download screen over the whole window: the choice card of
// engines with its error box and action button, then the download itself on
// the boot stage with the wave of bars and the percentage. Reads the download
// model; the buttons and cards call its operations.
class ModelDownloadScherm : public QWidget {
public:
    // With kiesTaal, a language button in the top trailing corner: a first start can still switch.
    ModelDownloadScherm(ModelDownload& model, const MotorStaat& motor, QWidget* ouder = nullptr,
                        std::function<void(const QString& code)> kiesTaal = {});
    ~ModelDownloadScherm() override;

    // The error box's text of a message, in the interface language.
    static QString meldingTekst(const ModelDownload::Melding& melding);
    // The place of the running download in its series, when there is more than one.
    static std::optional<QString> vanTekst(const ModelDownload::Positie& positie);

    // What tests and the gallery look at.
    const QList<EngineKaart*>& kaarten() const { return m_kaarten; }
    Knop* knop() const { return m_knop; }
    FoutVak* foutVak() const { return m_fout; }
    BootStage* stage() const { return m_stage; }
    VoortgangGolf* golf() const { return m_golf; }
    DownloadStand* stand() const { return m_stand; }
    WebScroll* scroll() const { return m_scroll; }
    TaalKnop* taalKnop() const { return m_taalKnop; }
    std::optional<QString> foutKop() const { return m_foutKop; }
    QString foutTekst() const { return m_foutTekst; }

    // Keeps the screen over scherm while the downloads are not done and the
    // model status is known; a fresh screen each time it is needed.
    // Its language button is part of it, so Tab and the bus find it in the layer on top.
    static std::function<QWidget*()> leg(QWidget* scherm, ModelDownload& model, const MotorStaat& motor,
                                         SchermBediening& bediening);
    // The language button's distance from the top and trailing edges.
    static constexpr int taalKnopMarge = 14;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    class Buiten;
    void volg();
    void volgThemaSchakelaars();
    void vulKeuze();
    void vulDownload();
    void plaatsTaalKnop();
    std::optional<QJsonObject> lopendeEngine() const;

    const MotorStaat& m_motor;
    ModelDownload& m_model;
    bool m_zichtbaar = false;
    // The choice card
    WebScroll* m_scroll;
    Buiten* m_buiten;
    TekstBlok* m_titel;
    Regel* m_onder;
    TekstBlok* m_intro;
    QVBoxLayout* m_kaartLijst;
    QList<EngineKaart*> m_kaarten;
    TekstBlok* m_hint;
    FoutVak* m_fout;
    Knop* m_knop;
    bool m_knopBezig = false;
    bool m_knopGezet = false;
    std::optional<QString> m_foutKop;
    QString m_foutTekst;
    // The download
    BootStage* m_stage;
    VoortgangGolf* m_golf;
    DownloadStand* m_stand;
    TaalKnop* m_taalKnop = nullptr;
};
