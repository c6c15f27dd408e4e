#pragma once

#include "look/ThemaTokens.h"

#include <QTextBrowser>

class QAbstractScrollArea;

// The terms screen's selectable document text, as tall as its text at the
// width it gets; the scroll container around it does the scrolling.
class AkkoordDocument : public QTextBrowser {
public:
    explicit AkkoordDocument(QWidget* ouder);

    void zetKleuren(const ThemaTokens& k);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breedte) const override;
    QSize sizeHint() const override { return {200, heightForWidth(std::max(width(), 1))}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    // Scrolling belongs to the container around the text.
    void wheelEvent(QWheelEvent* e) override;
    // The caret shows once the keys are used here: not for the focus the screen
    // hands out when it opens, nor for a click.
    void focusInEvent(QFocusEvent* e) override;
    // A page of the container, not of this widget: it is as tall as the whole text.
    void keyPressEvent(QKeyEvent* e) override;

private:
    QAbstractScrollArea* omhulsel() const;

    mutable int m_breedte = -1;
    mutable int m_hoogte = 0;
};
