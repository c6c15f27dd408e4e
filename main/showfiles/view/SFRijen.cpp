/*
 * Draws the two kinds of row in the showfile list: readable ones that can be chosen, and dimmed
 * unreadable ones with a button that reveals the file. The readable row works in stages, from
 * prepared texts to fitted lines to an image, and repeats a stage only when its input changed;
 * background and hover are painted fresh below that image. The unreadable row keeps no such cache
 * and builds its texts on each paint. Both take their heights from the text styles and not from
 * their content, which lets the list compute positions without asking each row.
 */
#include "showfiles/view/SFRijen.h"

#include "controls/view/Toegang.h"
#include "look/ApparaatSchaal.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "showfiles/view/SFDetail.h"
#include "texts/TaalStaat.h"
#include "texts/Teksten.h"

#include <QPainter>

#include <cmath>

namespace {

// Used by both the size hints and the painting; a change to the vertical ones moves the texts and
// the row height together.
constexpr qreal rijBoven = 10;
constexpr qreal rijZij = 12;
constexpr qreal regelTussen = 2;
constexpr qreal datumTussen = 8;
const QString middenpunt = QStringLiteral(" \u00B7 ");

Regel::Inhoud naamRegel(const QString& tekst, const QColor& kleur)
{
    return SFTeken::regel(tekst, Stijlen::sfRijNaam, kleur, true);
}

Regel::Inhoud monoRegel(const QString& tekst, bool afkappen, bool rechts)
{
    return SFTeken::regel(tekst, Stijlen::sfRijKlein, Kleur::fg3(), afkappen, rechts);
}

// The folder is named only while the list shows all folders; inside one folder it would be the
// same on each row. A showfile without a folder adds nothing, not even the separator.
QString mapDeel(const Showfile& s, bool alles)
{
    if (!alles)
        return {};
    const std::optional<QString> map = s.map();
    return map ? Showfile::mapWeergave(*map) + middenpunt : QString();
}

// "a/b/c" gives "c"; a path without a slash comes back whole.
QString laatsteDeel(const QString& pad)
{
    return pad.section(QLatin1Char('/'), -1);
}

// Name and a small text beside it on one baseline, the small one at the right.
void tekenKopregel(QPainter& p, const Regel::Inhoud& naam, const Regel::Inhoud& rechts, const QRectF& vak)
{
    // The baseline of the name serves both texts, so the smaller one does not float above it.
    const qreal basis = Letter::basislijn(naam.letter, naam.regelhoogte);
    const qreal w = SFTeken::breedte(rechts);
    SFTeken::tekenOpBasislijn(p, rechts, QRectF(vak.right() - w, vak.top(), w, vak.height()), basis);
    // The right text takes its full width first and the name gets the rest: in a box of 200 with
    // 50 at the right, 200 - 50 - 8 = 142.
    SFTeken::tekenOpBasislijn(p, naam, QRectF(vak.left(), vak.top(), std::max<qreal>(0, vak.width() - w - datumTussen),
                                              vak.height()),
                              basis);
}

} // namespace

// ---- SFRij

SFRij::SFRij(Showfile showfile, bool alles, bool gekozen, bool sleept, std::function<void(const Showfile&)> actie,
             QWidget* ouder)
    : SFBasis(SFTeken::zweefDuurMs, ouder)
    , m_showfile(std::move(showfile))
    , m_alles(alles)
    , m_gekozen(gekozen)
    , m_sleept(sleept)
    , m_actie(std::move(actie))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    volgTaal(this, [this] { update(); });
    maakToetsStop([this] { return ToetsStop::Ring{QRectF(rect()), straal}; });
    // The list takes Tab and hands the keyboard from row to row itself: a row
    // made late would otherwise stand last in the window's Tab order.
    setFocusPolicy(Qt::NoFocus);
    // The values are functions that read the members when asked, so zet() has nothing to pass on
    // here. A press through accessibility takes the same path as a click.
    Toegang::zet(this, {.rol = QAccessible::ListItem,
                        .naam = [this] { return m_showfile.naam(); },
                        .staat = [this] {
                            QAccessible::State s;
                            s.selectable = true;
                            s.selected = m_gekozen;
                            s.focusable = true;
                            return s;
                        },
                        .beschrijving = [this] { return tweedeRegel(m_showfile, m_alles); },
                        .druk = [this] { klik({}); }});
}

void SFRij::zet(Showfile showfile, bool alles, bool gekozen, bool sleept)
{
    m_showfile = std::move(showfile);
    m_alles = alles;
    m_gekozen = gekozen;
    m_sleept = sleept;
    // paintEvent() compares only language and colours, not the showfile, so without this reset the
    // old name would stay on screen.
    m_teksten.reset();
    update();
}

