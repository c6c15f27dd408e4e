#pragma once

#include <QAbstractButton>
#include <QPainterPath>

#include <functional>

class Regel;

// The light text button of the network page and its cards: a coloured label,
// an optional icon before it, a fill only while the pointer is over it.
class LanKnop : public QAbstractButton {
public:
    enum class Soort { gewoon, primair, gevaar };

    static constexpr qreal hoogte = 24;
    static constexpr qreal zij = 7;
    static constexpr qreal tussen = 5;
    static constexpr qreal hoek = 6;

    // The button takes ownership of icoon.
    LanKnop(QWidget* icoon, const QString& tekst, Soort soort, std::function<void()> actie,
            QWidget* ouder = nullptr);

    void zetTekst(const QString& tekst);
    Soort soort() const { return m_soort; }
    bool zweeft() const { return m_zweeft; }
    QColor kleur() const;
    QRectF labelVak() const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& punt) const override;

private:
    QPainterPath vorm() const;
    void zetLabel();

    Soort m_soort;
    bool m_zweeft = false;
    Regel* m_label;
};

// The pause and play marks of a peer card's buttons, drawn on a 24-unit grid
// so they scale with their 11 × 11 frame.
class LanGlyph : public QWidget {
public:
    enum class Vorm { pauze, afspeel };
    static constexpr qreal maat = 11;

    explicit LanGlyph(Vorm vorm, QWidget* ouder = nullptr);
    static QPainterPath pad(Vorm vorm, qreal breedte);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Vorm m_vorm;
};

class Pauze : public LanGlyph {
public:
    explicit Pauze(QWidget* ouder = nullptr) : LanGlyph(Vorm::pauze, ouder) {}
};

class Afspeel : public LanGlyph {
public:
    explicit Afspeel(QWidget* ouder = nullptr) : LanGlyph(Vorm::afspeel, ouder) {}
};
