#pragma once

#include "core/MotorKlant.h"
#include "kit/StandIn.h"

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

// Starts the stand-in engine with this folder's test page, as the program's engine.
inline std::unique_ptr<StandIn> startWebMotor()
{
    auto motor = std::make_unique<StandIn>();
    motor->zetVariabele("QN_WEB_MAP", QFINDTESTDATA("webpagina"));
    if (!motor->start())
        return nullptr;
    zetMotorBasisURL(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(motor->poort())));
    return motor;
}

inline void stopWebMotor(std::unique_ptr<StandIn>& motor)
{
    zetMotorBasisURL({});
    motor.reset();
}
