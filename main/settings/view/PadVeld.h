#pragma once

#include "look/Animatieklok.h"
#include "look/TekstLijn.h"

#include <QAbstractButton>
#include <QString>

#include <functional>

// A folder path as one line of text that is never cut short: it scrolls
// sideways inside the field, which fades out over its trailing edge. A click
// anywhere, Space or assistive technology's press runs the action; the left and
// right arrow keys scroll to the path's start and end. A fill shows under the
// pointer. No focus ring is drawn.
class PadVeld : public QAbstractButton {
public:
    explicit PadVeld(std::function<void()> actie, QWidget* ouder = nullptr);

    // The text (the placeholder, dimmer, when it is empty) and the tooltip.
    void zet(const QString& tekst, const QString& plaatshouder, const QString& tooltip);
    const QString& tekst() const { return m_tekst; }
    const QString& plaatshouder() const { return m_plaatshouder; }
    bool zweeft() const { return m_zweeft; }

    // How far the text is scrolled, and how far it can be.
    qreal verschuiving() const { return m_x; }
    qreal maxVerschuiving() const;
    // The scroll to either end, on the animation clock.
    const Animatie& scrollBeweging() const { return m_scroll; }

    static constexpr int hoogte = 24;
    static constexpr qreal straal = 6;
    static constexpr qreal marker = 1;   // the invisible ends before and after the text
    static constexpr qreal naTekst = 7;  // room after the text
    static constexpr qreal vervaging = 18;
    static constexpr int scrollDuur = 150; // ms

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void nextCheckState() override {}

private:
    void zetVerschuiving(qreal x);

    QString m_tekst;
    QString m_plaatshouder;
    bool m_zweeft = false;
    qreal m_x = 0;
    Animatie m_scroll;
    // Keeps its layout for the paints to come, per text and colour.
    TekstLijn m_lijn;
    qreal m_breedte = 0;
};
