#pragma once

#include "audio/model/AudioModel.h"

#include <QList>
#include <QSet>
#include <QWidget>

class BulkApparaatKeuze;
class BulkKnop;
class BulkVinkje;
class Knop;
class QGridLayout;
class Regel;

// The bar over a speaker list that acts on the whole selection: a tri-state
// box with the count that selects every row or none, and while rows are
// selected a device picker, Gate off (-60 dB), Gate on (-45 dB) and a clear
// button.
class AudioBulkBalk : public QWidget {
public:
    explicit AudioBulkBalk(AudioModel& m, QWidget* ouder = nullptr);

    enum class Stand { aan, uit, half };
    // Every row is selected: there are rows and each of their ids is in the
    // selection (ids of rows gone meanwhile do not count).
    static bool alles(const QList<AudioModel::Rij>& rijen, const QSet<int>& sel);
    static Stand standVoor(const QList<AudioModel::Rij>& rijen, const QSet<int>& sel);

    Stand stand() const { return m_stand; }
    QWidget* keuzeGroep() const { return m_groep; }
    QWidget* acties() const { return m_acties; }
    QWidget* gateUit() const;
    QWidget* gateAan() const;
    QWidget* apparaatKeuze() const;
    Knop* wis() const { return m_wis; }
    // The actions stand on a row of their own under the count: one row had no room for them.
    bool tweeRijen() const { return m_tweeRijen; }

    static constexpr double gateUitDb = -60.0;
    static constexpr double gateAanDb = -45.0;
    static constexpr int hoogte = 44;
    // With the actions on a second row.
    static constexpr int tweeHoogte = hoogte + 38;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    // The bar is one plate: a press on it, between its controls too, stays with it.
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void werkBij();
    void schik();
    void kiesAllesOfNiets();

    AudioModel& m_m;
    QGridLayout* m_rij = nullptr;
    bool m_tweeRijen = false;
    Stand m_stand = Stand::uit;
    QWidget* m_groep;
    BulkVinkje* m_vinkje;
    Regel* m_telling;
    QWidget* m_acties;
    BulkApparaatKeuze* m_keuze;
    BulkKnop* m_gateUit;
    BulkKnop* m_gateAan;
    Knop* m_wis;
};