// A folder shown as Tour with speakers A and B gives "Tour · A · B"; without speakers the text for
// none takes their place. The accessible description uses this as well, so it matches what is
// drawn.
QString SFRij::tweedeRegel(const Showfile& showfile, bool alles)
{
    const QStringList sprekers = Showfile::metOnbenoemd(showfile.sprekerNamen());
    const QString sprekerDeel =
        sprekers.isEmpty() ? Teksten::tekst("modals.geenSprekers") : sprekers.join(middenpunt);
    return mapDeel(showfile, alles) + sprekerDeel;
}

// Measured with empty texts, so the height does not depend on the showfile and the list can probe
// it with an empty one.
QSize SFRij::sizeHint() const
{
    const qreal h = rijBoven * 2 + SFTeken::hoogte(naamRegel({}, {})) + regelTussen
                    + SFTeken::hoogte(SFTeken::regel({}, Stijlen::sfRijTweede, {}));
    return {200, int(std::ceil(h))};
}

void SFRij::klik(QPointF)
{
    if (m_actie)
        m_actie(m_showfile);
}

void SFRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so a dragged row fades as a whole, background and texts alike.
    p.setOpacity(m_sleept ? dekkingSleept : 1);
    SFTeken::rijVulling(p, QRectF(rect()), straal, false, m_gekozen, zweefDeel());
    const qreal schaal = apparaatSchaal(p);
    const qreal breedte = std::max<qreal>(0, width() - 2 * rijZij);
    // Name and date share a baseline, the date at the right.
    // Made again for a new showfile, language or theme.
    const QString taal = TaalStaat::gedeeld().ui();
    const QColor naamKleur = Kleur::fg1();
    const QColor klein = Kleur::fg3();
    // Comparing the colours is how a theme change is noticed, as the texts carry their colour with
    // them.
    if (!m_teksten || m_teksten->taal != taal || m_teksten->naam.kleur != naamKleur || m_teksten->datum.kleur != klein)
        m_teksten = Inhouden{taal, naamRegel(m_showfile.naam(), naamKleur),
                             monoRegel(Showfile::datumKort(m_showfile.bewaardOp(), SFTeken::datumTaal()), false, true),
                             SFTeken::regel(tweedeRegel(m_showfile, m_alles), Stijlen::sfRijTweede, klein, true)};
    // The date goes first because its measured width decides the room for the name. In a row of
    // 300 the texts have 276; a date of 40 leaves 276 - 40 - 8 = 228.
    bool nieuw = m_datumRegel.zet(m_teksten->datum, breedte, schaal);
    const qreal datum = m_datumRegel.breedte();
    const qreal naamRuimte = std::max<qreal>(0, breedte - datum - datumTussen);
    // With |= the call is made even when nieuw is already true; a short-circuiting || would leave
    // this line at its old text or width.
    nieuw |= m_naamRegel.zet(m_teksten->naam, naamRuimte, schaal);
    nieuw |= m_tweedeRegel.zet(m_teksten->tweede, breedte, schaal);
    // In device pixels: a row of 300 at scale 1.5 needs an image 450 wide. Rounding up keeps a
    // fractional edge inside the image.
    const QSize maat(int(std::ceil(width() * schaal)), int(std::ceil(height() * schaal)));
    if (nieuw || m_beeld.size() != maat || m_beeld.devicePixelRatio() != schaal || m_wijze != Getekend::wijzeStand()) {
        m_wijze = Getekend::wijzeStand();
        m_beeld = QImage(maat, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter is opened, so the drawing below can use the same logical
        // coordinates as the widget.
        m_beeld.setDevicePixelRatio(schaal);
        m_beeld.fill(Qt::transparent);
        QPainter q(&m_beeld);
        q.setRenderHint(QPainter::Antialiasing);
        const qreal naamHoogte = m_naamRegel.hoogte();
        const qreal basis = m_naamRegel.basislijn();
        m_datumRegel.teken(q, QRectF(rijZij + breedte - datum, rijBoven, datum, naamHoogte), basis);
        m_naamRegel.teken(q, QRectF(rijZij, rijBoven, naamRuimte, naamHoogte), basis);
        m_tweedeRegel.teken(q, QRectF(rijZij, rijBoven + naamHoogte + regelTussen, breedte, m_tweedeRegel.hoogte()),
                            m_tweedeRegel.basislijn());
    } else {
        m_datumRegel.meld();
        m_naamRegel.meld();
        m_tweedeRegel.meld();
    }
    // Only where the texts lie: blending the empty middle of the row costs more
    // than the rest of the paint.
    const qreal links = std::min<qreal>(width(), rijZij + std::max(m_naamRegel.breedte(), m_tweedeRegel.breedte()) + 2);
    // In a row of 300 with a date of 40 and a longest left text of 150, links is 164 and rechts
    // 246, so 82 pixels are skipped. When a long second line pushes links past the date, rechts
    // moves along with it; the strips then touch but do not overlap, which would blend the texts
    // twice.
    const qreal rechts = std::max<qreal>(links, rijZij + breedte - datum - 2);
    for (const QRectF deel : {QRectF(0, 0, links, height()), QRectF(rechts, 0, width() - rechts, height())})
        if (deel.width() > 0)
            p.drawImage(deel, m_beeld,
                        QRectF(deel.topLeft() * schaal, deel.size() * schaal));
}

