#pragma once

#include "look/Animatieklok.h"
#include "look/TekstStijl.h"

#include <QAbstractButton>
#include <QStringList>

// How many other computers are connected: a green dot and "2 verbonden", underlined
// with dots. The names show in the tooltip; a click runs the action (the panel
// opens the network settings).
class VerbondenChip : public QAbstractButton {
public:
    explicit VerbondenChip(QWidget* ouder = nullptr);

    // Names are the user's and are shown as they stand.
    void zet(const QStringList& namen, const QString& taal);
    const QStringList& namen() const { return m_namen; }

    // "1 connected" for "en", else "1 verbonden"; the word never changes with the number.
    static QString label(qsizetype aantal);
    static QString tip(const QStringList& namen);

    // How far the hover look has come, 0 to 1 (tests and the gallery).
    qreal zweefStand() const { return m_zweef; }
    void zetZweefStand(qreal stand);

    static constexpr qreal punt = 6;
    static constexpr qreal halo = 10;
    static constexpr qreal tussen = 5;
    static constexpr qreal regelHoogte = *Stijlen::verbondenChip.regelhoogte;
    // Left and right of what it draws, for the keyboard's ring.
    static constexpr qreal ringRuimte = 4;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void zweefNaar(qreal doel);

    QStringList m_namen;
    QString m_taal;
    QString m_label;
    qreal m_zweef = 0;
    Animatie m_animatie;
};
