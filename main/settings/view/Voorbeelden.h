#pragma once

#include "look/Animatieklok.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class Regel;
class SignaalPuntLive;

// The still picture of a level meter: four bars in the accent colour, 24 x 16.
class VoorbeeldMeter : public QWidget {
public:
    explicit VoorbeeldMeter(QWidget* ouder = nullptr);

    static void teken(QPainter& p, const QRectF& vak, const QColor& kleur);
    static constexpr int breedte = 24;
    static constexpr int hoogte = 16;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The colour dot of a channel (round) or of the chat (square): a faint 16-pt
// halo around a 10-pt dot. The widget is the halo's 16 x 16.
class VoorbeeldPunt : public QWidget {
public:
    explicit VoorbeeldPunt(QWidget* ouder = nullptr);

    void zet(const QString& kleur, bool chat);
    const QString& kleur() const { return m_kleur; }
    bool chat() const { return m_chat; }

    static constexpr int maat = 16;
    static constexpr int kern = 10;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_kleur;
    bool m_chat = false;
};

// One sidebar row as the current settings draw it: a group or a channel at a
// density, with its marker, name, optional second line and indicator (a
// breathing lamp, a still meter or nothing).
class VoorbeeldRij : public QWidget {
public:
    struct Inhoud {
        QString dichtheid; // "minimal", "max"; anything else draws as "normal"
        bool groep = false;
        QString naam;
        std::optional<QString> sub;
        QString kleur; // a colour text
        QString signaal; // "dot", "meter"; anything else: no indicator
        bool operator==(const Inhoud&) const = default;
    };

    explicit VoorbeeldRij(QWidget* ouder = nullptr);

    void zet(const Inhoud& inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }

    // The layout rules, for tests and the gallery.
    static qreal verticaal(const QString& dichtheid);
    static qreal naamGrootte(const QString& dichtheid);
    static qreal hoogteVoor(const Inhoud& inhoud);

    // The indicator shown: the lamp, the meter or neither.
    SignaalPuntLive* lamp() const { return m_lamp; }
    VoorbeeldMeter* meter() const { return m_meter; }
    Regel* naamRegel() const { return m_naam; }
    Regel* subRegel() const { return m_sub; }
    bool zweeft() const { return m_zweeft; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void plaats();

    Inhoud m_inhoud;
    Regel* m_naam = nullptr;
    Regel* m_sub = nullptr;
    SignaalPuntLive* m_lamp = nullptr;
    VoorbeeldMeter* m_meter = nullptr;
    bool m_zweeft = false;
    Animatie m_zweefFase;
};
