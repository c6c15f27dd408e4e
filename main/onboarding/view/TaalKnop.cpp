#include "onboarding/view/TaalKnop.h"

#include "controls/view/Rand.h"
#include "look/Icoon.h"
#include "look/IcoonTabel.h"
#include "look/SVGIcoon.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/ThemaStaat.h"
#include "platform/EigenWidget.h"
#include "texts/TaalStaat.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// A globe: the outline, the equator and one meridian's two halves.
const SVGIcoon& wereld()
{
    static const SVGIcoon icoon = *SVGIcoon::lees(IcoonTabel::svg(
        QStringLiteral("M21 12a9 9 0 1 1-18 0 9 9 0 0 1 18 0z|M3 12h18"
                       "|M12 3a14 14 0 0 1 0 18|M12 3a14 14 0 0 0 0 18"),
        QStringLiteral("2")));
    return icoon;
}

Regel::Inhoud labelInhoud(const QString& tekst, const QColor& kleur)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(Stijlen::taalKnop);
    in.kleur = kleur;
    return in;
}

// To assistive technology a pop-up button named "Language" whose value is the
// current language; pressing it opens the list.
class TaalKnopToegang : public QAccessibleWidget {
public:
    explicit TaalKnopToegang(TaalKnop* knop)
        : QAccessibleWidget(knop, QAccessible::ButtonMenu)
    {
    }

    QString text(QAccessible::Text soort) const override
    {
        if (soort == QAccessible::Value)
            return TaalKnop::label(static_cast<TaalKnop*>(widget())->huidig());
        return QAccessibleWidget::text(soort);
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actie) override
    {
        if (actie == showMenuAction() || actie == pressAction())
            static_cast<TaalKnop*>(widget())->click();
        else
            QAccessibleWidget::doAction(actie);
    }
};

QAccessibleInterface* taalKnopToegang(const QString&, QObject* object)
{
    if (auto* knop = alsEigenWidget<TaalKnop>(object))
        return new TaalKnopToegang(knop);
    return nullptr;
}

} // namespace

TaalKnop::TaalKnop(QString huidig, Kies kies, QWidget* ouder)
    : Knop({}, ouder)
    , m_huidig(std::move(huidig))
    , m_kies(std::move(kies))
    , m_kleuren([]() -> const ThemaTokens& { return ThemaStaat::gedeeld().tokens(); })
{
    static const bool fabriek = (QAccessible::installFactory(taalKnopToegang), true);
    (void)fabriek;
    setObjectName(QStringLiteral("taalKnop"));
    // Its natural size: it neither stretches nor shrinks.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Assistive technology presses the button through its click.
    zetActie([this] { openOfSluit(); });
    labelGewijzigd(label(m_huidig));
    // tekst-vrij: the language button's name is English in every language, so it can be found in any
    setAccessibleName(QStringLiteral("Language"));
}

void TaalKnop::zetHuidig(const QString& huidig)
{
    if (huidig == m_huidig)
        return;
    m_huidig = huidig;
    labelGewijzigd(label(m_huidig));
    // tekst-vrij: the language button's name is English in every language, so it can be found in any
    setAccessibleName(QStringLiteral("Language"));
}

void TaalKnop::zetKleuren(Kleuren kleuren)
{
    if (kleuren)
        m_kleuren = std::move(kleuren);
    update();
}

QString TaalKnop::label(const QString& huidig)
{
    for (const auto& [code, naam] : TaalStaat::talen())
        if (code == huidig)
            return naam;
    return huidig;
}

KeuzeOpties TaalKnop::opties()
{
    KeuzeOpties uit;
    for (const auto& [code, naam] : TaalStaat::talen())
        uit.append({code, naam});
    return uit;
}

qreal TaalKnop::natuurlijkeBreedte() const
{
    const qreal tekst = Regel::kader(labelInhoud(label(m_huidig), {})).breedte;
    return opvulling + wereldMaat + tussenruimte + tekst + tussenruimte + pijlMaat + opvulling;
}

void TaalKnop::paintEvent(QPaintEvent*)
{
    const ThemaTokens& k = m_kleuren();
    const QColor voor = zweeft() ? k.fg1 : k.fg2;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Rand{straal, 1}.teken(p, QRectF(rect()), zweeft() ? k.zweef : k.verhoogd, k.rand);

    // Icon corners on whole points of the window keep the strokes crisp.
    const QWidget* venster = window();
    const QPointF plek = venster == this ? QPointF() : QPointF(mapTo(venster, QPoint()));
    auto icoonVak = [&](qreal x, qreal maat) {
        const QPointF vak(x, (height() - maat) / 2);
        return QRectF(vak + Icoon::hoekpunt(plek + vak, QSizeF(maat, maat), maat, {}), QSizeF(maat, maat));
    };
    qreal x = opvulling;
    wereld().teken(p, voor, icoonVak(x, wereldMaat));
    x += wereldMaat + tussenruimte;

    const Regel::Inhoud in = labelInhoud(label(m_huidig), voor);
    const TekstLijn lijn = Regel::lijnVoor(in);
    const qreal breedte = Regel::kader(in).breedte;
    p.save();
    p.translate(x, std::round((height() - lijn.hoogte) / 2));
    lijn.tekenDun(p, breedte, 0);
    p.restore();
    x += breedte + tussenruimte;

    if (const SVGIcoon* pijl = SVGIcoon::vind(QStringLiteral("chevron-down")))
        pijl->teken(p, voor, icoonVak(x, pijlMaat));
}

void TaalKnop::mousePressEvent(QMouseEvent* e)
{
    // A menu opens on the press, as the platform's pop-up buttons do.
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    e->accept();
    openOfSluit();
}

void TaalKnop::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
}

void TaalKnop::openOfSluit()
{
    KeuzePopup* open = KeuzePopup::huidig();
    if (open && open->bron() == this) {
        open->sluit();
        return;
    }
    if (open)
        open->sluit();
    if (!window() || !isVisible())
        return;
    const Kies kies = m_kies;
    KeuzePopup::open(this, opties(), m_huidig, {}, [kies](const QString& code) {
        if (kies)
            kies(code);
    });
}
