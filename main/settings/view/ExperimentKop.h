#pragma once

#include <QWidget>

// The heading of the experimental settings: a title and a short remark on one
// baseline, 14 of air above, a rule across the full width under them.
class ExperimentKop : public QWidget {
public:
    ExperimentKop(QString titel, QString onder, QWidget* ouder = nullptr);

    void zet(QString titel, QString onder);
    const QString& titel() const { return m_titel; }
    const QString& onder() const { return m_onder; }

    static constexpr int boven = 14;
    static constexpr int tussen = 8;
    static constexpr qreal regelhoogte = 16.8;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_titel;
    QString m_onder;
};
