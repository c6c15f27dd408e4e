/*
 * Lists the keyboard shortcuts, one row per entry that the command table yields for this page. The
 * table is turned into rows once by rijen(); the constructor makes a widget of each, and these
 * stay for the life of the page. A language change only rewrites the words in them, while the caps
 * keep the caption they were built with.
 */
#include "settings/view/SneltoetsenPagina.h"

#include "look/Kleur.h"
#include "look/TekstLijn.h"
#include "look/TekstStijl.h"
#include "screen/model/OpdrachtTabel.h"
#include "settings/view/DKop.h"
#include "settings/view/Toets.h"
#include "texts/Teksten.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A row's label, its caps pushed to the trailing edge, and its rule below.
class SneltoetsRij : public QWidget {
public:
    SneltoetsRij(const SneltoetsenPagina::Rij& rij, QWidget* ouder = nullptr)
        : QWidget(ouder)
        , m_sleutel(rij.sleutel)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        auto* stapel = new QVBoxLayout(this);
        stapel->setContentsMargins(0, 0, 0, 0);
        stapel->setSpacing(0);
        auto* regel = new QHBoxLayout;
        regel->setContentsMargins(0, 7, 0, 7);
        regel->setSpacing(12);
        m_label = new Regel(labelInhoud());
        // The label's own width no longer counts in the layout. Its stretch of 1 gives it whatever
        // the caps leave over, which also pushes them to the trailing edge.
        m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        regel->addWidget(m_label, 1, Qt::AlignVCenter);
        auto* kappen = new QHBoxLayout;
        kappen->setSpacing(4);
        // The word goes before every cap but the first: two keys give cap, word, cap, and a single
        // key gives no word at all.
        for (qsizetype i = 0; i < rij.toetsen.size(); ++i) {
            if (i > 0) {
                m_of.append(new Regel(ofInhoud()));
                kappen->addWidget(m_of.last(), 0, Qt::AlignVCenter);
            }
            kappen->addWidget(new Toets(SneltoetsenPagina::opschrift(rij.toetsen[i])), 0, Qt::AlignVCenter);
        }
        regel->addLayout(kappen);
        stapel->addLayout(regel);
        // Keeps the bottom pixel free for the rule that paintEvent draws there.
        stapel->addSpacing(1);
        volgThema(this);
    }

    void zetTeksten()
    {
        m_label->zet(labelInhoud());
        for (Regel* of : m_of)
            of->zet(ofInhoud());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), Kleur::rand());
    }

private:
    Regel::Inhoud labelInhoud() const
    {
        Regel::Inhoud in;
        in.tekst = Teksten::tekst(m_sleutel);
        in.zetStijl(Stijlen::paginaTekst);
        in.kleur = Kleur::fg2();
        // In a narrow drawer or a long language the label gives way, never the caps.
        in.afkappen = true;
        return in;
    }
    static Regel::Inhoud ofInhoud()
    {
        // A plain word between two caps, never a key plate.
        Regel::Inhoud in;
        in.tekst = Teksten::tekst("settings.of");
        in.zetStijl(Stijlen::toetsOf);
        in.kleur = Kleur::fg3();
        return in;
    }

    // A borrowed pointer, so the key's text must outlive the row. The key is kept instead of the
    // label so that zetTeksten can look it up again in the new language.
    const char* m_sleutel;
    Regel* m_label = nullptr;
    QList<Regel*> m_of;
};

} // namespace

const QList<SneltoetsenPagina::Rij>& SneltoetsenPagina::rijen()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. It holds text keys, not texts, and so needs no rebuilding for another language.
    static const QList<Rij> tabel = [] {
        QList<Rij> uit;
        for (const OpdrachtRij* r : OpdrachtTabel::op([](const OpdrachtRij& r) { return r.pagina.plek; }))
            uit.append({r->pagina.tekst, r->toetsen});
        return uit;
    }();
    return tabel;
}

QString SneltoetsenPagina::opschrift(QKeyCombination toets)
{
    return OpdrachtTabel::opschrift(toets);
}

SneltoetsenPagina::SneltoetsenPagina(QWidget* ouder)
    : KopPagina(QStringLiteral("sneltoetsen"), ouder)
{
    zetKop([] { return Teksten::tekst("settings.sneltoetsen"); });
    QList<SneltoetsRij*> regels;
    for (const Rij& rij : rijen()) {
        regels.append(new SneltoetsRij(rij));
        voegToe(regels.last());
    }
    // The list is copied into the function: it is a local of this constructor, and a reference to
    // it would dangle once the constructor returns.
    volgTaal(this, [regels] {
        for (SneltoetsRij* r : regels)
            r->zetTeksten();
    });
}
