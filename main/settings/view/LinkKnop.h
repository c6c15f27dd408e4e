#pragma once

#include "settings/view/LadeKnop.h"

#include <QFont>

// A link-style action: semibold accent text with an underline 3 under the
// baseline, faint at rest and full while the pointer is over it.
class LinkKnop : public LadeKnop {
public:
    LinkKnop(QString tekst, qreal grootte, std::function<void()> actie, QWidget* ouder = nullptr);

    void zetTekst(const QString& tekst);
    const QString& tekst() const { return m_tekst; }
    qreal grootte() const { return m_grootte; }

    // The underline's opacity now, and where it lies under the top of the text.
    qreal lijnDekking() const;
    qreal lijnHoogte() const;

    static constexpr qreal onderBasislijn = 3;
    static constexpr qreal rustDekking = 0.45;
    static constexpr int zweefDuur = 200; // ms

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont letter() const;
    qreal tekstBreedte() const;

    QString m_tekst;
    qreal m_grootte;
};