// ---- SFOnleesbaarRij

SFOnleesbaarRij::SFOnleesbaarRij(Showfile showfile, bool alles, std::function<void()> toonInFinder, QWidget* ouder)
    : QWidget(ouder)
    , m_showfile(std::move(showfile))
    , m_alles(alles)
    , m_knop(new SFActieKnop(QStringLiteral("search"), false, Teksten::tekst("modals.toonInFinderActie"),
                             std::move(toonInFinder), this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The tooltip is a stored string and must be set again for each language; the accessible texts
    // below are looked up when asked.
    auto tip = [this] {
        setToolTip(Teksten::tekst("showfiles.beschadigd"));
        update();
    };
    tip();
    volgTaal(this, tip);
    volgThema(this);
    Toegang::zet(this, {.rol = QAccessible::ListItem,
                        .naam = [this] {
                            return QStringList{titel(m_showfile), Teksten::tekst("showfiles.onleesbaar")}.join(
                                QStringLiteral(", "));
                        },
                        .beschrijving = [this] { return Teksten::tekst("showfiles.beschadigd"); }});
}

void SFOnleesbaarRij::zet(Showfile showfile, bool alles)
{
    m_showfile = std::move(showfile);
    m_alles = alles;
    update();
}

// An unreadable showfile may have no name to give; the last part of its path then stands in.
QString SFOnleesbaarRij::titel(const Showfile& showfile)
{
    const QString naam = showfile.naam();
    return naam.isEmpty() ? laatsteDeel(showfile.pad()) : naam;
}

QString SFOnleesbaarRij::bestandsRegel(const Showfile& showfile, bool alles)
{
    return mapDeel(showfile, alles) + laatsteDeel(showfile.pad());
}

QSize SFOnleesbaarRij::sizeHint() const
{
    const qreal tekst = SFTeken::hoogte(naamRegel({}, {})) + regelTussen + SFTeken::hoogte(monoRegel({}, true, false));
    // The taller of the two text lines and the button decides, so neither is cut.
    return {200, int(std::ceil(2 * rijBoven + std::max<qreal>(tekst, m_knop->sizeHint().height())))};
}

// Keeps the button at the right edge, centred in height: in a row of 300 by 60, a button of 24 by
// 24 lands at 264, 18. paintEvent() subtracts its width from the room for the texts.
void SFOnleesbaarRij::resizeEvent(QResizeEvent*)
{
    const QSize k = m_knop->sizeHint();
    m_knop->setGeometry(width() - int(rijZij) - k.width(), (height() - k.height()) / 2, k.width(), k.height());
}

void SFOnleesbaarRij::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Applies to this painter only; the button is a child widget that paints itself and is not
    // dimmed by it.
    p.setOpacity(0.5);
    const Regel::Inhoud naam = naamRegel(titel(m_showfile), Kleur::fg1());
    const qreal naamHoogte = SFTeken::hoogte(naam);
    const Regel::Inhoud bestand = monoRegel(bestandsRegel(m_showfile, m_alles), true, false);
    const qreal blok = naamHoogte + regelTussen + SFTeken::hoogte(bestand);
    // A whole number, so the text block does not start on half a pixel when the space left over is
    // odd.
    const qreal top = std::round((height() - blok) / 2);
    // For a width of 300 and a button of 24 this is 300 - 24 - 24 - 8 = 244, so the texts end at
    // 256, 8 before the button.
    const qreal breedte = std::max<qreal>(0, width() - 2 * rijZij - m_knop->width() - datumTussen);
    tekenKopregel(p, naam, monoRegel(Teksten::tekst("showfiles.onleesbaar"), false, true),
                  QRectF(rijZij, top, breedte, naamHoogte));
    SFTeken::teken(p, bestand, QRectF(rijZij, top + naamHoogte + regelTussen, breedte, SFTeken::hoogte(bestand)));
}
