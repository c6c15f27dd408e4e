#pragma once

#include "controls/model/HintLaag.h"
#include "look/Animatieklok.h"
#include "look/TekstLijn.h"
#include "look/TekstZetsel.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>


// The balloon that shows a hint next to its label: a heading and paragraphs on
// a raised card with a soft shadow, fading in. It never takes the pointer, so
// the label under it keeps its hover. Its own frame holds the card and the
// room the shadow needs around it.
class HintBallon : public QWidget {
public:
    // anker in the parent's coordinates; venster is the parent's size.
    HintBallon(HintInfo info, QSizeF venster, QWidget* ouder = nullptr);

    void zetVenster(QSizeF venster);

    // The card in the parent's coordinates.
    QRectF kaart() const { return m_kaart; }
    qreal dekking() const { return m_dekking; }
    // The fade-in; tests move it by setting its current time.
    const Animatie& verschijning() const { return m_verschijning; }

    // How wide a balloon may be in a window this wide: 360, less in a narrow
    // window, never under 220.
    static qreal breedteGrens(qreal vensterBreedte);
    // The paragraphs: split at every empty line; pieces of only spaces and tabs are dropped.
    static QStringList alineas(const QString& tekst);
    // Where the card's top-left goes. Above the label when it lies lower than
    // 128 from the top, else below, 10 away; across from the label's left,
    // kept 16 from the sides. A card that would leave the window takes the
    // other side, or is pushed inside when neither side has room.
    static QPointF plek(const QRectF& anker, QSizeF venster, QSizeF kaart);

    static constexpr int verschijnDuur = 120; // ms

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void bouw();
    void plaats();

    HintInfo m_info;
    QSizeF m_venster;
    std::optional<TekstLijn> m_kop;
    qreal m_kopHoogte = 0;
    std::vector<TekstZetsel> m_alineas;
    QRectF m_kaart;
    qreal m_dekking = 0;
    Animatie m_verschijning;
};

// Shows the hint layer's current hint over an area that covers the window:
// a new balloon for each hint, gone at once when the layer is cleared.
class HintHouder : public QObject {
public:
    explicit HintHouder(QWidget* gebied);

    HintBallon* ballon() const { return m_ballon; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void toon();

    QWidget* m_gebied;
    QPointer<HintBallon> m_ballon;
};
