#pragma once

#include <QAccessibleWidget>
#include <QList>

#include <functional>

// A painted list as assistive technology sees it: a list whose items are made on
// first ask, kept while the list lives and found under a point by their rects.
// A widget that paints some parts and holds real child widgets beside them
// (a row's strip of icons) shows both: the made items first, then its children.
class LijstToegang : public QAccessibleWidget {
public:
    using Aantal = std::function<int()>;
    using Maak = std::function<QAccessibleInterface*(int)>;

    LijstToegang(QWidget* lijst, Aantal aantal, Maak maak, QAccessible::Role rol = QAccessible::List,
                 bool metKinderen = false);
    ~LijstToegang() override;

    int childCount() const override;
    QAccessibleInterface* child(int i) const override;
    int indexOfChild(const QAccessibleInterface* kind) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    Aantal m_aantal;
    Maak m_maak;
    bool m_metKinderen;
    mutable QList<QAccessibleInterface*> m_rijen;
};
