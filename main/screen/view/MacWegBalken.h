#pragma once

#include "controls/view/SleutelRijen.h"
#include "core/Tijden.h"
#include "observation/Waarneming.h"
#include "peers/model/AndereMacs.h"

#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <memory>

class BalkKnop;
class LanStaat;
class QVBoxLayout;
class StrookBalk;
class Werkitem;

// One banner for a computer that dropped out: how long ago, reconnect and hide.
class MacWegBalk : public QWidget {
public:
    MacWegBalk(LanStaat& lan, QString id, QWidget* ouder = nullptr);
    // The computer as of the tick, the tick's moment and the window's width.
    void zet(const AndereMac& mac, const QDateTime& nu, qreal venster);

    const QString& id() const { return m_id; }
    StrookBalk* balk() const { return m_balk; }
    BalkKnop* verbindKnop() const { return m_verbind; }
    BalkKnop* verbergKnop() const { return m_verberg; }
    bool compact() const { return m_compact; }

    // At or below this window width the reconnect button is an icon.
    static constexpr qreal compactTot = 1000;
    static QString tekst(const QString& naam, const QString& duur);

private:
    LanStaat& m_lan;
    QString m_id;
    bool m_compact = false;
    StrookBalk* m_balk;
    BalkKnop* m_verbind;
    BalkKnop* m_verberg;
};

// The section of dropped-computer banners, redrawn once a second while it exists.
class MacWegBalken : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds tik{1'000};

    MacWegBalken(LanStaat& lan, const SchermNu& nu, QWidget* ouder = nullptr);

    // The window's width, for the compact reconnect button; the host sets it.
    void zetVensterBreedte(qreal breedte) { m_venster = breedte; }
    QStringList ids() const { return m_balken.volgorde(); }
    MacWegBalk* balk(const QString& id) const { return m_balken.rij(id); }

Q_SIGNALS:
    // The sequence of banners changed; the stack animates its height.
    void volgordeGewijzigd();

private:
    void tikNu();

    LanStaat& m_lan;
    const SchermNu& m_klok;
    Waarneming::Veld<QDateTime> m_nu;
    Waarneming::Veld<qreal> m_venster{1200};
    std::shared_ptr<Werkitem> m_tik;
    QVBoxLayout* m_kolom;
    SleutelRijen<QString, MacWegBalk> m_balken;
    QPointer<Waarneming::Volger> m_volger;
};
