// The showfile window's right-hand column: the placeholder, or the chosen
// showfile's header, its load categories, the move chooser and the actions.
#include "showfiles/view/ShowfileVenster.h"

#include "controls/view/Streep.h"
#include "controls/view/WebScroll.h"
#include "look/Kleur.h"
#include "look/Letter.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"
#include "observation/Waarneming.h"
#include "showfiles/view/SFDetail.h"
#include "showfiles/view/SFLeeg.h"
#include "showfiles/view/SFTekenen.h"
#include "texts/Teksten.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// What the header keeps in sight of a tall lower area: the title and a line.
constexpr int kopMinimum = 64;

constexpr TekstStijl detailTitelStijl {.grootte = 15, .gewicht = Gewicht::semibold, .regelhoogte = 21};
constexpr TekstStijl detailOnderStijl {.grootte = 11.5, .regelhoogte = 18.6};
constexpr TekstStijl detailKopStijl {.grootte = 11.5, .gewicht = Gewicht::semibold, .regelhoogte = 16.1};

Regel::Inhoud detailRegel(const QString& tekst, const TekstStijl& stijl, QColor kleur)
{
    Regel::Inhoud in;
    in.tekst = tekst;
    in.zetStijl(stijl);
    in.kleur = kleur;
    in.afkappen = true;
    return in;
}

// The header's texts wrap: a long name or folder path is read whole.
TekstOpmaak kopOpmaak(const TekstStijl& stijl, QColor kleur)
{
    TekstOpmaak o;
    o.zetStijl(stijl);
    o.kleur = kleur;
    return o;
}

} // namespace

