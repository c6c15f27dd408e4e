#pragma once

#include "settings/view/LadeKnop.h"

// The round icon button of a panel header (the drawer's close button): the
// icon in the secondary text colour, lit to the first on a strong hover face
// that eases in over 0.12 s, on the kit's 28 pt face.
class AlgIcoonKnop : public LadeKnop {
public:
    AlgIcoonKnop(QString icoon, qreal grootte, std::function<void()> actie, QWidget* ouder = nullptr);

    const QString& icoon() const { return m_icoon; }
    QColor icoonKleur() const;
    QColor vlakKleur() const;

    static constexpr int zweefDuur = 120; // ms

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_icoon;
    qreal m_grootte;
};
