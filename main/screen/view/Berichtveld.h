#pragma once

#include "controls/view/Knop.h"
#include "core/Tijden.h"
#include "look/Animatieklok.h"

#include <QDateTime>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class ChatStaat;
class InvoerVeld;

// The send button beside the chat field: a 28 pt face with the "verstuur"
// icon, accent while there is something to send. A click always runs the
// action; the action itself decides whether there is anything to send.
class VerstuurKnop : public Knop {
public:
    explicit VerstuurKnop(std::function<void()> actie, QWidget* ouder = nullptr);

    bool actief() const { return m_actief; }
    // Animates from the current look to the new one.
    void zetActief(bool actief);
    // The field row starts half a point below the widget's whole-point top.
    void zetVerschuivingY(qreal dy);
    // The looks as they stand: 0 is the idle look, 1 the accent one.
    qreal voortgang() const { return m_voortgang; }

    QColor icoonKleur() const;
    QColor vlakKleur() const;

    static constexpr int animatieMs = 200;

protected:
    qreal natuurlijkeBreedte() const override { return 28; }
    qreal hoogte() const override { return 28; }
    void paintEvent(QPaintEvent*) override;

private:
    bool m_actief = false;
    qreal m_voortgang = 0;
    qreal m_dy = 0;
    Animatie m_animatie;
};

// The one-line chat field at the bottom of the middle column, with its send
// button. Typing tells the other computers that this computer types, at most once per
// 1.5 s and only when the text changes. A message goes to the chat's queue,
// which keeps what the engine did not take; the field only says "sending"
// while one of its messages waits long for the engine.
class Berichtveld : public QWidget {
public:
    enum class Stand {
        rust,       // nothing to report
        versturen,  // a message is still on its way, for longer than versturenNaMs
    };

    Berichtveld(ChatStaat& chat, const SchermNu& nu, QWidget* ouder = nullptr);
    ~Berichtveld() override;

    InvoerVeld* veld() const { return m_veld; }
    VerstuurKnop* knop() const { return m_knop; }
    QString tekst() const;
    bool focus() const { return m_focus; }
    std::optional<QDateTime> laatsteTypt() const { return m_laatsteTypt; }
    Stand stand() const;
    // Whether a message sent from the field (not one sent again) waits for the engine.
    bool onderweg() const;

    // Return in the field, or a click on the button.
    void verstuur();

    // The field row and the mark, in the widget's coordinates.
    QRectF veldVak() const;
    QRectF markVak() const;
    // The mark's words ("Sending…"); empty while there is none.
    QString markTekst() const;
    // Blanks (spaces, tabs, other space separators) off both ends; line breaks stay.
    static QString trim(const QString& tekst);
    // A slow request shows its "sending" mark after this long; tests set 0.
    static int& versturenNaMs();

    QSize sizeHint() const override { return {480, 44}; }
    QSize minimumSizeHint() const override { return {160, 44}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void hideEvent(QHideEvent* e) override;

private:
    void bijBewerking(const QString& tekst);
    void typSignaal(const QString& tekst);
    // Whether that message still waits for the engine's answer.
    bool wachtOp(quint64 nummer) const;
    void werkBij();
    void plaats();
    qreal markBreedte() const;

    ChatStaat& m_chat;
    const SchermNu& m_nu;
    InvoerVeld* m_veld = nullptr;
    VerstuurKnop* m_knop = nullptr;
    std::optional<QDateTime> m_laatsteTypt;
    bool m_focus = false;
    // The notice {"active": false} follows this message once its answer is in.
    std::optional<quint64> m_uitNa;
    bool m_traag = false;
    QTimer m_traagWacht;
};
