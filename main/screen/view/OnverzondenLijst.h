#pragma once

#include "transcript/model/ChatStaat.h"

#include <QWidget>

#include <memory>

class Knop;
class KruisKnop;
class Regel;
class WebScroll;

// One message the engine did not take: its text, and the buttons to send it
// again or give it up; while it goes again the first says "Sending…", both off.
class OnverzondenRij : public QWidget {
public:
    OnverzondenRij(ChatStaat& chat, quint64 nummer, QWidget* ouder = nullptr);

    void zet(const ChatStaat::Uitgaand& bericht);
    quint64 nummer() const { return m_nummer; }
    QString tekst() const { return m_bericht; }
    Knop* opnieuw() const { return m_opnieuw; }
    KruisKnop* weg() const { return m_weg; }
    // Whether it is on its way again.
    bool verstuurt() const;

    static constexpr int hoogte = 32;

private:
    ChatStaat& m_chat;
    quint64 m_nummer;
    QString m_bericht;
    Regel* m_tekst = nullptr;
    Knop* m_opnieuw = nullptr;
    KruisKnop* m_weg = nullptr;
};

// Over the chat field: the operator's messages the engine did not take, in
// the order sent, each kept until it goes or the operator gives it up. Hidden
// while there are none. The chat model keeps them; this only shows them.
class OnverzondenLijst : public QWidget {
public:
    explicit OnverzondenLijst(ChatStaat& chat, QWidget* ouder = nullptr);
    ~OnverzondenLijst() override;

    // The heading: how many are not sent, and why.
    QString kopTekst() const;
    // Under it, how many had to go to keep within the bound; empty while none.
    QString wegTekst() const;
    Regel* kop() const { return m_kop; }
    // The rows as they stand, top to bottom.
    QList<OnverzondenRij*> rijen() const;
    WebScroll* scroll() const { return m_scroll; }

    static constexpr int kopHoogte = 26;
    static constexpr int wegHoogte = 18;
    // Rows in sight at most; more scroll.
    static constexpr int zichtbareRijen = 3;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void werkBij();

    struct Rijen;
    ChatStaat& m_chat;
    Regel* m_kop = nullptr;
    Regel* m_weg = nullptr;
    WebScroll* m_scroll = nullptr;
    QWidget* m_inhoud = nullptr;
    std::unique_ptr<Rijen> m_rijen;
};
