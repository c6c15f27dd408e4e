/*
 * Keeps the interface language as one shared code and passes each change on. Every write ends in
 * zetUi, which stores the code, then tells the observed readers and then emits the signal.
 * volgMotorTaal is the filtered way in: a gate set with zetVolgPoort can stop it, and after that
 * the current language decides.
 */
#include "texts/TaalStaat.h"

#include <QCoreApplication>
#include <QThread>

TaalStaat& TaalStaat::gedeeld()
{
    static TaalStaat staat;
    return staat;
}

TaalStaat::TaalStaat()
{
    // First touched by the translator on a worker thread, it still belongs to the application's.
    if (const QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

QString TaalStaat::ui() const
{
    // With an application present, thread() is its thread; a read from a worker gets the value
    // unregistered.
    if (QThread::currentThread() == thread())
        m_lezers.registreerLezing();
    return m_ui;
}

const QList<QPair<QString, QString>>& TaalStaat::talen()
{
    static const QList<QPair<QString, QString>> lijst = {
        {QStringLiteral("nl"), QStringLiteral("Nederlands")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("pt"), QStringLiteral("Português")},
    };
    return lijst;
}

bool TaalStaat::biedtAan(const QString& code)
{
    for (const auto& [c, naam] : talen())
        if (c == code)
            return true;
    return false;
}

QString TaalStaat::motorTaal(const QString& code)
{
    return code == QLatin1String("nl") ? QStringLiteral("nl") : QStringLiteral("en");
}

void TaalStaat::zetUi(const QString& code)
{
    if (code == m_ui)
        return;
    // Stored first, so a reader that looks again during meld gets the new code.
    m_ui = code;
    m_lezers.meld();
    Q_EMIT uiGewijzigd(m_ui);
}

void TaalStaat::zetVolgPoort(std::function<bool()> magVolgen)
{
    m_magVolgen = std::move(magVolgen);
}

void TaalStaat::volgMotorTaal(const QString& taal)
{
    // Without a gate the call is skipped: calling an empty std::function throws.
    if (m_magVolgen && !m_magVolgen())
        return;
    // From "de", "nl" switches to Dutch while "en" changes nothing.
    const QString huidig = m_ui;
    if (taal == QLatin1String("nl")) {
        zetUi(QStringLiteral("nl"));
    } else if (taal == QLatin1String("en")) {
        // A third language stays: the engine only knows Dutch and English.
        if (huidig == QLatin1String("nl"))
            zetUi(QStringLiteral("en"));
    }
}
