// The fit check (QN_GALLERIJ_PAS=1): every page drawn in one look at 1x and
// at 2x, nothing saved. Each run drawn into a widget is looked at; a button's
// label, a pick list's chosen entry or a text that carries a figure must show
// whole, neither cut short with "…" nor running past the edge of its widget or
// of what holds it; so must a text of our own in the row or card of a button.
// A name the operator or another computer gave may be cut, also on a button
// or in a pick list.

#include "Gallerij.h"
#include "kit/Ingekort.h"
#include "look/TekstLijn.h"
#include "texts/TaalStaat.h"
#include "texts/TekstTabel.h"
#include "texts/Teksten.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace Gallerij {

namespace {

QStringList& open()
{
    static QStringList lijst;
    return lijst;
}

QStringList& gevonden()
{
    static QStringList lijst;
    return lijst;
}

QAccessible::Role rol(const QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    return i ? i->role() : QAccessible::NoRole;
}

bool isKnop(const QWidget* w)
{
    if (qobject_cast<const QAbstractButton*>(w))
        return true;
    switch (rol(w)) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// The widget and the two above it: a button's label is often a run of its own inside it.
template <class F>
bool inKnopOfNaam(const QWidget* w, F&& vraag)
{
    for (int i = 0; w && i < 3; ++i, w = w->parentWidget())
        if (vraag(w))
            return true;
    return false;
}

// A text of the program's own table in the language shown, a figure filled
// in or not: a button's verb. What the operator or another computer named
// (a channel, a computer, a showfile) may be cut on a button as anywhere.
bool eigenTekst(const QString& tekst)
{
    static QString taal;
    static QSet<QString> heel;
    static QList<QRegularExpression> vormen;
    if (taal != TaalStaat::gedeeld().ui() || heel.isEmpty()) {
        taal = TaalStaat::gedeeld().ui();
        heel.clear();
        vormen.clear();
        static const QRegularExpression plek(QStringLiteral("\\{[^}]+\\}|%\\d"));
        for (const auto& rij : tekstRijen())
            for (const QString& vorm : Teksten::tekst(QString::fromUtf8(rij[0])).split(QLatin1Char('|'))) {
                if (!vorm.contains(plek)) {
                    heel.insert(vorm);
                    continue;
                }
                // A figure with a unit or a bare placeholder fits any text: it says nothing.
                static const QRegularExpression letter(QStringLiteral("\\p{L}"));
                if (QString(vorm).remove(plek).count(letter) < 3)
                    continue;
                QString patroon = QStringLiteral("^");
                qsizetype vanaf = 0;
                for (auto it = plek.globalMatch(vorm); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    patroon += QRegularExpression::escape(vorm.mid(vanaf, m.capturedStart() - vanaf)) + QStringLiteral(".*");
                    vanaf = m.capturedEnd();
                }
                vormen << QRegularExpression(patroon + QRegularExpression::escape(vorm.mid(vanaf)) + QStringLiteral("$"));
            }
    }
    if (heel.contains(tekst))
        return true;
    return std::any_of(vormen.begin(), vormen.end(), [&tekst](const QRegularExpression& r) { return r.match(tekst).hasMatch(); });
}

// A button among the widget's own children or those of the two widgets above it:
// a text in the same row or card as a button.
bool naastKnop(const QWidget* w)
{
    for (int i = 0; w && i < 3; ++i, w = w->parentWidget()) {
        const auto kinderen = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (std::any_of(kinderen.begin(), kinderen.end(), [](const QWidget* k) { return k->isVisible() && isKnop(k); }))
            return true;
    }
    return false;
}

// A drop-down: a combo box, or a button that opens a list to choose from.
bool isKeuze(const QWidget* w)
{
    const QAccessible::Role r = rol(w);
    return r == QAccessible::ComboBox || r == QAccessible::ButtonMenu || r == QAccessible::ButtonDropDown;
}

// A pick list's chosen entry: the run lies under a surface that is a drop-down
// for the keyboard and assistive technology (the kit's lists lay one over
// what they draw), or the widget is one itself.
bool inKeuzelijst(const QWidget* w, QRectF vak)
{
    for (int i = 0; w && i < 3; ++i, vak.translate(w->pos()), w = w->parentWidget()) {
        if (isKeuze(w))
            return true;
        const auto kinderen = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (std::any_of(kinderen.begin(), kinderen.end(), [&vak](const QWidget* k) {
                return k->isVisible() && isKeuze(k) && QRectF(k->geometry()).contains(vak.center());
            }))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

// A notice that may be long (the engine's own words in it) is cut in its bar
// only with its whole text as tooltip and on the accessibility bus.
bool heelTeLezen(const QWidget* w, const QString& tekst)
{
    for (int i = 0; w && i < 3; ++i, w = w->parentWidget())
        if (w->toolTip() == tekst && w->accessibleName() == tekst)
            return true;
    return false;
}

QString klasse(const QWidget* w)
{
    int status = 0;
    char* naam = abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status);
    const QString uit = QString::fromLatin1(status == 0 && naam ? naam : typeid(*w).name());
    std::free(naam);
    return uit;
}

void kijk(const Getekend::Regelvak& v)
{
    if (!v.widget || v.tekst.trimmed().isEmpty())
        return;
    if (!ingekort(v))
        return;
    if (inKnopOfNaam(v.widget, [](const QWidget* w) { return Getekend::naamMagKort(w); }))
        return;
    const bool cijfer = std::any_of(v.tekst.begin(), v.tekst.end(), [](QChar c) { return c.isDigit(); });
    const bool eigen = naastKnop(v.widget) && eigenTekst(v.tekst) && !heelTeLezen(v.widget, v.tekst);
    const bool keuze = inKeuzelijst(v.widget, v.vak);
    if (!cijfer && !eigen && !keuze)
        return;
    const bool knop = !keuze && inKnopOfNaam(v.widget, isKnop);
    const QString wat = QStringLiteral("%1 %2 '%3' %4")
                            .arg(keuze  ? QStringLiteral("choice")
                                 : knop ? QStringLiteral("button")
                                 : eigen ? QStringLiteral("text")
                                         : QStringLiteral("figure"),
                                 klasse(v.widget), v.tekst,
                                 v.getoond != v.tekst ? QStringLiteral("shows '%1'").arg(v.getoond)
                                          : QStringLiteral("runs past its edge"));
    if (!open().contains(wat))
        open() << wat;
}

} // namespace

bool pas()
{
    static const bool aan = qEnvironmentVariableIntValue("QN_GALLERIJ_PAS") == 1;
    return aan;
}

void pasBegin()
{
    if (pas())
        Getekend::zetVakLuisteraar(kijk);
}

void pasBlad(const QString& pad)
{
    const QString naam = QFileInfo(pad).fileName();
    for (const QString& f : std::as_const(open()))
        if (const QString regel = naam + QStringLiteral(": ") + f; !gevonden().contains(regel))
            gevonden() << regel;
    open().clear();
}

int pasUitslag()
{
    if (!pas())
        return 0;
    Getekend::zetVakLuisteraar({});
    for (const QString& f : std::as_const(gevonden()))
        std::fprintf(stderr, "cut: %s\n", qPrintable(f));
    return gevonden().isEmpty() ? 0 : 1;
}

} // namespace Gallerij
