#pragma once

#include "controls/view/KeuzePopup.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

class KeuzeMenuKnop;
class QPainter;

// The pick list: one line with the chosen option's text and a down arrow; a
// press anywhere on it opens the pop-up list under (or over) it. It keeps no
// choice of its own: kies gets the option's id, also for
// the option already chosen, and the owner passes the new choice back through
// zet. A box shows only while the pointer is over it. Compact (24 high, "▼")
// unless asked otherwise; disabled, it fades and lets every click through.
class Keuzelijst : public QWidget {
public:
    struct Inhoud {
        KeuzeOpties opties;
        QString gekozen;
        bool uit = false;
        double verzadiging = 1; // towards grey below 1: box, text and arrow
        std::optional<QFont> letter {}; // normal look; Stijlen::keuzelijst when none
        bool compact = true;
        std::optional<QFont> compactLetter {}; // Stijlen::keuzelijstCompact when none
    };

    Keuzelijst(Inhoud inhoud, KeuzePopup::Kies kies, QWidget* ouder = nullptr);
    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }

    // The options as shown, texts and ids as given.
    KeuzeOpties getoond() const;
    // The chosen option's text, else the first option's, else nothing.
    QString label() const;
    bool zweeft() const { return m_zweeft; }
    KeuzeMenuKnop* menuKnop() const { return m_knop; }

    // The width that shows every option whole, arrow and insets included.
    int heelBreedte() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int hoogteNormaal = 28;
    static constexpr int hoogteCompact = 24;
    static constexpr double uitDekking = 0.38;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void ververs();
    // An option's text as the line shows it, in the look's letter.
    Regel::Inhoud labelInhoud(const QString& tekst) const;
    // Room right of the text, for the arrow.
    qreal ruimteNa() const;

    Inhoud m_inhoud;
    KeuzePopup::Kies m_kies;
    KeuzeMenuKnop* m_knop = nullptr;
    bool m_zweeft = false;
};

// The normal look's arrow: a small "v" 14.8 from the right edge of a canvas
// of the given size, stroked in kleur.
void tekenKeuzePijl(QPainter& p, QSizeF canvas, const QColor& kleur);

namespace Omgeving {
// The leading inset of the pick lists' text inside widget; 7 when unset.
void zetKeuzeTekstInset(QWidget* widget, qreal inset);
qreal keuzeTekstInset(const QWidget* widget);
} // namespace Omgeving
