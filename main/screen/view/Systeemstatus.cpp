/*
 * Turns one set of engine statistics into a fixed card of eight places, each painted by its own
 * small widget. A static function first lists the places that the figures can fill. The update
 * step then puts each entry on the widget with that number and hides the widgets that got none.
 * Title and place widgets keep the last content they were given and compare new content with it,
 * so an update with equal figures causes no repaint. Colours are looked up during painting and are
 * not stored.
 */
#include "screen/view/Systeemstatus.h"

#include "controls/view/Rand.h"
#include "controls/view/Toegang.h"
#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "screen/view/PaneelOpmaak.h"
#include "texts/Teksten.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace {

// With 11 on both sides, a card of 176 leaves 154 for the title and the rows.
constexpr qreal binnenX = 11;
constexpr qreal binnenY = 9;
constexpr qreal statusRijHoogte = *Stijlen::systeemRij.regelhoogte;

// The card's title: colours are read while painting, so a theme switch shows.
class Titel : public QWidget {
public:
    explicit Titel(QWidget* ouder)
        : QWidget(ouder)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        Toegang::zet(this, {.rol = QAccessible::StaticText});
        volgThema(this);
        setFixedHeight(int(std::ceil(*Stijlen::systeemKop.regelhoogte + 5)));
    }
    void zet(const QString& t)
    {
        // The figures come in far more often than the title changes, so an equal text stops here
        // without a repaint.
        if (t == m_tekst)
            return;
        m_tekst = t;
        setAccessibleName(t);
        update();
    }
    static Regel::Inhoud inhoud(const QString& t)
    {
        Regel::Inhoud in;
        in.tekst = t;
        in.zetStijl(Stijlen::systeemKop);
        in.kleur = Kleur::metDekking(Kleur::fg2(), 0.7);
        return in;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        Regel::lijnVoor(inhoud(m_tekst)).tekenDun(p, width(), 0);
    }

private:
    QString m_tekst;
};

} // namespace

// One place of the card: a heading in capitals, or a row of label and figure.
class SysteemPlek : public QWidget {
public:
    explicit SysteemPlek(QWidget* ouder)
        : QWidget(ouder)
    {
        Toegang::zet(this, {.rol = QAccessible::StaticText});
        volgThema(this);
    }

    // Tooltip and accessible name are handled before the equality test on purpose. After a
    // language switch a CPU row can have the same label, figure and tooltip key while the
    // translated tooltip differs, and an earlier return would keep the old one.
    void zet(const Systeemstatus::Plek& plek, const QString& taal)
    {
        const bool kop = plek.soort == Systeemstatus::Plek::Soort::kop;
        const QString tip =
            plek.tipSleutel.isEmpty() ? QString() : Teksten::tekst(plek.tipSleutel);
        if (toolTip() != tip)
            setToolTip(tip);
        // The text is painted by hand, so label and figure are joined here to let a screen reader
        // get the whole row.
        const QString naam =
            kop ? plek.label : plek.label + QLatin1Char(' ') + plek.waarde;
        if (accessibleName() != naam)
            setAccessibleName(naam);
        // A new widget holds number 0, which no real place has, so the first call gets past this
        // test and sets the height.
        if (plek == m_plek)
            return;
        m_plek = plek;
        // Place 5 stands 5 pt below the app's rows.
        m_boven = plek.nummer == 5 ? 5 : 0;
        setFixedHeight(int(std::ceil(m_boven + (kop ? *Stijlen::systeemLabel.regelhoogte + 1 : statusRijHoogte))));
        update();
    }
    const Systeemstatus::Plek& plek() const { return m_plek; }

    static Regel::Inhoud kopInhoud(const QString& t)
    {
        Regel::Inhoud in;
        in.tekst = t;
        in.zetStijl(Stijlen::systeemLabel);
        in.kleur = Kleur::metDekking(Kleur::fg3(), 0.5);
        return in;
    }
    static Regel::Inhoud rijInhoud(const QString& t, bool label)
    {
        Regel::Inhoud in;
        in.tekst = t;
        in.zetStijl(Stijlen::systeemRij);
        in.kleur = label ? Kleur::metDekking(Kleur::fg3(), 0.6) : Kleur::fg2();
        return in;
    }

protected:
    // A row measures its figure first, puts it against the right edge and gives the label what is
    // left, less a gap of 8. At width 154 with a figure 40 wide, the label gets 106 and the figure
    // starts at 114. The lower bound of 0 keeps the label's room from going negative when the
    // figure fills the row.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.translate(0, m_boven);
        if (m_plek.soort == Systeemstatus::Plek::Soort::kop) {
            Regel::lijnVoor(kopInhoud(m_plek.label)).tekenDun(p, width(), 0);
            return;
        }
        const TekstLijn waarde = Regel::lijnVoor(rijInhoud(m_plek.waarde, false));
        const qreal w = waarde.breedte();
        const TekstLijn label = Regel::lijnVoor(rijInhoud(m_plek.label, true));
        label.tekenDun(p, std::max<qreal>(0, width() - w - 8), 0);
        waarde.tekenDun(p, w, width() - w);
    }

