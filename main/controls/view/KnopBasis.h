#pragma once

#include <QAbstractButton>

#include <functional>

// What the kit's painted buttons share: a hover state, an action run on a click
// unless the button is off, and a size from its label. The button takes no
// keyboard focus, as the platform's plain buttons do.
class KnopBasis : public QAbstractButton {
public:
    explicit KnopBasis(std::function<void()> actie, QWidget* ouder = nullptr);

    bool zweeft() const { return m_zweeft; }
    bool uit() const { return m_uit; }
    // An off button is drawn dimmed and ignores clicks (it is disabled for Qt).
    void zetUit(bool uit);
    void zetActie(std::function<void()> actie) { m_actie = std::move(actie); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual qreal natuurlijkeBreedte() const = 0;
    virtual qreal hoogte() const = 0;
    virtual void zweefGewijzigd() { update(); }
    // The rounded shape that takes clicks.
    virtual qreal hoekStraal() const { return 0; }
    // Call after a change of the label: the size and the accessible name follow.
    void labelGewijzigd(const QString& tekst);

    bool event(QEvent* e) override;
    bool hitButton(const QPoint& plek) const override;

private:
    std::function<void()> m_actie;
    bool m_zweeft = false;
    bool m_uit = false;
};
