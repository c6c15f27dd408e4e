#pragma once

#include "controls/view/SleutelRijen.h"
#include "core/ChatBericht.h"
#include "look/Animatieklok.h"
#include "look/TekstStijl.h"
#include "transcript/model/FeedOpmaak.h"
#include "transcript/model/Trefwoord.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QScrollBar;
class QVBoxLayout;
class LadeStaat;
class LanStaat;
class PanelenStaat;
class Regel;
class TekstZetsel;
class TranscriptGebied;
class WebScroll;

// One chat message as a row of the chat pane and of the feed: the message icon,
// label and time over the marked text, the whole row at 0.92 opacity.
class ChatRij : public QWidget {
public:
    struct Weergave {
        ChatBericht bericht;
        QString naam;
        QColor accent;
        // The message icon's colour; the accent when none.
        std::optional<QColor> icoonKleur;
        bool rechts = false;
        FeedOpmaak opmaak;
        qreal regelMaal = 1.52;
        QList<TrefwoordGroep> groepen;
        QString zoek;
        bool operator==(const Weergave&) const = default;
    };

    // Where the parts of a row stand, in points from its top left.
    struct Indeling {
        qreal hoogte = 0;
        QRectF kop;                  // the header line
        std::optional<QRectF> icoon; // the message icon, with the speaker dot setting on
        qreal labelX = 0;
        QPointF tijdHoek;            // top left of the time column
        QPointF tekst;               // top left of the text
        qreal tekstBreedte = 0;
    };

    explicit ChatRij(QWidget* ouder = nullptr);
    ~ChatRij() override;
    void zet(const Weergave& w);
    const Weergave& weergave() const { return m_w; }
    Indeling indeling(qreal breedte) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breedte) const override;
    QSize sizeHint() const override;

    // The colour of the first group whose keywords the whole text hits; "#E1A33F" for a group without one.
    static std::optional<QString> trefwoordKleur(const QString& tekst, const QList<TrefwoordGroep>& groepen);
    // The label in a style: "kort" (6 characters), "naam", else up to three initials.
    static QString label(const QString& naam, const QString& stijl);

    static constexpr qreal dekking = 0.92;
    static constexpr qreal kopHoogte = *Stijlen::feedNaam.regelhoogte;
    static constexpr qreal icoonMaat = 12;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    TekstZetsel& zetsel(qreal breedte) const;

    Weergave m_w;
    mutable std::unique_ptr<TekstZetsel> m_zetsel;
    mutable quint8 m_zetselLook = 0;
    bool m_zweeft = false;
};

// The chat in place of the feed: every message of the session, oldest first,
// following the newest only while autoscroll is on and the view sits at its end.
class ChatVlak : public QWidget {
public:
    ChatVlak(const TranscriptGebied& gebied, const LadeStaat& lade, const PanelenStaat& panelen, const LanStaat& lan,
             QWidget* ouder = nullptr);

    bool onderaan() const { return m_onderaan; }
    QScrollBar* schuif() const;
    ChatRij* rij(const QString& id) const { return m_rijen.rij(id); }
    // The text that stands in the empty chat.
    const Regel* hint() const { return m_hint; }
    // Gliding to the end, as when autoscroll is switched on; a paused glide still counts.
    bool glijdt() const;
    const Animatie& glijAnimatie() const { return m_glijden; }

    // The line height of a message for the display setting's line spacing.
    static qreal regelMaal(Weergave::Regelafstand afstand);
    // A message of this computer's own engine sent by this computer.
    static bool isEigen(const ChatBericht& b, const QString& ikId);

    // Scrolled up this far, new messages no longer pull the view down.
    static constexpr int loslaten = 40;
    // The glide to the end when autoscroll is switched on.
    static constexpr int glijdMs = 320;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    void werkBij();
    void naarEinde();
    void glijNaarEinde();

    const TranscriptGebied& m_gebied;
    const LadeStaat& m_lade;
    const PanelenStaat& m_panelen;
    const LanStaat& m_lan;
    WebScroll* m_scroll = nullptr;
    QVBoxLayout* m_lijst = nullptr;
    Regel* m_hint = nullptr;
    SleutelRijen<QString, ChatRij> m_rijen;
    bool m_onderaan = true;
    bool m_autoscroll = true;
    bool m_zelf = false; // a scroll of our own is under way
    Animatie m_glijden;
    int m_glijVan = 0; // where the glide set out
};