private:
    Systeemstatus::Plek m_plek;
    qreal m_boven = 0;
};

// All eight places are created once, hidden and in card order. The layout skips hidden widgets, so
// later updates only show or hide them and the rows close up without being reordered.
Systeemstatus::Systeemstatus(QWidget* ouder)
    : QWidget(ouder)
{
    setObjectName(QStringLiteral("systeemstatus"));
    setFixedWidth(int(breedte));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    volgThema(this);
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(int(binnenX), int(binnenY), int(binnenX), int(binnenY));
    kolom->setSpacing(0);
    auto* titel = new Titel(this);
    m_titel = titel;
    kolom->addWidget(titel);
    auto* rijen = new QVBoxLayout;
    rijen->setSpacing(2);
    rijen->setContentsMargins(0, 0, 0, 0);
    for (SysteemPlek*& p : m_plekken) {
        p = new SysteemPlek(this);
        p->hide();
        rijen->addWidget(p);
    }
    kolom->addLayout(rijen);
}

// An absent figure drops its row, but a present 0 counts as a figure, except for the GPU, where 0
// drops the row too. The numbers stay tied to the place, so the list may have gaps: without
// totaal, and with only processor use and battery known, it holds 1, 2, 5 and 8.
QList<Systeemstatus::Plek> Systeemstatus::plekken(const Statistiek& s, bool totaal)
{
    using Soort = Plek::Soort;
    QList<Plek> uit;
    uit.append({1, Soort::kop, Teksten::tekst("meters.quillarnApp"), {}, {}});
    if (s.cpuApp)
        uit.append({2, Soort::rij, QStringLiteral("CPU"), Opmaak::procentTekst(*s.cpuApp), "meters.cpuTooltip"});
    if (s.ramMB)
        uit.append({3, Soort::rij, QStringLiteral("RAM"), Opmaak::geheugenTekst(*s.ramMB), "meters.ramTooltip"});
    if (s.gpuMB && *s.gpuMB > 0)
        uit.append({4, Soort::rij, QStringLiteral("GPU"), Opmaak::geheugenTekst(*s.gpuMB), "meters.gpuTooltip"});
    // A known battery needs this heading above it even when the machine's other figures are not
    // asked for.
    if (totaal || s.accuPct)
        uit.append({5, Soort::kop, Teksten::tekst("meters.systeemGlobaal"), {}, {}});
    if (totaal && s.cpuSys)
        uit.append({6, Soort::rij, QStringLiteral("CPU"), Opmaak::procentTekst(*s.cpuSys), {}});
    // Used and total memory share one row, so both must be known.
    if (totaal && s.geheugenGebruiktMB && s.ramTotaalMB)
        uit.append({7, Soort::rij, Teksten::tekst("meters.geheugen"),
                    Opmaak::geheugenPaar(*s.geheugenGebruiktMB, *s.ramTotaalMB), "meters.unifiedMemTooltip"});
    if (s.accuPct)
        uit.append({8, Soort::rij, Teksten::tekst("meters.accu"), Opmaak::accuTekst(s.accuMin, *s.accuPct), {}});
    return uit;
}

void Systeemstatus::zet(const Statistiek& stat, bool totaal, const QString& taal)
{
    // The cast holds because the constructor stores a Titel here; the member is a plain QWidget
    // since that class is local to this source file.
    static_cast<Titel*>(m_titel)->zet(Teksten::tekst("meters.systeemstatus"));
    const QList<Plek> lijst = plekken(stat, totaal);
    // These pointers refer to elements of lijst, which therefore has to stay alive and unchanged
    // until the loop below ends. Place 5 lands at index 4; an index left null means a hidden
    // place.
    std::array<const Plek*, 8> per{};
    for (const Plek& p : lijst)
        per[std::size_t(p.nummer - 1)] = &p;
    for (std::size_t i = 0; i < m_plekken.size(); ++i) {
        // A place without a figure keeps its old content while hidden, and gets new content before
        // it is shown again.
        if (per[i])
            m_plekken[i]->zet(*per[i], taal);
        m_plekken[i]->setVisible(per[i] != nullptr);
    }
}

QList<QWidget*> Systeemstatus::getoond() const
{
    QList<QWidget*> uit;
    // Visibility is asked relative to the card, so the answer is also right while the card itself
    // is not on screen.
    for (SysteemPlek* p : m_plekken)
        if (p->isVisibleTo(this))
            uit.append(p);
    return uit;
}

void Systeemstatus::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Rand{hoek, 1}.teken(p, QRectF(rect()), Kleur::verhoogd(), Kleur::rand());
}
