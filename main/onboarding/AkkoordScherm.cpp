/*
 * Builds the terms screen and keeps its language, its text and the operator's answer in step. The
 * constructor and every change of language end in vulTeksten, which refills the labels and loads
 * the document for m_taal. The text on screen stays in m_document, and agreeing takes the version
 * to store from that same text, so the record matches what was shown. Agreeing works once in the
 * life of the screen; declining only passes on to its callback.
 */
#include "onboarding/AkkoordScherm.h"

#include "onboarding/Akkoord.h"
#include "platform/Meld.h"
#include "texts/Kies.h"
#include "texts/TaalStaat.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

AkkoordScherm::AkkoordScherm(std::function<void()> akkoord, std::function<void()> weiger, QWidget* ouder)
    : QWidget(ouder)
    , m_akkoord(std::move(akkoord))
    , m_weiger(std::move(weiger))
    , m_taal(TaalStaat::gedeeld().ui())
    , m_titel(new QLabel(this))
    , m_talen(new QComboBox(this))
    , m_tekst(new QTextBrowser(this))
    , m_weigerKnop(new QPushButton(this))
    , m_akkoordKnop(new QPushButton(this))
{
    m_titel->setObjectName(QStringLiteral("titel"));
    m_talen->setObjectName(QStringLiteral("talen"));
    m_tekst->setObjectName(QStringLiteral("document"));
    m_weigerKnop->setObjectName(QStringLiteral("weiger"));
    m_akkoordKnop->setObjectName(QStringLiteral("akkoord"));

    // Scaled from the widget's own font, so the title follows the platform's text size: 10 points
    // becomes 14.
    QFont titelLetter = m_titel->font();
    titelLetter.setPointSizeF(titelLetter.pointSizeF() * 1.4);
    titelLetter.setWeight(QFont::DemiBold);
    m_titel->setFont(titelLetter);

    // Each entry carries its language code as data; the lookup below and the pick handler go by
    // that code, not by the name shown.
    for (const auto& [code, naam] : TaalStaat::talen())
        m_talen->addItem(naam, code);
    m_talen->setCurrentIndex(m_talen->findData(m_taal));

    m_tekst->setReadOnly(true);
    m_tekst->setOpenExternalLinks(true);
    m_tekst->document()->setDocumentMargin(12);
    m_akkoordKnop->setDefault(true);

    auto* kop = new QHBoxLayout;
    kop->addWidget(m_titel);
    kop->addStretch(1);
    kop->addWidget(m_talen);

    auto* voet = new QHBoxLayout;
    voet->addStretch(1);
    voet->addWidget(m_weigerKnop);
    voet->addWidget(m_akkoordKnop);

    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(24, 20, 24, 20);
    kolom->setSpacing(14);
    kolom->addLayout(kop);
    // The only stretch in the column, so the document takes the spare height and both button rows
    // stay at their natural size.
    kolom->addWidget(m_tekst, 1);
    kolom->addLayout(voet);

    // Only an operator's pick counts, not the index set above.
    connect(m_talen, &QComboBox::activated, this, [this](int i) { kiesTaal(m_talen->itemData(i).toString()); });
    connect(m_akkoordKnop, &QPushButton::clicked, this, &AkkoordScherm::akkoordGeven);
    connect(m_weigerKnop, &QPushButton::clicked, this, [this] {
        if (m_weiger)
            m_weiger();
    });

    // Comes last: it writes into the widgets made above and reads m_taal.
    vulTeksten();
}

void AkkoordScherm::kiesTaal(const QString& code)
{
    // Picking the current language again would only throw the reader back to the top of the text.
    if (code.isEmpty() || code == m_taal)
        return;
    m_taal = code;
    // Only the interface language changes here; on a first start it is stored and
    // sent to the engine later, once the engine runs.
    TaalStaat::gedeeld().zetUi(code);
    // The language is set before this signal and before the refill, since kies is not handed a
    // language and listeners should find the new one in place.
    Q_EMIT TaalStaat::gedeeld().gekozen();
    vulTeksten();
}

void AkkoordScherm::vulTeksten()
{
    m_titel->setText(kies(QStringLiteral("Licentievoorwaarden"), QStringLiteral("License terms")));
    m_weigerKnop->setText(kies(QStringLiteral("Weiger"), QStringLiteral("Decline")));
    m_akkoordKnop->setText(kies(QStringLiteral("Akkoord"), QStringLiteral("Agree")));

    m_document = Akkoord::documentTekst(m_taal);
    m_tekst->setMarkdown(m_document);
    // A new document starts at its top, not at the place reached in the previous one.
    m_tekst->verticalScrollBar()->setValue(0);
}

void AkkoordScherm::akkoordGeven()
{
    // A second click before the window changes must not start up twice.
    if (m_gekozen)
        return;
    m_gekozen = true;
    // A failed store is logged but does not hold up the start. Akkoord::nodig reads the same file,
    // so without an earlier sufficient entry the terms are due again next time.
    if (!Akkoord::bewaar(Akkoord::versie(m_document)))
        Meld::schrijf(QStringLiteral("[app] akkoord kon niet bewaard worden in ") + Akkoord::pad());
    if (m_akkoord)
        m_akkoord();
}
