/*
 * Draws a centred start screen by hand, without a QLayout: a monogram tile, an optional title and
 * subtitle, a content widget and a footer, plus a progress readout with a large percentage that
 * can serve as that content. Setters store the texts, and vul() pours them into the text runs with
 * the current colours and then calls legUit() to place them. A theme switch can therefore rebuild
 * the look from the stored values. The stage also paints the tile's shadow and ring, which fall
 * outside the tile's own widget.
 */
#include "screen/view/BootStage.h"

#include "look/Kleur.h"
#include "models/model/ModelDownload.h"
#include "look/Schaduw.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "look/ThemaTokens.h"
#include "observation/Waarneming.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal stageNaMonogram = 22;
constexpr qreal stageNaTitel = 7;
constexpr qreal stageNaOnder = 32;
constexpr qreal stageVoorVoet = 30;
// Keep these gaps whole: legUit() casts them to int, while kolomX() and heightForWidth() add them
// uncast, so a fraction would make measuring and placing disagree.
constexpr qreal standTussen = 14;
constexpr qreal standTekens = 2;
constexpr qreal standRegels = 3;
constexpr qreal standNaast = 8;

Regel::Inhoud stageInhoud(const QString& tekst, const TekstStijl& stijl, const QColor& kleur, bool midden = true)
{
    Regel::Inhoud i;
    i.tekst = tekst;
    i.zetStijl(stijl);
    i.kleur = kleur;
    i.midden = midden;
    return i;
}

// How far down a caption's line box must sit for its baseline to meet the number's.
qreal standZakking(const TekstStijl& stijl)
{
    return Letter::basislijn(Stijlen::standGetal.letter(), Stijlen::standGetal.regelhoogte)
        - Letter::basislijn(stijl.letter(), stijl.regelhoogte);
}

} // namespace

BootMonogram::BootMonogram(QWidget* ouder)
    : QWidget(ouder)
{
    setFixedSize(int(maat), int(maat));
    // The letters take the dark theme's accent whatever theme is active; the tile behind them does
    // follow the theme.
    Regel::Inhoud i = stageInhoud(QStringLiteral("QN"), Stijlen::bootMonogram, ThemaTokens::donker().accent);
    m_letters = new Regel(i, this);
    const QSize s = m_letters->sizeHint();
    m_letters->setGeometry((int(maat) - s.width()) / 2, (int(maat) - s.height()) / 2, s.width(), s.height());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    volgThema(this);
}

// Painted by the parent, in the parent's coordinates, because a widget cannot paint outside its
// own rectangle and both shadow and ring extend past the tile.
void BootMonogram::tekenAchter(QPainter& p, const QRectF& tegel)
{
    const Schaduw schaduw{.x = 0, .y = 12, .blur = 32, .alpha = 0.45, .hoek = 15, .kleur = QColor(0, 0, 0)};
    schaduw.teken(p, tegel);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Kleur::metDekking(ThemaTokens::donker().accent, 0.12), 1));
    // The ring's line centred 0.5 outside the tile, so it touches it.
    const QRectF ring = tegel.adjusted(-1, -1, 1, 1);
    p.drawRoundedRect(ring, 16, 16);
    p.restore();
}

void BootMonogram::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tegel(0, 0, maat, maat);
    // The two points mirror each other about the tile's centre (0.289 + 0.711 = 1, 0.047 + 0.953 =
    // 1), so the blend runs down and to the right, about 25 degrees off vertical.
    QLinearGradient verloop(maat * 0.289, maat * 0.047, maat * 0.711, maat * 0.953);
    verloop.setColorAt(0, Kleur::verhoogd());
    verloop.setColorAt(1, Kleur::verzonken());
    p.setPen(Qt::NoPen);
    p.setBrush(verloop);
    p.drawRoundedRect(tegel, 15, 15);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Kleur::randSterk(), 1));
    // Inset by half the pen width, the 1-point border lies wholly inside the tile; the radius
    // shrinks by the same half point, 15 to 14.5, to stay parallel to the edge.
    p.drawRoundedRect(tegel.adjusted(0.5, 0.5, -0.5, -0.5), 14.5, 14.5);
    // The highlight shows only along the top two points.
    p.save();
    // Inset by 1.5, the highlight's stroke covers y 1 to 2, just under the border at 0 to 1. The
    // clip cuts off its sides and bottom.
    p.setClipRect(QRectF(0, 0, maat, 2));
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    p.drawRoundedRect(tegel.adjusted(1.5, 1.5, -1.5, -1.5), 13.5, 13.5);
    p.restore();
}

