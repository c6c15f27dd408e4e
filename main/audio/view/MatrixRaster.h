#pragma once

#include "audio/view/MatrixTab.h"
#include "observation/Taak.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <optional>

// The chosen device's inputs as one painted grid of 25 high cells in equal
// columns, 2 apart. Each cell shows its speaker's colour and its number, the
// marks of a pick, a drop and the keyboard, and fades as the tab's state
// says. Clicks, keys, drags and drops on it go to the tab.
class MatrixRaster : public QWidget {
public:
    static constexpr qreal vakHoogte = 25;
    static constexpr qreal tussen = 2;
    static constexpr qreal straal = 4;
    static constexpr qreal randDikte = 2;

    MatrixRaster(MatrixTab& tab, QWidget* ouder);

    // Frames of cells 1 … n in k columns over a width, in reading order.
    static QMap<int, QRectF> vakkenVoor(int n, int k, qreal breedte);
    static int hoogteVoor(int n, int k);

    // What the last update showed.
    struct Getekend {
        MatrixTab::Vak vak;
        QColor vulling;
        QColor gepaktKleur;

        bool operator==(const Getekend&) const = default;
    };
    const QList<Getekend>& getekend() const { return m_vakken; }
    const std::optional<MatrixTab::Apparaat>& apparaat() const { return m_d; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void leaveEvent(QEvent*) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class MatrixVakToegang;
    void werkBij();
    void meetVakken();
    void tekenVak(QPainter& p, const Getekend& g, const QRectF& vak) const;
    std::optional<int> nrOnder(QPointF punt) const;
    void drukWeg();

    MatrixTab& m_tab;
    std::optional<MatrixTab::Apparaat> m_d;
    int m_kolommen = 8;
    QList<QColor> m_thema;
    QList<Getekend> m_vakken;
    QMap<int, QRectF> m_rechthoeken;

    // One press: the cell, its speaker, where it began, and how it goes on.
    std::optional<int> m_drukNr;
    std::optional<MatrixTab::Rij> m_drukRij;
    QPointF m_drukPlek;
    QPointF m_laatstePlek;
    bool m_houdt = false;      // the hold succeeded: the press carries its speaker
    bool m_houdMis = false;    // moved too far for a hold
    bool m_gesleept = false;   // became a drag and drop
    bool m_tweede = false;     // the press of a double click
    std::shared_ptr<Werkitem> m_houdTaak;
    std::shared_ptr<Werkitem> m_klikTaak;
};
