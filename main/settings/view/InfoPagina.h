#pragma once

#include "settings/view/LadeKnop.h"
#include "settings/view/LadePaginas.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class AdresKnop;
class DRij;
class DocumentKnoppen;
class Knop;
class OmslagRij;
class Regel;
class LadeStaat;
class MotorStaat;
class Schakelaar;
class TekstBlok;

// What the information page asks of the program around it. The shell fills
// these once at start; an empty one does nothing.
struct InfoDiensten {
    std::function<QString()> adres {};                        // the support desk's address
    std::function<void(const QJsonObject&)> stuurFeedback {}; // {versie, engine, taal}: diagnostics file and mail draft
    std::function<void()> openLicenties {};
    std::function<void(const QString&)> openDocument {};      // "eula" or "privacy"
    // Run after the drawer was closed by the page's walkthrough button.
    std::function<void()> startRondleiding {};
};

// The drawer's information page: replaying the walkthrough, the program's name
// and version with the update check, the experimental-features switch, the
// safety notice, feedback (the support address copied with a click, and the
// mail), and the credits with the documents. It keeps only the copied notice.
class InfoPagina : public KopPagina {
public:
    explicit InfoPagina(LadeStaat& lade, const MotorStaat& motor, QWidget* ouder = nullptr);

    static InfoDiensten& diensten();

    // The feedback request: the version, and the configuration's engine and
    // language where they are text, else empty.
    static QJsonObject feedbackVerzoek(const QJsonObject& rawConfig, const QString& versie);
    // A licence that may break after every slash, as a long address must.
    static QString breekbaar(const QString& licentie);

    void kopieerAdres();
    void stuurFeedback();

    // The parts, for tests and the gallery.
    Knop* rondleidingKnop() const { return m_rondleiding; }
    Regel* versie() const { return m_versie; }
    Knop* updateKnop() const { return m_update; }
    DRij* experimentRij() const { return m_experimentRij; }
    Schakelaar* experimentSchakelaar() const { return m_experiment; }
    AdresKnop* adresKnop() const { return m_adres; }
    Regel* gekopieerdRegel() const { return m_gekopieerd; }
    bool gekopieerd() const;
    Knop* feedbackKnop() const { return m_feedback; }
    OmslagRij* feedbackIndeling() const { return m_feedbackIndeling; }
    // The credit rows in table order, the Apple row last (shown only while the engine offers it).
    const QList<QWidget*>& creditRijen() const { return m_credits; }
    DocumentKnoppen* documenten() const { return m_documenten; }

    static constexpr auto gekopieerdDuur = std::chrono::milliseconds(1600);

private:
    void voegKopToe(int boven);
    void bouwRondleiding();
    void bouwOver();
    void bouwVeiligheid();
    void bouwFeedback();
    void bouwCredits();
    void werkBij();

    LadeStaat& m_lade;
    const MotorStaat& m_motor;
    Knop* m_rondleiding = nullptr;
    TekstBlok* m_rondleidingTekst = nullptr;
    Regel* m_versie = nullptr;
    Knop* m_update = nullptr;
    DRij* m_experimentRij = nullptr;
    Schakelaar* m_experiment = nullptr;
    TekstBlok* m_veiligheid = nullptr;
    TekstBlok* m_feedbackUitleg = nullptr;
    AdresKnop* m_adres = nullptr;
    Regel* m_gekopieerd = nullptr;
    Knop* m_feedback = nullptr;
    OmslagRij* m_feedbackIndeling = nullptr;
    QList<QWidget*> m_credits;
    DocumentKnoppen* m_documenten = nullptr;
    QList<DKop*> m_koppen; // after the page's own heading
};

// The support address as a link: the info colour, 80 % under the pointer; a
// click copies it.
class AdresKnop : public LadeKnop {
public:
    AdresKnop(std::function<void()> actie, QWidget* ouder = nullptr);
    void zetAdres(const QString& adres);
    const QString& adres() const { return m_adres; }

    static constexpr qreal zweefDekking = 0.8;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void zweefGewijzigd() override;

private:
    QString m_adres;
};

// The three document buttons in a row 12 apart at the trailing edge, or
// stacked 8 apart when the row does not fit.
class DocumentKnoppen : public QWidget {
public:
    explicit DocumentKnoppen(QList<Knop*> knoppen, QWidget* ouder = nullptr);

    bool opEenRij() const { return m_opEenRij; }
    const QList<Knop*>& knoppen() const { return m_knoppen; }

    static constexpr int rijTussen = 12;
    static constexpr int stapelTussen = 8;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breedte) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

private:
    int rijBreedte() const;
    void leg();

    QList<Knop*> m_knoppen;
    bool m_opEenRij = true;
};
