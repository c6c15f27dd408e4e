#pragma once

#include "core/MotorStaat.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>

// The live switch of the top bar in its full form: "LIVE" in `live` while
// transcription runs, "PAUSED" in `let_op` while it is paused; a click runs
// the action (pause or resume).
class LivePil : public QAbstractButton {
public:
    LivePil(bool aan, QString taal, std::function<void()> actie, QWidget* ouder = nullptr);

    void zet(bool aan, const QString& taal);
    bool aan() const { return m_aan; }
    // The word shown.
    QString woord() const;

    QSize sizeHint() const override;

    static constexpr qreal hoogte = 24;
    static constexpr qreal boven = 4.5;
    // Beside the word: the keyboard's ring and 2 pt clear of the word.
    static constexpr qreal opzij = 4;
    // How far the frame reaches past the live group on each side: the word
    // keeps the place it had with 1 pt beside it.
    static constexpr qreal uitsteek = opzij - 1;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_aan;
    QString m_taal;
};

// The compact live switch: an 8 pt dot in `live` or `let_op`, centred in a
// 16 x 24 pt frame that takes the click.
class LivePunt : public QAbstractButton {
public:
    LivePunt(bool aan, std::function<void()> actie, QWidget* ouder = nullptr);

    void zet(bool aan, const QString& taal);
    bool aan() const { return m_aan; }

    static constexpr qreal breedte = 16;
    static constexpr qreal hoogte = 24;
    static constexpr qreal punt = 8;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_aan;
};

// The state of the engine connection as a word: "Connecting…" in fg3,
// "Connected" in `signaal`, "Disconnected" in `let_op`.
class Verbindingslabel : public QWidget {
public:
    using Verbinding = MotorStaat::Verbinding;

    Verbindingslabel(Verbinding verbinding, QString taal, QWidget* ouder = nullptr);

    void zet(Verbinding verbinding, const QString& taal);
    // Drawn brighter while the pointer is over its network click.
    void zetHelder(bool helder);
    Verbinding verbinding() const { return m_verbinding; }

    // The state's word and colour.
    static QString toestandTekst(Verbinding verbinding);
    static QColor kleur(Verbinding verbinding);

    QSize sizeHint() const override;

    static constexpr qreal hoogte = 13;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Verbinding m_verbinding;
    QString m_taal;
    bool m_helder = false;
};

// The compact connection indicator: a 7 pt dot in the state's colour, 13 pt high.
class VerbindingsPunt : public QWidget {
public:
    using Verbinding = MotorStaat::Verbinding;

    explicit VerbindingsPunt(Verbinding verbinding, QWidget* ouder = nullptr);

    void zet(Verbinding verbinding);
    void zetHelder(bool helder);
    Verbinding verbinding() const { return m_verbinding; }

    static constexpr qreal punt = 7;
    static constexpr qreal hoogte = 13;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Verbinding m_verbinding;
    bool m_helder = false;
};

// Makes its content a button to the network settings: under the pointer the
// content brightens and a rounded `zweef` field lies behind it, 3 pt beyond it
// above and below and 6 pt to the sides. The tooltip is `hulp`.
class NetwerkKlik : public QAbstractButton {
public:
    static constexpr qreal opzij = 6;
    static constexpr qreal boven = 3;
    static constexpr qreal hoek = 5;

    // The content becomes this button's child; bijZweef tells it to brighten.
    NetwerkKlik(QWidget* inhoud, std::function<void(bool)> bijZweef, std::function<void()> actie,
                QWidget* ouder = nullptr);

    void zetHulp(const QString& hulp);
    const QString& hulp() const { return m_hulp; }
    QWidget* inhoud() const { return m_inhoud; }
    bool zweeft() const { return m_zweeft; }
    // Follows the content's size.
    void pasAan();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    QWidget* m_inhoud;
    std::function<void(bool)> m_bijZweef;
    QString m_hulp;
    bool m_zweeft = false;
};
