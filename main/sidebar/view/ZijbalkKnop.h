#pragma once

#include <QWidget>

#include <functional>
#include <optional>

// What the sidebar's small painted buttons share: the hover state, the action
// on a left press released over the button while it can be pressed, and a
// button's role, name and press for assistive technology.
class ZijbalkKnop : public QWidget {
public:
    explicit ZijbalkKnop(QWidget* ouder = nullptr);

    std::function<void()> actie;
    bool zweeft() const { return m_zweeft; }

protected:
    // Whether a click acts now; an off button lets it pass without acting.
    virtual bool kanDrukken() const { return true; }
    // On or off, for a button that toggles; nothing for one that only acts.
    virtual std::optional<bool> aanUit() const { return std::nullopt; }
    // After the pointer came or went.
    virtual void zweefGewijzigd() { update(); }

    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void zetZweeft(bool zweeft);

    bool m_zweeft = false;
    bool m_druk = false;
};
