#include "controls/view/ModaalLaag.h"

#include "controls/view/ModaalKaart.h"
#include "controls/view/Laagstapel.h"
#include "controls/view/Toegang.h"
#include "look/Beweging.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

ModaalLaag::ModaalLaag(int kaartBreedte, QWidget* ouder, std::optional<qreal> breedteDeel)
    : QWidget(ouder)
    , m_kaart(new ModaalKaart(this))
    , m_kaartBreedte(kaartBreedte)
    , m_breedteDeel(breedteDeel)
    , m_kaartDekking(new QGraphicsOpacityEffect(m_kaart))
    , m_verschijning([this](double w) {
        m_deel = w;
        m_kaartDekking->setOpacity(m_deel);
        // Fully in, the card draws straight again instead of through the effect.
        m_kaartDekking->setEnabled(m_deel < 1);
        plaatsKaart();
        update();
    })
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    Laagstapel::leg(this, {.escape = [this] { return escape(); }});

    m_kaartDekking->setOpacity(0);
    m_kaart->setGraphicsEffect(m_kaartDekking);

    m_kaart->installEventFilter(this);
    if (ouder) {
        ouder->installEventFilter(this);
        setGeometry(ouder->rect());
    }
}

ModaalLaag::~ModaalLaag()
{
    Laagstapel::laatLos(this);
}

QRect ModaalLaag::kaartVak() const
{
    return m_kaart->geometry();
}

int ModaalLaag::kaartHoogte() const
{
    return m_kaart->heightForWidth(kaartBreedteNu());
}

int ModaalLaag::kaartBreedteNu() const
{
    if (!m_breedteDeel)
        return m_kaartBreedte;
    return int(std::round(std::min(width() * *m_breedteDeel, qreal(m_kaartBreedte))));
}

void ModaalLaag::plaatsKaart()
{
    const int breedte = kaartBreedteNu();
    const int hoogte = kaartHoogte();
    const qreal x = (width() - breedte) / 2.0;
    const qreal y = (height() - hoogte) / 2.0 - schuif * (1 - m_deel);
    m_kaart->setGeometry(int(std::round(x)), int(std::round(y)), breedte, hoogte);
}

void ModaalLaag::verschijn()
{
    m_verschijning.meteen(0);
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    plaatsKaart();
    m_verschenen = false;
    if (isVisible())
        kom();
    else
        show();
}

void ModaalLaag::verdwijn()
{
    // Gone at once; the next appearance starts from the beginning.
    m_verschijning.meteen(0);
    hide();
}

void ModaalLaag::kom()
{
    m_verschenen = true;
    raise();
    // Under a layer over the whole screen (the boot screen) the keyboard stays
    // with that one; it comes here as that one goes.
    if (!Toegang::modaalOver(this))
        setFocus(Qt::OtherFocusReason);
    m_verschijning.van(0, 1, verschijnDuur, aankomstVerloop());
}

bool ModaalLaag::event(QEvent* e)
{
    if (e->type() == QEvent::Show && !m_verschenen)
        kom();
    return QWidget::event(e);
}

bool ModaalLaag::eventFilter(QObject* o, QEvent* e)
{
    if (o == parent() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The card's content changed its height (new text, another language).
    else if (o == m_kaart && e->type() == QEvent::LayoutRequest)
        plaatsKaart();
    return false;
}

void ModaalLaag::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    ModaalKaart::tekenOnder(p, rect(), m_kaart->geometry(), m_deel);
}

void ModaalLaag::resizeEvent(QResizeEvent*)
{
    plaatsKaart();
}

void ModaalLaag::mousePressEvent(QMouseEvent* e)
{
    // The card takes its own clicks; what arrives here fell on the scrim.
    m_scrimGedrukt = e->button() == Qt::LeftButton;
    e->accept();
}

void ModaalLaag::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint plek = e->position().toPoint();
    const bool klik = m_scrimGedrukt && e->button() == Qt::LeftButton && rect().contains(plek)
                      && !m_kaart->geometry().contains(plek);
    m_scrimGedrukt = false;
    e->accept();
    if (klik)
        scrimGeklikt();
}

void ModaalLaag::keyPressEvent(QKeyEvent* e)
{
    // Where no key route gives it on, Escape still reaches the layer's one rule.
    if (e->key() == Qt::Key_Escape) {
        escape();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}
