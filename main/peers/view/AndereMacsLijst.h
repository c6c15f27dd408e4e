#pragma once

#include "controls/view/SleutelRijen.h"
#include "core/Tijden.h"
#include "observation/Waarneming.h"
#include "peers/model/AndereMacs.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;
class Regel;
class Werkitem;

// One other computer: a dot and the status text in the state's colour, the name
// between them. The whole row is a button that opens the network page.
class AndereMacRij : public QAbstractButton {
public:
    AndereMacRij(std::function<void()> actie, QWidget* ouder = nullptr);
    void zet(const AndereMac& mac, const QString& tekst, const QString& hulp);

    const AndereMac& mac() const { return m_mac; }
    QString statusTekst() const;
    bool zweeft() const { return m_zweeft; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void zetNaam();

    AndereMac m_mac;
    bool m_zweeft = false;
    Regel* m_naam;
    Regel* m_status;
};

// The "Other computers" section of the right panel: a title and one row per computer.
// While a computer's drop-out time is shown it counts on once a second; otherwise
// nothing ticks.
class AndereMacsLijst : public QWidget {
public:
    static constexpr std::chrono::milliseconds tik{1'000};

    // openNetwerk is every row's action.
    AndereMacsLijst(const LanStaat& lan, const SchermNu& nu, std::function<void()> openNetwerk,
                    QWidget* ouder = nullptr);

    QStringList ids() const { return m_rijen.volgorde(); }
    AndereMacRij* rij(const QString& id) const { return m_rijen.rij(id); }
    // The status text of a computer as the row shows it at nu.
    static QString statusTekst(const AndereMac& mac, const QDateTime& nu);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void werkBij();
    void planTik();

    const LanStaat& m_lan;
    const SchermNu& m_klok;
    std::function<void()> m_openNetwerk;
    Waarneming::Veld<QDateTime> m_nu;
    Regel* m_titel;
    QVBoxLayout* m_rijenKolom;
    SleutelRijen<QString, AndereMacRij> m_rijen;
    std::shared_ptr<Werkitem> m_tik;
    bool m_telt = false;
};
