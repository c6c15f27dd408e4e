#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// Calls sluit for every mouse press in its own window that falls outside all
// areas named like the watcher (KlikGebied), before the pressed widget sees
// it. The press itself goes on to its target unchanged, which may open or
// select again. Watches only while it is shown.
class KlikBuitenWacht : public QWidget {
public:
    KlikBuitenWacht(QString naam, std::function<void()> sluit, QWidget* ouder);

    void zetNaam(const QString& naam) { m_naam = naam; }
    void zetSluit(std::function<void()> sluit) { m_sluit = std::move(sluit); }

protected:
    bool eventFilter(QObject* object, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QString m_naam;
    std::function<void()> m_sluit;
    bool m_kijkt = false;
};

// Hangs a watcher of that name behind vlak, for as long as vlak lives.
KlikBuitenWacht* bijKlikBuiten(QWidget* vlak, const QString& naam, std::function<void()> sluit);
