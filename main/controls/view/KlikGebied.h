#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMouseEvent;
class QWindow;

// An invisible named area over a widget, so that code anywhere can ask
// whether a click fell inside an area of that name. It never takes clicks:
// they pass to whatever lies under it.
class KlikGebied : public QWidget {
public:
    // Covers vlak exactly, for as long as vlak lives.
    static KlikGebied* markeer(QWidget* vlak, const QString& naam);

    KlikGebied(QString naam, QWidget* ouder);
    ~KlikGebied() override;

    const QString& naam() const { return m_naam; }
    void zetNaam(const QString& naam) { m_naam = naam; }

    // True when the press happened in this area's own window, on the area.
    // A hidden area holds nothing.
    bool bevat(const QWindow* venster, QPointF globaal) const;

protected:
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    QString m_naam;
};

// Every area that lives now, oldest first.
QList<KlikGebied*> klikGebieden();
