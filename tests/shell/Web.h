#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QTest>

#include <memory>

// Runs a script in the page and waits for its answer (invalid after ms without one).
inline QVariant js(QWebEnginePage* pagina, const QString& script, int ms = 5000)
{
    auto uit = std::make_shared<std::optional<QVariant>>();
    pagina->runJavaScript(script, [uit](const QVariant& v) { *uit = v; });
    (void)QTest::qWaitFor([uit] { return uit->has_value(); }, ms);
    return uit->value_or(QVariant());
}

// Stands in for the browser and the mail program: records what would open outside.
class Buiten : public QObject {
    Q_OBJECT
public:
    Buiten()
    {
        for (const char* schema : {"https", "mailto", "http", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(schema), this, "open");
    }
    ~Buiten() override
    {
        for (const char* schema : {"https", "mailto", "http", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
    }
    QList<QUrl> geopend;

public Q_SLOTS:
    void open(const QUrl& adres) { geopend << adres; }
};
