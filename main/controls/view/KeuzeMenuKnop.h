#pragma once

#include "controls/view/KeuzePopup.h"

#include <QSet>
#include <QWidget>

class ToetsStop;

// An invisible surface laid over another control: a press on it opens the
// pop-up list of its options under it, or closes the list it opened. It draws
// nothing; the control under it shows through. The owner refreshes the
// options through zet whenever they change, so a press always opens the
// current ones. For the keyboard and assistive technology it is the control:
// a combo box named by its owner, its value the chosen option's text; Tab
// reaches it, Space, Return and Down open the list as a press does, and a
// ring shows over the control while the keys brought the focus here.
class KeuzeMenuKnop : public QWidget {
public:
    explicit KeuzeMenuKnop(QWidget* ouder = nullptr);

    void zet(KeuzeOpties opties, const QString& gekozen, QSet<QString> uit, KeuzePopup::Kies kies);
    // What a press does: opens the list, or closes the one it opened.
    void druk();
    // What the control under it shows, read as the value; by default the chosen option's text.
    // A change of it reaches assistive technology with the next zet, or through meldWaarde.
    void zetWaarde(std::function<QString()> waarde);
    void meldWaarde();
    // The ring's corner radius, to match the control under it.
    void zetStraal(qreal straal) { m_straal = straal; }

    const KeuzeOpties& opties() const { return m_opties; }
    const QString& gekozen() const { return m_gekozen; }

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The second press of a double click has been handled already.
    void mouseDoubleClickEvent(QMouseEvent*) override {}

private:
    KeuzeOpties m_opties;
    QString m_gekozen;
    QSet<QString> m_uit;
    KeuzePopup::Kies m_kies = [](const QString&) {};
    std::function<QString()> m_waarde;
    ToetsStop* m_stop = nullptr;
    qreal m_straal = 7;
};
