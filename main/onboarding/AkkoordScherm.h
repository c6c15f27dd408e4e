#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;

// The terms screen: the terms document with agree and decline. Agreeing stores
// the acceptance first, then calls akkoord; declining calls weiger.
class AkkoordScherm : public QWidget {
    Q_OBJECT
public:
    AkkoordScherm(std::function<void()> akkoord, std::function<void()> weiger, QWidget* ouder = nullptr);

private:
    void kiesTaal(const QString& code);
    void akkoordGeven();
    void vulTeksten();

    std::function<void()> m_akkoord;
    std::function<void()> m_weiger;
    QString m_taal;
    QString m_document;
    bool m_gekozen = false;

    QLabel* m_titel;
    QComboBox* m_talen;
    QTextBrowser* m_tekst;
    QPushButton* m_weigerKnop;
    QPushButton* m_akkoordKnop;
};