// The detail of one showfile; made anew when another showfile is chosen and
// brought up to date in place otherwise.
class SFDetailKolom : public QWidget {
public:
    SFDetailKolom(SFVensterStaat& stand, const Showfile& s, std::function<void(const Showfile&)> exporteer)
        : m_stand(stand)
        , m_showfile(s)
    {
        // Placed by hand (plaats): a layout would make the lower area's
        // height the column's minimum, and the column would outgrow its space.
        m_kopScroll = new WebScroll(false, this);
        m_kopScroll->setFocusPolicy(Qt::NoFocus);
        auto* kop = new QWidget;
        auto* kopStapel = new QVBoxLayout(kop);
        kopStapel->setContentsMargins(18, 16, 18, 6);
        kopStapel->setSpacing(6);
        m_titel = new TekstBlok({}, kopOpmaak(detailTitelStijl, Kleur::fg1()));
        m_titel->setObjectName(QStringLiteral("titel"));
        kopStapel->addWidget(m_titel);
        m_datum = new TekstBlok({}, kopOpmaak(detailOnderStijl, Kleur::fg3()));
        m_datum->setObjectName(QStringLiteral("datum"));
        m_map = new TekstBlok({}, kopOpmaak(detailOnderStijl, Kleur::fg3()));
        m_map->setObjectName(QStringLiteral("map"));
        auto* onder = new QVBoxLayout;
        onder->setSpacing(0);
        onder->addWidget(m_datum);
        onder->addWidget(m_map);
        kopStapel->addLayout(onder);
        kopStapel->addStretch();
        m_kopScroll->zetInhoud(kop);
        m_streep = new Streep(this);

        // The lower area scrolls: a long move chooser stays reachable above
        // the action row, which stays in its place.
        m_laagScroll = new WebScroll(false, this);
        m_laagScroll->setFocusPolicy(Qt::NoFocus);
        m_laag = new QWidget;
        auto* laagStapel = new QVBoxLayout(m_laag);
        laagStapel->setContentsMargins(18, 12, 18, 0);
        laagStapel->setSpacing(10);

        auto* inhoud = new QVBoxLayout;
        inhoud->setSpacing(0);
        m_inhoudKop = new Regel(detailRegel(QString(), detailKopStijl, Kleur::fg3()));
        inhoud->addWidget(m_inhoudKop);
        inhoud->addSpacing(8);
        for (const Showfile::Categorie c : Showfile::categorieen()) {
            const QString id = Showfile::categorieId(c);
            const QString uitlegSleutel = Showfile::categorieUitlegSleutel(c);
            auto* cat = new SFCategorie(Teksten::tekst(Showfile::categorieNaamSleutel(c)),
                                        uitlegSleutel.isEmpty() ? QString() : Teksten::tekst(uitlegSleutel),
                                        s.heeft(c), false, c == Showfile::Categorie::audio, macNaam(c),
                                        [this, id] { m_stand.wisselCategorie(id); });
            cat->setObjectName(QStringLiteral("categorie-") + id);
            m_categorieen.append({id, c, cat});
            inhoud->addWidget(cat);
        }
        laagStapel->addLayout(inhoud);

        m_kiezer = new QWidget;
        auto* kiezer = new QVBoxLayout(m_kiezer);
        kiezer->setContentsMargins(0, 0, 0, 0);
        kiezer->setSpacing(0);
        kiezer->addWidget(new Streep);
        kiezer->addSpacing(10);
        m_kiezerKop = new Regel(detailRegel(QString(), detailKopStijl, Kleur::fg3()));
        kiezer->addWidget(m_kiezerKop);
        kiezer->addSpacing(9);
        const QString id = s.id();
        m_chips = new SFMapChips(s.map(), {},
                                 [this, id](std::optional<QString> map) { m_stand.verplaatsGekozen(id, map); });
        m_chips->setObjectName(QStringLiteral("verplaatsChips"));
        m_chips->bijOngeldig = [this] { m_stand.meldOngeldigeMapnaam(); };
        kiezer->addWidget(m_chips);
        m_kiezer->hide();
        laagStapel->addWidget(m_kiezer);
        m_laagScroll->zetInhoud(m_laag);

        m_actieVlak = new QWidget(this);
        auto* acties = new QHBoxLayout(m_actieVlak);
        acties->setContentsMargins(18 - 6, 10, 18 - 6, 14);
        acties->setSpacing(0);
        m_laad = new SFTekstActie(QString(), Kleur::signaal, true, Letter::systeem(12.5, Gewicht::semibold), 6, 24, 6,
                                  [this] { m_stand.laad(); });
        m_laad->setObjectName(QStringLiteral("laad"));
        acties->addWidget(m_laad);
        acties->addSpacing(4);
        auto* klein = new QHBoxLayout;
        klein->setSpacing(2);
        m_verplaats = new SFActieKnop(QStringLiteral("folder"), false, Teksten::tekst("modals.verplaatsen"),
                                      [this, id] { m_stand.wisselVerplaats(id); });
        m_verplaats->setObjectName(QStringLiteral("verplaats"));
        ShowfileStaat* sf = &m_stand.showfiles();
        auto* toon = new SFActieKnop(QStringLiteral("search"), false, Teksten::tekst("modals.toonInFinderActie"),
                                     [sf, s] { sf->toonShowfileInMap(s); });
        auto* exp = new SFActieKnop(QStringLiteral("share"), false, Teksten::tekst("modals.exporterenActie"),
                                    [exporteer, s] { exporteer(s); });
        toon->setObjectName(QStringLiteral("toonInMap"));
        exp->setObjectName(QStringLiteral("exporteer"));
        klein->addWidget(m_verplaats);
        klein->addWidget(toon);
        klein->addWidget(exp);
        acties->addLayout(klein);
        acties->addStretch();
        m_weg = new SFTekstActie(Teksten::tekst("modals.verwijderenActie"), Kleur::live, false,
                                 Letter::systeem(13, Gewicht::semibold), 8, 28, 7,
                                 [this, id] { m_stand.vraagVerwijder(id); });
        m_weg->setObjectName(QStringLiteral("verwijder"));
        acties->addWidget(m_weg);

        // A control the keyboard comes to in the lower area scrolls into sight.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nu) {
            if (nu && m_laag->isAncestorOf(nu))
                m_laagScroll->ensureWidgetVisible(nu, 0, 6);
        });
        new Waarneming::Volger(this, [this] { ververs(); });
    }

    SFTekstActie* laadKnop() const { return m_laad; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        plaats();
    }

    bool event(QEvent* e) override
    {
        // The action row's texts changed size.
        if (e->type() == QEvent::LayoutRequest)
            plaats();
        return QWidget::event(e);
    }

