#include "texts/QtTeksten.h"

#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace QtTeksten {

namespace {

// Words of Qt's file dialog that the system's Qt translations leave out in some
// of our languages: there our own table speaks.
struct EigenWoord {
    const char* context;
    const char* bron;
    const char* sleutel;
};
constexpr EigenWoord eigenWoorden[] = {
    {"QAbstractFileIconProvider", "Folder", "bestandspaneel.map"},
    {"QAbstractFileIconProvider", "Drive", "bestandspaneel.station"},
};

class QtVertaler : public QTranslator {
public:
    using QTranslator::QTranslator;

    // Qt's English needs no file; Portuguese is read as Brazilian, as our translations are.
    void laad(const QString& taal)
    {
        m_taal.clear();
        if (taal == QLatin1String("en") || !TaalStaat::biedtAan(taal))
            return;
        const QLocale locale(taal == QLatin1String("pt") ? QStringLiteral("pt_BR") : taal);
        if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_taal = taal;
    }

    QString taal() const { return m_taal; }

    QString translate(const char* context, const char* bron, const char* uitleg, int n) const override
    {
        // Key captions are ToetsNamen's, in every language.
        if (m_taal.isEmpty() || qstrcmp(context, "QShortcut") == 0)
            return {};
        QString uit = m_qt.translate(context, bron, uitleg, n);
        if (uit.isEmpty())
            for (const EigenWoord& w : eigenWoorden)
                if (qstrcmp(context, w.context) == 0 && qstrcmp(bron, w.bron) == 0)
                    return Teksten::tekst(QString::fromLatin1(w.sleutel), m_taal);
        return uit;
    }

    bool isEmpty() const override { return m_taal.isEmpty(); }

private:
    QTranslator m_qt;
    QString m_taal;
};

QtVertaler* vertaler = nullptr;

void volg(const QString& taal)
{
    // Taken out and put back: only installing tells Qt's widgets to retranslate.
    QCoreApplication::removeTranslator(vertaler);
    vertaler->laad(taal);
    QCoreApplication::installTranslator(vertaler);
}

} // namespace

void installeer()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (vertaler || !app)
        return;
    vertaler = new QtVertaler(app);
    volg(TaalStaat::gedeeld().ui());
    QObject::connect(&TaalStaat::gedeeld(), &TaalStaat::uiGewijzigd, vertaler, [](const QString& taal) { volg(taal); });
}

QString geladen()
{
    return vertaler ? vertaler->taal() : QString();
}

} // namespace QtTeksten
