#pragma once

#include "controls/view/KeuzePopup.h"
#include "controls/view/Knop.h"
#include "look/ThemaTokens.h"

#include <QString>

#include <functional>

// The language button: a globe, the name of the current language and a
// chevron; a press opens the pop-up list of every offered language with the
// current one ticked. It changes nothing itself: the picked code goes to kies,
// also when it is the current one.
class TaalKnop : public Knop {
public:
    using Kies = std::function<void(const QString& code)>;
    // Where the button takes its colours; by default the look in force.
    using Kleuren = std::function<const ThemaTokens&()>;

    TaalKnop(QString huidig, Kies kies, QWidget* ouder = nullptr);

    void zetHuidig(const QString& huidig);
    const QString& huidig() const { return m_huidig; }
    void zetKleuren(Kleuren kleuren);

    // The name of an offered code, or the code itself.
    static QString label(const QString& huidig);
    // The list the button opens: every offered language under its own name.
    static KeuzeOpties opties();

    static constexpr qreal hoogteKnop = 26;
    static constexpr qreal opvulling = 10;
    static constexpr qreal tussenruimte = 6;
    static constexpr qreal straal = 7;
    static constexpr qreal wereldMaat = 12;
    static constexpr qreal pijlMaat = 8;

protected:
    qreal natuurlijkeBreedte() const override;
    qreal hoogte() const override { return hoogteKnop; }
    qreal hoekStraal() const override { return straal; }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}

private:
    void openOfSluit();

    QString m_huidig;
    Kies m_kies;
    Kleuren m_kleuren;
};
