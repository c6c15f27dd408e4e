#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// Buttons that are one stop for Tab, as a segmented choice or a page menu: Tab
// comes to the chosen one (else the first that can be chosen), the arrow keys,
// Home and End move the focus among them without choosing, and Space or Return
// chooses as a click does.
class PijlGroep : public QObject {
public:
    explicit PijlGroep(QWidget* houder);

    // The members in reading order; a hidden or disabled one is passed over.
    void zet(const QList<QAbstractButton*>& leden);
    // Call when the choice changed: the Tab stop follows it.
    void werkBij();
    const QList<QPointer<QAbstractButton>>& leden() const { return m_leden; }

protected:
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    QList<QAbstractButton*> bereikbaar() const;

    QList<QPointer<QAbstractButton>> m_leden;
};

// The keys brought the focus to the widget (Tab, Shift+Tab or the arrows of a
// group): the ring shows.
bool toetsFocus(Qt::FocusReason reden);
