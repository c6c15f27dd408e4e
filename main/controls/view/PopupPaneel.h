#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>

class QKeyEvent;
class QMouseEvent;
class QWidget;

// The floating panel of the application's pop-ups (the pick lists, the
// dropdown menus): a frameless, shadowed window over the window of the
// control it belongs to, that neither takes the focus nor activates. While it
// shows it watches the whole application: presses, wheel turns, and moves,
// resizes and deactivation of its window and of the application; its keys
// come first through the one key filter (Toetsfilter). What
// each of them means is the owner's, through the hooks below. One shows at a
// time: showing one asks the one that shows to close.
class PopupPaneel : public QObject {
public:
    explicit PopupPaneel(QWidget* bron);
    ~PopupPaneel() override;

    // The panel that shows now, if any.
    static PopupPaneel* huidig();
    // A key for the panel that shows, as a shortcut is looked for or as it is
    // pressed; true where it took it. The key filter asks before anything else has the key.
    enum class Toetsmoment { sneltoets, druk };
    static bool toetsVoorHuidig(QObject* o, QKeyEvent* k, Toetsmoment moment);

    QWidget* bron() const { return m_bron; }
    QWidget* venster() const { return m_venster; }
    // The panel window; the owner puts its content in it at inhoudVak().
    QWidget* paneel() const { return m_paneel; }
    // The content in the panel's coordinates (the rest is room for the shadow,
    // where windows can be see-through).
    QRect inhoudVak() const;
    // The content in global coordinates.
    QRectF vak() const { return m_vak; }
    bool toont() const { return m_toont; }

    // Puts the content at vak (global); the panel window grows by the shadow.
    void zetVak(const QRectF& vak);
    // Shows the panel and starts watching.
    void toon();
    // Stops watching and hides the panel; harmless when it is hidden.
    void verberg();
    // Stops watching and leaves the panel as it shows, for a fade-out.
    void laatLos();

    // Whether a press on `venster` at a global point falls on the content.
    bool opInhoud(const QObject* venster, const QPointF& globaal) const;
    bool isPaneel(const QObject* venster) const;

protected:
    // A press anywhere but on the content (the panel's shadow too); true keeps
    // it from its target.
    virtual bool klikBuiten(QObject* venster, QMouseEvent* e) = 0;
    // A key press on a window; true keeps it from the window.
    virtual bool toets(QObject* venster, QKeyEvent* e) = 0;
    // Whether a key is the pop-up's, so that no shortcut takes it first.
    virtual bool isEigenToets(QObject* venster, QKeyEvent* e) const = 0;
    // A wheel turn outside the content, a move, resize or deactivation of the
    // window, the application left, another pop-up shown, the window gone.
    virtual void sluitVraag() = 0;

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Room for the shadow on every side: none where the panel cannot be see-through.
    int marge() const;

    QPointer<QWidget> m_bron;
    QPointer<QWidget> m_venster;
    QPointer<QWidget> m_paneel;
    QRectF m_vak;
    bool m_toont = false;
};
