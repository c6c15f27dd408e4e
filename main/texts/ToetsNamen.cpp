/*
 * Turns Qt's English key names into captions for a language, from one constant table indexed by
 * those names. reeks takes a key sequence apart and passes each piece through naam; the translator
 * that installeer hands to Qt answers through the same naam, so both routes give the same caption.
 */
#include "texts/ToetsNamen.h"

#include "texts/TaalStaat.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <QTranslator>

namespace ToetsNamen {

namespace {

// The rows fill these fields by position, so a new language needs its column at the same place in
// each row and a branch in inTaal.
struct Rij {
    const char* qt;
    const char* nl;
    const char* en;
    const char* de;
    const char* fr;
    const char* es;
    const char* it;
    const char* pt;
};

// Empty where a language writes Qt's English name. Return is the key PC
// keyboards label Enter.
constexpr Rij rijen[] = {
    {"Ctrl", "", "", "Strg", "", "", "", ""},
    {"Shift", "", "", "Umschalt", "Maj", "Mayús", "Maiusc", ""},
    {"Return", "Enter", "Enter", "Enter", "Entrée", "Intro", "Invio", "Enter"},
    {"Enter", "", "", "", "Entrée", "Intro", "Invio", ""},
    {"Esc", "", "", "", "Échap", "", "", ""},
    {"Space", "Spatie", "", "Leertaste", "Espace", "Espacio", "Spazio", "Espaço"},
    {"Backspace", "", "", "Rücktaste", "Retour arrière", "Retroceso", "", ""},
    {"Del", "Delete", "Delete", "Entf", "Suppr", "Supr", "Canc", "Delete"},
    {"Ins", "Insert", "Insert", "Einfg", "Inser", "Insert", "Ins", "Insert"},
    {"Home", "", "", "Pos1", "Début", "Inicio", "", ""},
    {"End", "", "", "Ende", "Fin", "Fin", "Fine", ""},
    {"PgUp", "PgUp", "PgUp", "Bild auf", "Pg préc", "RePág", "PagSu", "PgUp"},
    {"PgDown", "PgDn", "PgDn", "Bild ab", "Pg suiv", "AvPág", "PagGiù", "PgDn"},
    {"Left", "Links", "", "Links", "Gauche", "Izquierda", "Sinistra", "Esquerda"},
    {"Right", "Rechts", "", "Rechts", "Droite", "Derecha", "Destra", "Direita"},
    {"Up", "Omhoog", "", "Hoch", "Haut", "Arriba", "Su", "Cima"},
    {"Down", "Omlaag", "", "Runter", "Bas", "Abajo", "Giù", "Baixo"},
};

const char* inTaal(const Rij& r, const QString& taal)
{
    if (taal == QLatin1String("nl"))
        return r.nl;
    if (taal == QLatin1String("de"))
        return r.de;
    if (taal == QLatin1String("fr"))
        return r.fr;
    if (taal == QLatin1String("es"))
        return r.es;
    if (taal == QLatin1String("it"))
        return r.it;
    if (taal == QLatin1String("pt"))
        return r.pt;
    return r.en;
}

const QHash<QString, const Rij*>& opNaam()
{
    // The pointers stay valid because the table they point into is static.
    static const QHash<QString, const Rij*> h = [] {
        QHash<QString, const Rij*> uit;
        for (const Rij& r : rijen)
            uit.insert(QString::fromLatin1(r.qt), &r);
        return uit;
    }();
    return h;
}

// Qt asks for its own captions under this context.
class Vertaler : public QTranslator {
public:
    using QTranslator::QTranslator;
    // An empty result tells Qt there is no translation here, so it tries other translators or
    // keeps its source text. The name is checked first because naam returns an unknown name
    // unchanged, which would count as a translation. The language is read at each call.
    QString translate(const char* context, const char* bron, const char*, int) const override
    {
        if (qstrcmp(context, "QShortcut") != 0 || !opNaam().contains(QLatin1String(bron)))
            return {};
        return naam(QString::fromLatin1(bron), TaalStaat::gedeeld().ui());
    }
    // No translation file is loaded, so the base class would report itself empty, and Qt then
    // sends no language change event on installation.
    bool isEmpty() const override { return false; }
};

} // namespace

QString naam(const QString& qtNaam, const QString& taal)
{
    const Rij* r = opNaam().value(qtNaam);
    if (!r)
        return qtNaam;
    const char* eigen = inTaal(*r, TaalStaat::biedtAan(taal) ? taal : TaalStaat::motorTaal(taal));
    // An empty cell falls back to Qt's name: "Shift" stays "Shift" in "nl", while "Del" becomes
    // "Entf" in "de".
    return *eigen ? QString::fromUtf8(eigen) : qtNaam;
}

QString reeks(const QKeySequence& toetsen, const QString& taal)
{
    QStringList akkoorden;
    for (int i = 0; i < toetsen.count(); ++i) {
        // The portable form is Qt's English, untranslated: "Ctrl+Shift+S", "Ctrl++".
        QString akkoord = QKeySequence(toetsen[i]).toString(QKeySequence::PortableText);
        QStringList delen = akkoord.split(u'+');
        // A plus that is itself the key looks like a separator: "Ctrl++" splits into "Ctrl" and
        // two empty pieces. Those are dropped and one "+" is put back, so the join gives "Ctrl++"
        // again.
        if (akkoord.endsWith(QLatin1String("++")) || akkoord == QLatin1String("+")) {
            delen.removeAll(QString());
            delen.append(QStringLiteral("+"));
        }
        // In "de", "Ctrl+Shift+S" becomes "Strg+Umschalt+S"; the S has no row and passes through.
        for (QString& deel : delen)
            deel = naam(deel, taal);
        akkoorden.append(delen.join(u'+'));
    }
    return akkoorden.join(QLatin1String(", "));
}

QString reeks(const QKeySequence& toetsen)
{
    return reeks(toetsen, TaalStaat::gedeeld().ui());
}

void installeer()
{
    static Vertaler* vertaler = nullptr;
    // A call before the application exists leaves the pointer null, so a later call can still
    // install; once installed, further calls do nothing.
    if (vertaler || !QCoreApplication::instance())
        return;
    // The application is the parent and deletes the translator.
    vertaler = new Vertaler(QCoreApplication::instance());
    QCoreApplication::installTranslator(vertaler);
}

} // namespace ToetsNamen
