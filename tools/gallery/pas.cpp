// The fit check (QN_GALLERIJ_PAS=1): every page drawn in one look at 1x and
// at 2x, nothing saved. Each run drawn into a widget is looked at; a button's
// label, a pick list's chosen entry, a text that carries a figure and any text
// of our own must show whole, neither cut short with "…" nor running past the
// edge of its widget or of what holds it. A name the operator or another
// computer gave may be cut, also on a button or in a pick list. And no text
// may lie under another: under a button or another control stacked over it,
// or under a text another widget draws, within one scroll area or layer.

#include "Gallerij.h"
#include "controls/view/Laagstapel.h"
#include "kit/Ingekort.h"
#include "look/TekstLijn.h"
#include "texts/TaalStaat.h"
#include "texts/TekstTabel.h"
#include "texts/Teksten.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QImage>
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

// What lies over each text drawn on the sheet, by widget, text and place.
QHash<QString, QString>& onder()
{
    static QHash<QString, QString> kaart;
    return kaart;
}

// What is cut short of each text drawn on the sheet, by widget, text and place.
QHash<QString, QString>& kort()
{
    static QHash<QString, QString> kaart;
    return kaart;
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

// Whether a text is one of the program's own table in the language shown:
// word for word, or with words of another filled in (a figure, a name, an
// engine's reason). What the operator or another computer named (a channel, a
// computer, a showfile) may be cut as anywhere.
enum class Eigen { nee, heel, gevuld };

Eigen eigenTekst(const QString& tekst)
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
        return Eigen::heel;
    const bool gevuld = std::any_of(vormen.begin(), vormen.end(), [&tekst](const QRegularExpression& r) { return r.match(tekst).hasMatch(); });
    return gevuld ? Eigen::gevuld : Eigen::nee;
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

// A notice that carries words of another (the engine's own in it) may be long:
// it is cut in its bar only with its whole text as tooltip and on the
// accessibility bus.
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

void meld(const QString& wat)
{
    if (!open().contains(wat))
        open() << wat;
}

// Whether a widget is squeezed under its own text: less than three fifths of
// the glyphs' height lies inside it. What holds it is not asked: a view that
// scrolls, of whatever kind, clips what it holds on purpose.
bool afgesneden(const Getekend::Regelvak& v)
{
    const qreal binnen = std::min(v.vak.bottom(), qreal(v.widget->height())) - std::max(v.vak.top(), qreal(0));
    return v.vak.height() > 0 && binnen < v.vak.height() * 0.6;
}

// What is cut short in this paint of a text, or nothing.
QString kijkKort(const Getekend::Regelvak& v)
{
    const bool laag = afgesneden(v);
    if (!laag && !ingekort(v))
        return {};
    if (inKnopOfNaam(v.widget, [](const QWidget* w) { return Getekend::naamMagKort(w); }))
        return {};
    const bool cijfer = std::any_of(v.tekst.begin(), v.tekst.end(), [](QChar c) { return c.isDigit(); });
    const Eigen soort = eigenTekst(v.tekst);
    const bool eigen = soort == Eigen::heel || (soort == Eigen::gevuld && !heelTeLezen(v.widget, v.tekst));
    const bool keuze = inKeuzelijst(v.widget, v.vak);
    if (!cijfer && !eigen && !keuze)
        return {};
    const bool knop = !keuze && inKnopOfNaam(v.widget, isKnop);
    return QStringLiteral("%1 %2 '%3' %4")
             .arg(keuze  ? QStringLiteral("choice")
                  : knop ? QStringLiteral("button")
                  : eigen ? QStringLiteral("text")
                          : QStringLiteral("figure"),
                  klasse(v.widget), v.tekst,
                  v.getoond != v.tekst ? QStringLiteral("shows '%1'").arg(v.getoond)
                  : laag               ? QStringLiteral("is cut at its top or bottom")
                                       : QStringLiteral("runs past its edge"));
}

// Where one widget may lie over another by mistake: within a window, a layer
// of the stack (which covers what lies under it on purpose) or what a scroll
// area shows (what floats over a scroll area covers its rows as they pass).
bool isBodem(const QWidget* w, const QList<QWidget*>& lagen)
{
    if (w->isWindow() || lagen.contains(const_cast<QWidget*>(w)))
        return true;
    const auto* gebied = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return gebied && gebied->viewport() == w;
}

// Whether w's own paint (its children left out) covers part of vak (w's
// coordinates): a face, a fill, a text; a surface that only carries a
// control's name for assistive technology, or a faint hover, covers nothing.
bool dektZelf(const QWidget* w, const QRectF& vak)
{
    const QRect deel = vak.toAlignedRect() & w->rect();
    if (deel.isEmpty())
        return false;
    QImage beeld(deel.size(), QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    const_cast<QWidget*>(w)->render(&beeld, -deel.topLeft(), QRegion(deel), {});
    int dekt = 0;
    for (int y = 0; y < beeld.height(); ++y) {
        const auto* rij = reinterpret_cast<const QRgb*>(beeld.constScanLine(y));
        for (int x = 0; x < beeld.width(); ++x)
            dekt += qAlpha(rij[x]) >= 128;
    }
    return dekt >= 4 && dekt * 20 >= deel.width() * deel.height();
}

bool raakt(const QRectF& a, const QRectF& b)
{
    const QRectF d = a.intersected(b);
    return d.width() > 1 && d.height() > 1;
}

// The first widget in w or under it (vak in w's coordinates) whose paint
// covers vak; a layer covers what lies under it on purpose.
const QWidget* dekkerIn(const QWidget* w, const QRectF& vak, const QList<QWidget*>& lagen)
{
    if (w->isWindow() || !w->isVisible() || !raakt(QRectF(w->rect()), vak) || lagen.contains(const_cast<QWidget*>(w)))
        return nullptr;
    if (dektZelf(w, vak))
        return w;
    for (const QObject* o : w->children())
        if (const auto* kind = qobject_cast<const QWidget*>(o))
            if (const QWidget* d = dekkerIn(kind, vak.translated(-QPointF(kind->pos())), lagen))
                return d;
    return nullptr;
}

// A widget stacked over the run that covers it: a child of its own, or one
// that comes after it or after what holds it.
const QWidget* dekker(const Getekend::Regelvak& v)
{
    // The line box's middle: the glyphs, not the leading above and below them.
    QRectF vak = v.vak.adjusted(0.5, v.vak.height() * 0.2, -0.5, -v.vak.height() * 0.2);
    const QWidget* w = v.widget;
    const QList<QWidget*> lagen = Laagstapel::alle();
    for (const QObject* o : w->children())
        if (const auto* kind = qobject_cast<const QWidget*>(o))
            if (const QWidget* d = dekkerIn(kind, vak.translated(-QPointF(kind->pos())), lagen))
                return d;
    while (!isBodem(w, lagen)) {
        // Only the part in sight counts.
        vak = vak.intersected(QRectF(w->rect()));
        const QWidget* ouder = w->parentWidget();
        if (vak.isEmpty() || !ouder)
            return nullptr;
        vak.translate(w->pos());
        const QObjectList& kinderen = ouder->children();
        for (qsizetype i = kinderen.indexOf(const_cast<QWidget*>(w)) + 1; i < kinderen.size(); ++i)
            if (const auto* kind = qobject_cast<const QWidget*>(kinderen.at(i)))
                if (const QWidget* d = dekkerIn(kind, vak.translated(-QPointF(kind->pos())), lagen))
                    return d;
        w = ouder;
    }
    return nullptr;
}

void kijk(const Getekend::Regelvak& v)
{
    // The probes for what lies over a text paint: what they draw is not looked at.
    static bool peilt = false;
    if (peilt || !v.widget || v.tekst.trimmed().isEmpty())
        return;
    // A text's last paint on a sheet decides: a page lays out its widgets
    // before it draws them, and what they paint meanwhile may be cut or overlap.
    const QString sleutel = QStringLiteral("%1|%2|%3,%4")
                                .arg(quintptr(v.widget))
                                .arg(v.tekst)
                                .arg(qRound(v.vak.x()))
                                .arg(qRound(v.vak.y()));
    kort().insert(sleutel, kijkKort(v));
    if (v.getoond.isEmpty())
        return;
    peilt = true;
    const QWidget* d = dekker(v);
    peilt = false;
    onder().insert(sleutel, d ? QStringLiteral("under %1 %2 '%3'").arg(klasse(d), klasse(v.widget), v.tekst) : QString());
}

} // namespace

bool pas()
{
    static const bool aan = qEnvironmentVariableIntValue("QN_GALLERIJ_PAS") == 1;
    return aan;
}

namespace {

// How long the sheets at 1x and at 2x took, for the check's cost.
QElapsedTimer& stopwatch()
{
    static QElapsedTimer t;
    return t;
}
qint64 s_duur[2] = {0, 0};

} // namespace

void pasBegin()
{
    if (!pas())
        return;
    Getekend::zetVakLuisteraar(kijk);
    stopwatch().start();
}

void pasBlad(const QString& pad)
{
    const QString naam = QFileInfo(pad).fileName();
    s_duur[naam.contains(QLatin1String("@2x")) ? 1 : 0] += stopwatch().restart();
    for (const QHash<QString, QString>* kaart : {&kort(), &onder()})
        for (const QString& f : *kaart)
            if (!f.isEmpty())
                meld(f);
    kort().clear();
    onder().clear();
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
    std::fprintf(stderr, "fit: drawn at 1x in %.1f s, at 2x in %.1f s\n", s_duur[0] / 1000.0, s_duur[1] / 1000.0);
    for (const QString& f : std::as_const(gevonden()))
        std::fprintf(stderr, "fit: %s\n", qPrintable(f));
    return gevonden().isEmpty() ? 0 : 1;
}

} // namespace Gallerij