DownloadStand::DownloadStand(QWidget* ouder)
    : QWidget(ouder)
{
    m_getal = new Regel({}, this);
    m_procent = new Regel({}, this);
    m_label = new Regel({}, this);
    m_van = new Regel({}, this);
    m_model = new TekstBlok({}, {}, this);
    m_getal->setObjectName(QStringLiteral("getal"));
    m_label->setObjectName(QStringLiteral("label"));
    m_van->setObjectName(QStringLiteral("van"));
    m_model->setObjectName(QStringLiteral("model"));
    QSizePolicy beleid(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without this flag hasHeightForWidth() is false, and BootStage::legUit() would take the
    // height from sizeHint(), which is measured at another width than the column's.
    beleid.setHeightForWidth(true);
    setSizePolicy(beleid);
    // The colours are the theme's: a switch fills the runs again.
    (new Waarneming::Volger(this, [this] { vul(); }))->voerUit();
}

QString DownloadStand::getal() const
{
    return ModelDownload::procentTekst(m_pct);
}

// An absent van hides that run and frees its width; the other texts are always shown.
void DownloadStand::zet(double pct, const QString& label, const std::optional<QString>& van, const QString& model)
{
    m_pct = pct;
    m_labelTekst = label;
    m_vanTekst = van;
    m_modelTekst = model;
    vul();
}

void DownloadStand::vul()
{
    m_getal->zet(stageInhoud(getal(), Stijlen::standGetal, Kleur::fg1(), false));
    m_procent->zet(stageInhoud(QStringLiteral("%"), Stijlen::standProcent, Kleur::fg3(), false));
    m_label->zet(stageInhoud(m_labelTekst, Stijlen::standLabel, Kleur::fg2(), false));
    m_van->zet(stageInhoud(m_vanTekst.value_or(QString()), Stijlen::standLabel, Kleur::fg3(), false));
    // Set before legUit(), since rijBreedte() counts this run's width by its visibility.
    m_van->setVisible(m_vanTekst.has_value());
    TekstOpmaak model;
    model.zetStijl(Stijlen::standModel);
    model.kleur = Kleur::fg3();
    m_model->zet({TekstDeel{m_modelTekst}}, model);
    legUit();
    // The new texts may need another height. When this widget stands directly in a visible
    // BootStage, this posts the LayoutRequest on which the stage lays out again.
    updateGeometry();
}

// Where the caption column starts; it must match x in legUit(). A number 60 wide and a percent
// sign 20 wide give 60 + 2 + 20 + 14 = 96.
qreal DownloadStand::kolomX() const
{
    return std::ceil(m_getal->sizeHint().width() + standTekens) + m_procent->sizeHint().width() + standTussen;
}

qreal DownloadStand::rijBreedte() const
{
    // isVisibleTo() also answers correctly before the window is shown, when isVisible() would be
    // false and the van text would be left out of the width.
    return m_label->sizeHint().width() + (m_van->isVisibleTo(this) ? standNaast + m_van->sizeHint().width() : 0);
}

int DownloadStand::kolomBreedte(int breedte) const
{
    // The column never gets narrower than its caption row. With kolomX() 96 and a row of 150, a
    // width of 300 gives 204, but a width of 200 gives 150 and the column runs past the edge.
    return int(std::ceil(std::max<qreal>(rijBreedte(), breedte - kolomX())));
}

QSize DownloadStand::sizeHint() const
{
    const int breedte = int(std::ceil(kolomX() + std::max<qreal>(rijBreedte(), m_model->sizeHint().width())));
    return QSize(breedte, heightForWidth(breedte));
}

QSize DownloadStand::minimumSizeHint() const
{
    // The model text is left out here, as it can be laid out at the width of the caption row.
    const int breedte = int(std::ceil(kolomX() + rijBreedte()));
    return QSize(breedte, heightForWidth(breedte));
}

int DownloadStand::heightForWidth(int breedte) const
{
    const qreal zak = standZakking(Stijlen::standLabel);
    const qreal kolomH = zak + m_label->sizeHint().height() + standRegels + m_model->heightForWidth(kolomBreedte(breedte));
    // Rounding up covers the rounded offset in legUit(): a drop of 18.4 is placed at 18 but
    // counted as 19, so the last line is not cut.
    return int(std::ceil(std::max<qreal>(m_getal->sizeHint().height(), kolomH)));
}

void DownloadStand::resizeEvent(QResizeEvent*)
{
    legUit();
}

void DownloadStand::legUit()
{
    const QSize g = m_getal->sizeHint();
    m_getal->setGeometry(0, 0, g.width(), g.height());
    const QSize pr = m_procent->sizeHint();
    const int prX = g.width() + int(standTekens);
    m_procent->setGeometry(prX, int(std::round(standZakking(Stijlen::standProcent))), pr.width(), pr.height());
    const int x = prX + pr.width() + int(standTussen);
    const int y = int(std::round(standZakking(Stijlen::standLabel)));
    const QSize l = m_label->sizeHint();
    m_label->setGeometry(x, y, l.width(), l.height());
    const QSize v = m_van->sizeHint();
    m_van->setGeometry(x + l.width() + int(standNaast), y + (l.height() - v.height()) / 2, v.width(), v.height());
    const int kolomB = kolomBreedte(width());
    m_model->setGeometry(x, y + l.height() + int(standRegels), kolomB, m_model->heightForWidth(kolomB));
}

BootStage::BootStage(std::optional<QString> titel, std::optional<QString> onder, QWidget* inhoud, QString voet,
                     QWidget* ouder)
    : QWidget(ouder)
    , m_titelTekst(std::move(titel))
    , m_onderTekst(std::move(onder))
    , m_voetTekst(std::move(voet))
    , m_inhoud(inhoud)
{
    m_monogram = new BootMonogram(this);
    m_titel = new Regel({}, this);
    m_onder = new Regel({}, this);
    // From here the stage owns the content and deletes it with itself. Null is allowed: the
    // content then takes no height, though the gap above the footer stays.
    if (inhoud)
        inhoud->setParent(this);
    m_voet = new Regel({}, this);
    m_titel->setObjectName(QStringLiteral("titel"));
    m_onder->setObjectName(QStringLiteral("onder"));
    m_voet->setObjectName(QStringLiteral("voet"));
    volgThema(this);
    (new Waarneming::Volger(this, [this] { vul(); }))->voerUit();
}

void BootStage::vul()
{
    m_titel->zet(stageInhoud(m_titelTekst.value_or(QString()), Stijlen::bootStageTitel, Kleur::fg1()));
    // Absent and empty differ: an absent title gives up its row and gap, an empty string keeps
    // both. Visibility must be set before legUit(), which reads it through isHidden().
    m_titel->setVisible(m_titelTekst.has_value());
    m_onder->zet(stageInhoud(m_onderTekst.value_or(QString()), Stijlen::bootStageOnder, Kleur::fg3()));
    m_onder->setVisible(m_onderTekst.has_value());
    m_voet->zet(stageInhoud(m_voetTekst, Stijlen::bootStageVoet, Kleur::fg3()));
    legUit();
}

qreal BootStage::kolomBreedte(qreal vlakBreedte)
{
    // At a width of 600 this gives 552 * 0.86 = 474.72; the cap of 540 applies from about 676.
    // Below 48 the result is negative, which legUit() raises to 0.
    return std::min((vlakBreedte - 48) * 0.86, qreal(540));
}

void BootStage::zetTitel(const std::optional<QString>& titel)
{
    m_titelTekst = titel;
    vul();
}

void BootStage::zetOnder(const std::optional<QString>& onder)
{
    m_onderTekst = onder;
    vul();
}

void BootStage::resizeEvent(QResizeEvent*)
{
    legUit();
}

bool BootStage::event(QEvent* e)
{
    // The content's size changed (a longer caption): lay the column out again.
    if (e->type() == QEvent::LayoutRequest)
        legUit();
    return QWidget::event(e);
}

void BootStage::legUit()
{
    const int kolomB = std::max(0, int(std::floor(kolomBreedte(width()))));
    const auto hoogte = [kolomB](QWidget* w) {
        return w->hasHeightForWidth() ? w->heightForWidth(kolomB) : w->sizeHint().height();
    };
    // First pass: add up the heights to find the top of the column. The rows and gaps counted here
    // must match those of the placing pass below, or the column ends up off centre.
    int totaal = int(BootMonogram::maat + stageNaMonogram);
    if (!m_titel->isHidden())
        totaal += m_titel->sizeHint().height() + int(stageNaTitel);
    if (!m_onder->isHidden())
        totaal += m_onder->sizeHint().height() + int(stageNaOnder);
    if (m_inhoud)
        totaal += hoogte(m_inhoud);
    totaal += int(stageVoorVoet) + m_voet->sizeHint().height();
    const int x = (width() - kolomB) / 2;
    // In a height of 500, a column of 380 starts at 60. One of 560 starts at 0 and loses its lower
    // end rather than the monogram.
    int y = std::max(0, (height() - totaal) / 2);
    m_kolom = QRect(x, y, kolomB, totaal);
    // Each child is centred in the column, and may be wider than it: nothing is cut.
    const auto midden = [this](QWidget* w, int y, int breedte, int h) {
        w->setGeometry((width() - breedte) / 2, y, breedte, h);
    };
    midden(m_monogram, y, int(BootMonogram::maat), int(BootMonogram::maat));
    y += int(BootMonogram::maat + stageNaMonogram);
    for (Regel* r : {m_titel, m_onder}) {
        if (r->isHidden())
            continue;
        const QSize s = r->sizeHint();
        midden(r, y, std::max(kolomB, s.width()), s.height());
        y += s.height() + int(r == m_titel ? stageNaTitel : stageNaOnder);
    }
    if (m_inhoud) {
        const int h = hoogte(m_inhoud);
        // Content with a fixed horizontal policy keeps its own width; other content is stretched
        // to the column.
        const bool vast = m_inhoud->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed;
        midden(m_inhoud, y, vast ? m_inhoud->sizeHint().width() : kolomB, h);
        y += h;
    }
    y += int(stageVoorVoet);
    const QSize v = m_voet->sizeHint();
    midden(m_voet, y, std::max(kolomB, v.width()), v.height());
    // The shadow and ring are the stage's own paint, so they must be redrawn wherever the monogram
    // has moved.
    update();
}

void BootStage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background goes first, as it would otherwise cover the shadow; the child widgets are
    // painted on top afterwards.
    p.fillRect(rect(), Kleur::bg());
    BootMonogram::tekenAchter(p, QRectF(m_monogram->geometry()));
}
