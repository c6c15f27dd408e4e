#pragma once

#include "controls/view/VensterRijen.h"
#include "controls/view/WebScroll.h"
#include "settings/model/WoordenOverzicht.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class Regel;
class SFInvoer;

// The vocabulary page's word list: the search field, the filter toggle and the
// field of word chips in its scroll area.
namespace VocabMaat {
inline constexpr int maxLijstHoogte = 300;
inline constexpr qreal maxWoordBreedte = 240;
// Words measured per turn of the event loop, beyond those in sight.
inline constexpr qsizetype meetPerBeurt = 250;
} // namespace VocabMaat

// The search field: a capsule on the sunken surface with the search icon at
// its start and, while there is text, a mark at its end that clears it. The
// outline takes the accent while the field has the keyboard.
class VocabZoekveld : public QWidget {
public:
    explicit VocabZoekveld(std::function<void(const QString&)> bijTekst, QWidget* ouder = nullptr);

    void zet(const QString& tekst, const QString& plaatshouder, const QString& wisLabel);
    void wis();
    SFInvoer* veld() const { return m_veld; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    std::function<void(const QString&)> m_bijTekst;
    SFInvoer* m_veld;
    QAbstractButton* m_wis;
};

// One word in a capsule with its remove mark; a suspicious word is tinted
// and carries a warning sign. The page judges the word once per change of
// the list and hands the reason in.
class VocabChip : public QWidget {
public:
    VocabChip(const QString& woord, std::optional<Woordenschat::Reden> reden, std::function<void()> wis, QWidget* ouder);

    // The reason as the page judged it now; the texts follow only when it changed.
    void zetReden(std::optional<Woordenschat::Reden> reden);
    // The texts and colours in the language and look of now.
    void zetTeksten();

    bool verdacht() const { return m_reden.has_value(); }
    QAbstractButton* wisKnop() const { return m_wis; }
    Regel* tekst() const { return m_tekst; }
    const QString& woord() const { return m_woord; }

    // The size the chip asks for, without building one: its row's margins and
    // gaps around the sign (when suspicious), the word and the remove mark.
    static QSizeF maat(const QString& woord, bool verdacht);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_woord;
    std::optional<Woordenschat::Reden> m_reden;
    Regel* m_teken;
    Regel* m_tekst;
    QAbstractButton* m_wis;
};

// The capsule that narrows the list to the suspicious words.
class VocabVerdachtKnop : public QAbstractButton {
public:
    explicit VocabVerdachtKnop(QWidget* ouder = nullptr);

    void zet(const QString& tekst, bool aan);
    QSize sizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    Regel* m_label;
};

// As tall as its content, never taller than the cap; past that it scrolls.
class VocabLijstScroll : public WebScroll {
public:
    explicit VocabLijstScroll(QWidget* ouder = nullptr)
        : WebScroll(false, ouder)
    {
    }

    void peil();

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// The shown words as chips in rows, left to right. Only the chips in and
// near the visible part of the scroll area exist, placed from each word's
// size, so a list of thousands costs a few dozen chips. Measuring a word
// takes the typesetter: the words up to the end of sight are measured at
// once, the rest a slice per turn of the event loop, standing in for their
// measure with an estimate meanwhile, so a keystroke or an import never
// waits for words out of sight. The keyboard still walks every word: Tab from
// the last chip that exists brings the next one into view.
class VocabChipVeld : public QWidget {
public:
    using Woord = WoordenOverzicht::Woord;

    static constexpr int rand = 2;
    static constexpr qsizetype maxReserve = 400;

    // inLijst: whether a word is still in the vocabulary, shown or not.
    VocabChipVeld(VocabLijstScroll* scroll, std::function<void(const QString&)> wis,
                  std::function<bool(const QString&)> inLijst);

    // The words in order; chips of words that stay in sight are kept.
    void zet(QList<Woord> woorden);
    // Language or look changed: every chip sets its texts anew.
    void betekst();
    // The list changed: waiting chips of words that left it go.
    void ruimOp();

    // The height of every row at this width.
    int hoogteVoor(int breedte) const
    {
        schik(breedte);
        return m_hoogte;
    }
    // Whether every word has its measure, not an estimate.
    bool gemeten() const { return m_exactTot == m_woorden.size(); }

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override { toon(); }
    bool eventFilter(QObject* object, QEvent* e) override;
    bool focusNextPrevChild(bool volgende) override;

private:
    // Until measured: the word's characters at the mean width measured so far.
    QSizeF schatting(const Woord& w) const;
    // Measures the words from the first unmeasured one through index `tot`,
    // and those after it already known; answers whether any measure changed.
    bool meetTot(qsizetype tot);
    // The rest a slice at a time, on later turns of the event loop.
    void planMeten();
    void volgHoogte();
    qsizetype plekVan(const QString& woord) const;
    // The chips' places for a width, kept until the measures or the width change.
    void schik(int breedte) const;
    // The last word whose place starts above the bottom of the given area.
    qsizetype laatsteVoor(int onder) const;
    // Makes the chips in and near sight, places them, and lets the others go.
    void toon();

    VocabLijstScroll* m_scroll;
    std::function<void(const QString&)> m_wis;
    std::function<bool(const QString&)> m_inLijst;
    QList<Woord> m_woorden;
    QList<QSizeF> m_maten; // per word: measured through m_exactTot, estimated after
    qsizetype m_exactTot = 0;
    QHash<QString, QSizeF> m_gemeten[2]; // by word, plain and suspicious
    QSizeF m_leeg[2]; // a chip without a word, plain and suspicious
    qreal m_perTeken = 7;
    qsizetype m_tekens = 0;
    qreal m_breedte = 0;
    bool m_meetGepland = false;
    VensterRijen<QString, VocabChip> m_chips;
    mutable int m_schikBreedte = -1;
    mutable QList<QRect> m_vakken;
    mutable int m_hoogte = 0;
};
