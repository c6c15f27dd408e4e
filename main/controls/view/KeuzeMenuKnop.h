#pragma once

#include "controls/view/KeuzePopup.h"

#include <QSet>
#include <QWidget>

// An invisible surface laid over another control: a press on it opens the
// pop-up list of its options under it, or closes the list it opened. It draws
// nothing; the control under it shows through. The owner refreshes the
// options through zet whenever they change, so a press always opens the
// current ones.
class KeuzeMenuKnop : public QWidget {
public:
    explicit KeuzeMenuKnop(QWidget* ouder = nullptr);

    void zet(KeuzeOpties opties, const QString& gekozen, QSet<QString> uit, KeuzePopup::Kies kies);

    const KeuzeOpties& opties() const { return m_opties; }
    const QString& gekozen() const { return m_gekozen; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    // The second press of a double click has been handled already.
    void mouseDoubleClickEvent(QMouseEvent*) override {}

private:
    KeuzeOpties m_opties;
    QString m_gekozen;
    QSet<QString> m_uit;
    KeuzePopup::Kies m_kies = [](const QString&) {};
};
