#pragma once

#include "audio/view/MatrixTab.h"
#include "controls/view/StippenRij.h"
#include "look/TekstLijn.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QDrag;
class QPainter;
class UitklapAnker;
struct TekstStijl;

// The tab's one-line texts: the operator's names and texts already in the
// interface language.
namespace MatrixTeken {
TekstLijn lijn(const QString& tekst, const TekstStijl& stijl, const QColor& kleur, bool afkappen = false);
// Centred in vak.
void midden(QPainter& p, const TekstLijn& lijn, const QRectF& vak);
// From vak's left, its line box centred in the height, cut with "…" at the right.
void links(QPainter& p, const TekstLijn& lijn, const QRectF& vak);
// A speaker's number on its colour: near-black, made light enough to read
// where the colour is dark (a deep blue, or the grey of a speaker with no channel).
QColor opVulling(const QColor& vulling);
} // namespace MatrixTeken

// Where the tab's drags run: QDrag::exec by default; a test hands in its own,
// since exec waits for a real pointer.
namespace MatrixSlepen {
using Uitvoer = std::function<void(QDrag*)>;
void zetUitvoer(Uitvoer uitvoer);
// Runs the drag of speaker id, its picture taken from vak of bron, then
// lets the tab end what it came to.
void voerUit(MatrixTab& tab, QWidget* bron, const QRect& vak, int id);
} // namespace MatrixSlepen

// The speakers as chips, one per row, 27 high and 1 apart, in the 120 wide
// column: a colour dot, the name and the short device label. A click selects,
// the pointer over a chip lights its cell, a drag carries the speaker.
class MatrixChips : public QWidget {
public:
    static constexpr qreal chipHoogte = 27;
    static constexpr qreal tussen = 1;
    static constexpr qreal zij = 7;
    static constexpr qreal stip = 9;
    static constexpr qreal straal = 7;

    struct Chip {
        MatrixTab::Rij rij;
        QColor kleur;
        QString naam;  // trimmed, or the placeholder
        QString label; // short device name and input; empty without a device
        QString apparaat; // the label's device part
        QString ingang;   // the label's input number
        QString uitleg; // the label's tooltip
        bool gekozen = false;
        bool zweeft = false;
    };

    MatrixChips(MatrixTab& tab, QWidget* ouder);
    const QList<Chip>& getoond() const { return m_chips; }
    QRectF chipVak(int i) const;
    // The label's frame within a chip's, empty without a label.
    QRectF labelVak(int i) const;
    // The label as drawn: the device part gives way before the name does.
    QString getoondLabel(int i) const;
    // The room the name is given, from the dot's end.
    qreal naamRuimte(int i) const;
    std::optional<int> chipOnder(QPointF punt) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;
    bool event(QEvent* e) override;

private:
    friend class MatrixChipToegang;
    void werkBij();
    void zweefNaar(std::optional<int> i);

    MatrixTab& m_tab;
    QList<Chip> m_chips;
    std::optional<int> m_zweefId;
    std::optional<int> m_drukId;
    QPointF m_drukPlek;
};

// The device picker above the grid: the chosen device's name, a dot per
// speaker on it and a small arrow; a click opens the list of devices. The
// name keeps its room: dots that do not fit beside it give way to a count of
// the rest ("+N"), and there are never more than maxStippen.
class MatrixKiezer : public QWidget {
public:
    static constexpr qreal hoogte = 22;
    static constexpr qreal zij = 8;
    static constexpr qreal stip = 7;
    static constexpr qreal tussen = 4;
    static constexpr qreal straal = 6;
    static constexpr int maxStippen = StippenRij::max;
    static const QString menuId;

    MatrixKiezer(MatrixTab& tab, QWidget* ouder);
    UitklapAnker* anker() const { return m_anker; }

    // As painted now: the name's room, the dots drawn and the count after them ("" for none).
    qreal naamRuimte() const;
    int getoondeStippen() const;
    QString rest() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    struct Indeling {
        qreal naamBreedte = 0;
        int stippen = 0;
        QString rest;
        qreal rechts = 0; // where the dots and the count end
    };
    Indeling indeling() const;
    void werkBij();

    MatrixTab& m_tab;
    UitklapAnker* m_anker = nullptr;
    QString m_naam;
    QList<QColor> m_stippen;
    bool m_vlak = false;
};

// The chip that follows a press-and-hold drag over the grid, in the picked
// speaker's colour with its input number; it never takes the pointer.
class MatrixZweefChip : public QWidget {
public:
    static constexpr qreal breedte = 30;
    static constexpr qreal hoogte = 28;
    static constexpr qreal straal = 5;
    static constexpr qreal schaal = 1.08;

    MatrixZweefChip(MatrixTab& tab, QWidget* ouder);
    // Where it stands now, in the tab's coordinates; empty while hidden.
    QRectF chipVak() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void werkBij();

    MatrixTab& m_tab;
    std::optional<QPointF> m_midden;
    QColor m_kleur;
    QString m_nummer;
};
