#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class PijlGroep;
class RijLayout;

// The chooser of transcription engines and models: options grow from their
// text width to fill the whole width offered. An option that is
// not ready is drawn at half strength but can be chosen; a disabled one
// cannot. Tells which option the pointer is over. A group of radio buttons for
// assistive technology, one stop for the keyboard (see PijlGroep).
class EngSegment : public QWidget {
public:
    struct Keuze {
        QString id;
        QString tekst;
        QString sub;             // the option's tooltip
        bool aanbevolen = false; // for the page; the control draws nothing for it
        bool klaar = true;
        bool uit = false;
        bool operator==(const Keuze&) const = default;
    };
    using Kies = std::function<void(const QString& id)>;
    using Zweeft = std::function<void(const std::optional<QString>& id)>;

    EngSegment(QList<Keuze> keuzes, std::optional<QString> gekozen, Kies kies, Zweeft zweeft = {},
               QWidget* ouder = nullptr);
    void zet(QList<Keuze> keuzes, std::optional<QString> gekozen);
    QAbstractButton* knop(const QString& id) const;
    const QList<Keuze>& keuzes() const { return m_keuzes; }

    // Basis width per option, measured on the texts.
    static QList<qreal> basis(const QList<Keuze>& keuzes);
    // The opacity of an option button.
    static double dekking(bool klaar, bool uit);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void meet();
    void naarPlekInTab(const QList<QAbstractButton*>& leden);

    QList<Keuze> m_keuzes;
    std::optional<QString> m_gekozen;
    Kies m_kies;
    Zweeft m_zweeft;
    RijLayout* m_rij = nullptr;
    PijlGroep* m_groep = nullptr;
    QList<std::pair<QString, QAbstractButton*>> m_knoppen;
};