private:
    // From the bottom up: the action row whole, the lower area as high as
    // its content as far as the header keeps its first lines (beyond that it
    // scrolls), the header the rest. Only the children move, never the
    // column, so a pass settles at once.
    void plaats()
    {
        const int breedte = width();
        const int actie = std::min(height(), m_actieVlak->sizeHint().height());
        const int gutter = m_laagScroll->width() - m_laagScroll->viewport()->width();
        const int zicht = breedte - gutter;
        const int inhoud = m_laag->hasHeightForWidth() ? m_laag->heightForWidth(zicht) : m_laag->sizeHint().height();
        const int ruimte = height() - actie - 1 - kopMinimum;
        const int laag = std::max(0, std::min(inhoud, ruimte));
        const int kop = std::max(0, height() - actie - 1 - laag);
        m_kopScroll->setGeometry(0, 0, breedte, kop);
        m_streep->setGeometry(0, kop, breedte, 1);
        m_laagScroll->setGeometry(0, kop + 1, breedte, laag);
        m_actieVlak->setGeometry(0, height() - actie, breedte, actie);
    }

    QString macNaam(Showfile::Categorie c) const
    {
        if (c != Showfile::Categorie::macnaam)
            return {};
        const QJsonValue v = m_showfile.ruw().value(QLatin1String("mac_name"));
        return v.isString() ? v.toString() : QString();
    }

    void ververs()
    {
        const QSet<QString> cats = m_stand.cats();
        const bool bezig = m_stand.bezig();
        const bool alles = m_stand.allesGekozen();
        const bool kiezer = m_stand.verplaatsId() == m_showfile.id();
        const QStringList mappen = [this] {
            QStringList uit;
            for (const Showfile::MapKnoop& k : Showfile::mapBoom(m_stand.alleMappen()))
                uit.append(k.pad);
            return uit;
        }();
        const QString hoofdmap = [this] {
            const QString stuk = m_stand.hoofdmapStuk();
            return stuk.isEmpty() ? Teksten::tekst("showfiles.vensterHoofdmap") : stuk;
        }();
        const QString laadTekst =
            Teksten::tekst(bezig ? "modals.ladenBusy" : (alles ? "modals.allesLaden" : "modals.ladenBtn"));
        const QString inhoudKop = Teksten::tekst("showfiles.vensterInhoud");
        const QString kiezerKop = Teksten::tekst("modals.verplaatsNaarMapLbl");
        const QString sprekers = Teksten::tekst("showfiles.vensterSprekers");
        Waarneming::ZonderVolgen stil;

        const QString taal = SFTeken::datumTaal();
        const double op = m_showfile.bewaardOp();
        m_datum->zet({{op > 0 ? Showfile::datumLang(op, taal) : QString()}}, kopOpmaak(detailOnderStijl, Kleur::fg3()));
        QString mapTekst = m_showfile.map() ? Showfile::mapWeergave(*m_showfile.map()) : hoofdmap;
        const QStringList labels = Showfile::metOnbenoemd(m_showfile.sprekerLabels());
        if (!labels.isEmpty())
            mapTekst += QStringLiteral(" · ") + Teksten::kiesVorm(sprekers, labels.size());
        m_map->zet({{mapTekst}}, kopOpmaak(detailOnderStijl, Kleur::fg3()));
        m_map->setToolTip(labels.join(QStringLiteral(", ")));
        m_datum->setToolTip(m_map->toolTip());
        m_titel->zet({{m_showfile.naam()}}, kopOpmaak(detailTitelStijl, Kleur::fg1()));
        m_inhoudKop->zet(detailRegel(inhoudKop, detailKopStijl, Kleur::fg3()));
        m_kiezerKop->zet(detailRegel(kiezerKop, detailKopStijl, Kleur::fg3()));
        for (const auto& [id, c, cat] : m_categorieen)
            cat->zet(m_showfile.heeft(c), cats.contains(id), macNaam(c));
        m_laad->zetTekst(laadTekst);
        m_laad->zetUit(bezig || cats.isEmpty());
        m_verplaats->zetActief(kiezer);
        if (kiezer)
            m_chips->zet(m_showfile.map(), mappen);
        const bool opent = kiezer && m_kiezer->isHidden();
        m_kiezer->setVisible(kiezer);
        // At once: a click right after the chooser opens lands where it shows.
        m_laag->layout()->activate();
        plaats();
        QEvent herzien(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(m_laagScroll, &herzien);
        // Below the categories in a short window: it scrolls into sight as it opens.
        if (opent) {
            QScrollBar* balk = m_laagScroll->verticalScrollBar();
            const int boven = m_kiezer->mapTo(m_laagScroll->widget(), QPoint()).y();
            const int onder = boven + m_kiezer->height();
            const int zicht = m_laagScroll->viewport()->height();
            balk->setValue(std::min(boven, std::max(balk->value(), onder - zicht)));
        }
    }

    struct Cat {
        QString id;
        Showfile::Categorie c;
        SFCategorie* widget;
    };
    SFVensterStaat& m_stand;
    Showfile m_showfile;
    TekstBlok* m_titel;
    TekstBlok* m_datum;
    TekstBlok* m_map;
    Regel* m_inhoudKop;
    Regel* m_kiezerKop;
    QList<Cat> m_categorieen;
    WebScroll* m_kopScroll;
    Streep* m_streep;
    WebScroll* m_laagScroll;
    QWidget* m_laag;
    QWidget* m_actieVlak;
    QWidget* m_kiezer;
    SFMapChips* m_chips;
    SFTekstActie* m_laad;
    SFActieKnop* m_verplaats;
    SFTekstActie* m_weg;
};

