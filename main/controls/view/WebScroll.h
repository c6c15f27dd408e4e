#pragma once

#include <QPointer>
#include <QRectF>
#include <QScrollArea>

#include <optional>

class QVBoxLayout;
class QWheelEvent;

// The vertical scroll container for page content. The platform's bars stay
// hidden; a gutter on the right holds a thin thumb of its own, which lets
// every click through. The gutter is there only while the content is taller
// than the visible area, or always with a fixed gutter, so the content keeps
// its width when it starts or stops overflowing.
class WebScroll : public QScrollArea {
public:
    explicit WebScroll(bool vasteGoot = false, QWidget* ouder = nullptr);

    // Takes the content over; it gets the full width less the gutter.
    void zetInhoud(QWidget* inhoud);
    QWidget* inhoud() const { return m_inhoud; }

    bool overvol() const { return overvol(m_inhoudHoogte, m_zichtHoogte); }
    // The thumb as it stands, in the visible area's coordinates; none without overflow.
    std::optional<QRectF> duimVak() const;

    static constexpr qreal goot = 6;
    static constexpr qreal minDuim = 12;
    static constexpr qreal duimStraal = 3;

    // Half a point of slack, so rounding never shows a gutter.
    static bool overvol(qreal inhoudHoogte, qreal zichtHoogte);
    // The thumb for content H high in a view Z high scrolled to P, with its
    // top at 0; a position outside the range holds it at the nearer end.
    static std::optional<QRectF> duim(qreal inhoudHoogte, qreal zichtHoogte, qreal positie);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

public:
    // A part of the content (a form) that comes into sight whole, where it
    // fits, as the keyboard comes into it.
    static void heelInZicht(QWidget* geheel);

private:
    static constexpr const char* heelEigenschap = "qnHeelInZicht";
    void peil();
    void volgFocus(QWidget* w);
    void toonFocus(QWidget* w);
    int onderBedekt() const;
    void volgMuis(QPointF globaal);

    class Duim;
    bool m_vasteGoot;
    QWidget* m_houder;
    QVBoxLayout* m_stapel;
    QWidget* m_inhoud = nullptr;
    Duim* m_duim;
    // What a press gave the keyboard to, brought into sight as the press ends.
    QPointer<QWidget> m_gedrukt;
    qreal m_inhoudHoogte = 0;
    qreal m_zichtHoogte = 0;
    qreal m_positie = 0;
};
