#pragma once

#include "controls/view/PopupPaneel.h"
#include "controls/view/WebScroll.h"
#include "observation/Waarneming.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;

// One option of a pick list or menu: id is what the owner gets back, tekst
// what is shown.
struct KeuzeOptie {
    QString id;
    QString tekst;
    bool operator==(const KeuzeOptie&) const = default;
};
using KeuzeOpties = QList<KeuzeOptie>;

// The one pop-up list of the application: a frameless panel under (or over)
// the control it was opened from, with a check mark at the chosen option, a
// highlight that follows the pointer and the arrow keys, and rows that cannot
// be chosen greyed out. It never takes the keyboard focus: it reads the keys
// of the whole application while open and passes on the ones it does not use.
// It closes on a choice, Escape, a press or wheel turn outside it, a move,
// resize or deactivation of its window, and when the application goes to the
// background; a press outside reaches nothing. It shows on the kit's pop-up
// panel. Main thread only.
class KeuzePopup : public PopupPaneel {
public:
    using Kies = std::function<void(const QString& id)>;

    // What the open list shows; only the highlight moves while it is open.
    class Model {
    public:
        // The highlight starts on the chosen option, else on the first that can be chosen.
        Model(KeuzeOpties opties, const QSet<QString>& uit, const QString& gekozen);

        Waarneming::EigenAltijdVeld<Model, KeuzeOpties> opties;
        Waarneming::EigenVeld<Model, QSet<QString>> uit;
        Waarneming::EigenVeld<Model, QString> gekozen;
        Waarneming::EigenVeld<Model, std::optional<QString>> cursor;

        // The ids of the options that can be chosen, in list order.
        QStringList kiesbaar() const;
        // The pointer is over the option id: the highlight goes there, unless it cannot be chosen.
        void wijsAan(const QString& id);
        // The arrow keys: the highlight goes to the next option that can be chosen, round the ends.
        void stap(bool omlaag);
    };

    ~KeuzePopup() override;

    // The open list, if any.
    static KeuzePopup* huidig();
    // Closes the open list, then opens one under bron and makes it the
    // current one; it goes away when it closes. Without bron, nothing opens.
    static KeuzePopup* open(QWidget* bron, KeuzeOpties opties, const QString& gekozen, const QSet<QString>& uit,
                            Kies kies);

    // Closes the list; harmless when it is closed already.
    void sluit();

    Model& model() { return m_model; }

    // Width and height for these options under a control this wide.
    static QSizeF maat(const KeuzeOpties& opties, qreal bronBreedte);
    // Where the list goes: under the anchor, 4 apart; over it when it does not
    // fit below; kept 4 inside the right and top edges of the limits. Global
    // coordinates, y growing downward; no limits, no clamping.
    static QRectF plek(const QRectF& anker, QSizeF maat, std::optional<QRectF> grens);

    static constexpr qreal afstand = 4;
    static constexpr qreal maxBreedte = 360;
    static constexpr qreal maxHoogte = 300;
    static constexpr qreal rijHoogte = 30;

protected:
    bool klikBuiten(QObject* venster, QMouseEvent* e) override;
    bool toets(QObject* venster, QKeyEvent* e) override;
    bool isEigenToets(QObject* venster, QKeyEvent* e) const override;
    void sluitVraag() override { sluit(); }

private:
    KeuzePopup(QWidget* bron, KeuzeOpties opties, const QString& gekozen, const QSet<QString>& uit, Kies kies);
    void kiesNu(const QString& id);

    Model m_model;
    Kies m_kies;
    bool m_open = false;
};

// The rows of an open pop-up list on its raised, bordered card; scrolls when
// the list is longer than the card.
class KeuzePopupLijst : public QWidget {
public:
    KeuzePopupLijst(KeuzePopup::Model& model, KeuzePopup::Kies kies, QWidget* ouder = nullptr);

    // The row of an id in the rows' own coordinates, or an empty rectangle.
    QRectF rijVak(const QString& id) const;
    // The row's rectangle on this widget, clipped by the scrolling; empty when not shown.
    QRect zichtbaarVak(const QString& id) const;
    WebScroll* scroller() const { return m_scroller; }

    static constexpr qreal straal = 7;
    static constexpr qreal binnen = 4;
    static constexpr qreal uitDekking = 0.45;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    friend class KeuzeRijen;
    friend class KeuzeLijstToegang;
    friend class KeuzeRijToegang;
    // The row of an id in list order, or -1.
    int rijIndex(const std::optional<QString>& id) const;
    KeuzePopup::Model& m_model;
    KeuzePopup::Kies m_kies;
    WebScroll* m_scroller = nullptr;
    QWidget* m_rijen = nullptr;
    bool m_eersteKeer = true;
};
