#pragma once

#include <QWidgetItem>

// A layout item whose widget reaches past the place the layout gives it: voor
// on the leading side, na on the trailing side (mirrored right to left). The
// layout counts only the place it gives, as box layouts drop negative margins.
class UitstekItem : public QWidgetItem {
public:
    UitstekItem(QWidget* widget, int voor, int na);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    int heightForWidth(int breedte) const override;
    int minimumHeightForWidth(int breedte) const override;
    void setGeometry(const QRect& vak) override;
    QRect geometry() const override { return m_vak; }

private:
    QSize minder(QSize s) const;

    int m_voor;
    int m_na;
    QRect m_vak;
};
