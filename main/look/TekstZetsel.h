#pragma once

#include "look/Letter.h"
#include "look/TekstLijn.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QPainter;
class QTextLayout;

// One part of marked, wrapping text.
struct TekstDeel {
    struct Markering {
        QColor kleur {}; // of the marked text
        QColor vlak {};  // of its box
        Gewicht gewicht = Gewicht::semibold;
        qreal opvulling = 2; // room between the text and the box's sides
        qreal straal = 3;
        bool operator==(const Markering&) const = default;
    };

    QString tekst {};
    std::optional<Markering> markering {};
    bool staart = false; // italic and dimmed, e.g. words not final yet
    std::optional<QColor> kleur {};
    qreal margeLinks = 0; // extra room before an unmarked part
    bool operator==(const TekstDeel&) const = default;
};

struct TekstOpmaak {
    QFont letter {}; // from Letter, at build scale
    qreal regelhoogte = 0;
    QColor kleur {};
    bool rechts = false;
    bool midden = false; // wins over rechts
    qreal spatiering = 0;
    bool cursief = false;
    std::optional<QColor> cursor {};
    bool cursorAan = true;
    std::optional<QString> naLabel {};

    // Font, line box and tracking from a style of the table; without a line
    // height of its own the font's own height.
    void zetStijl(const TekstStijl& stijl);

    bool operator==(const TekstOpmaak&) const = default;
};

// Parts laid out into lines with their highlight boxes, a cursor and a trailing
// label. The parts are formatted once; zet() lays them out again at another
// width (Qt shapes them again then), so a row keeps its TekstZetsel and calls
// zet() when its width changes. Logical pixels, y down, origin at the top left
// of the text.
class TekstZetsel {
public:
    struct Vlak {
        QRectF rect;
        QColor kleur;
    };
    struct Lijn {
        int begin = 0;
        int lengte = 0;
        qreal x = 0;
        qreal boven = 0;
        qreal breedte = 0;   // trailing spaces included
        qreal zichtbaar = 0; // without trailing spaces
        QList<Vlak> vlakken;
    };
    struct Label {
        QRectF vak;
        qreal basislijn = 0;
    };

    // With tot, only the text before that UTF-16 index shows, laid out as that part
    // alone would be; when kanTonenTot(tot) does not hold, the whole text shows.
    TekstZetsel(const QList<TekstDeel>& delen, const TekstOpmaak& opmaak, qreal breedte, int tot = -1);
    ~TekstZetsel();
    TekstZetsel(TekstZetsel&&) noexcept;
    TekstZetsel& operator=(TekstZetsel&&) noexcept;

    void zet(qreal breedte);

    // Whether showing only the first tot characters lays them out as that part alone
    // would be: it ends before a space or at the end, and no marked part runs across it.
    bool kanTonenTot(int tot) const;
    // Shows the first tot characters (after kanTonenTot) from the lines laid out,
    // without a new layout: a line typed out word by word.
    void toonTot(int tot);
    int getoond() const { return m_tot < 0 ? int(m_tekst.size()) : m_tot; }

    qreal breedte() const { return m_breedte; }
    const QString& tekst() const { return m_tekst; }
    const QList<Lijn>& lijnen() const { return m_lijnen; }
    qreal hoogte() const { return m_hoogte; }
    qreal basislijnOffset() const { return m_basislijnOffset; }
    const std::optional<Vlak>& cursorVak() const { return m_cursorVak; }
    const std::optional<Label>& labelVak() const { return m_labelVak; }
    bool toonCursor = true;

    // The x of a UTF-16 index of the whole text within a line, from the line's start.
    qreal xVoorIndex(int lijn, int index) const;

    // The shaped text, for tests and for callers that hit-test.
    const QTextLayout& layout() const { return *m_layout; }

    // Draws with the text's top left at oorsprong.
    void teken(QPainter& p, QPointF oorsprong = {}) const;

private:
    // The lines, boxes, label and cursor of the part shown, from the lines laid out.
    void deel();

    struct Run {
        int begin = 0;
        int lengte = 0;
        QColor vlak;
        qreal opvulling = 0;
        qreal straal = 0;
    };

    TekstOpmaak m_opmaak;
    QString m_tekst;
    std::unique_ptr<QTextLayout> m_layout;
    std::unique_ptr<QTextLayout> m_label;
    QList<Run> m_runs;
    QList<std::pair<int, int>> m_eigenDelen; // begin and end of the parts not in the plain look
    int m_tot = -1;
    int m_regels = 0; // lines of the whole text laid out
    qreal m_inspringing = 0;
    qreal m_a = 0;
    qreal m_natuurlijk = 0;
    qreal m_pitch = 0;
    qreal m_t = 0;
    qreal m_labelBreedte = 0;
    bool m_eindigtOpBreuk = false;

    qreal m_breedte = 0;
    QList<Lijn> m_lijnen;
    // Each line's glyphs, taken at its first paint after zet().
    mutable QList<Glyfen> m_glyfen;
    Glyfen m_labelGlyfen;
    qreal m_hoogte = 0;
    qreal m_basislijnOffset = 0;
    std::optional<Vlak> m_cursorVak;
    std::optional<Label> m_labelVak;
};

// Marked, wrapping text as a widget: as wide as it is given, as high as the text.
class TekstBlok : public QWidget {
public:
    TekstBlok(QList<TekstDeel> delen, TekstOpmaak opmaak, QWidget* ouder = nullptr);
    ~TekstBlok() override;
    void zet(QList<TekstDeel> delen, TekstOpmaak opmaak);
    const QList<TekstDeel>& delen() const { return m_delen; }
    const TekstOpmaak& opmaak() const { return m_opmaak; }

    // What assistive technology makes of it, as for a Regel.
    void zetVoorlezen(Voorlezen::Soort soort) { m_voorlezen = soort; }
    Voorlezen::Soort voorlezen() const { return m_voorlezen; }
    // The words of its parts and its trailing label, as read.
    QString woorden() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breedte) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;

private:
    TekstZetsel& zetsel(qreal breedte) const;

    QList<TekstDeel> m_delen;
    TekstOpmaak m_opmaak;
    Voorlezen::Soort m_voorlezen = Voorlezen::Soort::tekst;
    mutable std::unique_ptr<TekstZetsel> m_zetsel;
};