void ShowfileVenster::verversDetail()
{
    const auto s = m_stand.gekozenShowfile();
    // The same showfile after a reload keeps its column; a changed record gets a new one.
    const QString sleutel = s ? s->id() + QLatin1Char('\n')
            + QString::fromUtf8(QJsonDocument(s->ruw()).toJson(QJsonDocument::Compact))
                              : QString();
    Waarneming::ZonderVolgen stil;
    if (m_detail && sleutel == m_detailId)
        return;
    // The keyboard in the detail of a showfile that left the list (deleted)
    // goes to the row now in its place, not to what follows in the chain.
    const QString voorId = m_detailId.section(QLatin1Char('\n'), 0, 0);
    const bool hadToetsen = m_detail && m_detail->isAncestorOf(QApplication::focusWidget());
    m_detailId = sleutel;
    if (m_detail) {
        m_detail->hide();
        m_detail->deleteLater();
    }
    if (s) {
        m_detail = new SFDetailKolom(m_stand, *s, [this](const Showfile& f) { exporteer(f); });
    } else {
        m_detail = new SFLeeg(QStringLiteral("save"),
                              {Teksten::tekst("modals.selecteerShowfile"), Teksten::tekst("modals.selecteerShowfileHint")},
                              true);
        volgTaal(m_detail, [this] {
            // The placeholder's lines follow the language: a fresh one.
            m_detailId = QStringLiteral("\x01");
            verversDetail();
        });
    }
    m_detail->setObjectName(s ? QStringLiteral("showfileDetail") : QStringLiteral("showfilePlaatshouder"));
    m_detailStapel->addWidget(m_detail);
    m_detail->show();
    ordenToetsen();
    // After this turn, when the list has followed too, and before the keeper
    // places the keyboard by the focus chain.
    if (hadToetsen && !voorId.isEmpty() && (!s || s->id() != voorId))
        QMetaObject::invokeMethod(
            m_lijst,
            [lijst = QPointer<SFLijstVlak>(m_lijst), voorId] {
                if (lijst)
                    lijst->naarPlekVan(voorId);
            },
            Qt::QueuedConnection);
}
