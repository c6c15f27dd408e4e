#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class Icoon;
class Regel;
class TrefwoordStaat;
class StroomIndeling;

namespace Waarneming {
class Volger;
}

// A saved preset: a click on its name loads it as a new group, the mark beside
// it deletes it, without a question.
class PresetPil : public QWidget {
public:
    struct Inhoud {
        QString naam;
        int aantal = 0;
        QColor kleur;
        QString laadTip;
        QString wisTip;
    };

    PresetPil(std::function<void()> laad, std::function<void()> wis, QWidget* ouder = nullptr);
    void zet(const Inhoud& inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }
    QAbstractButton* laadKnop() const { return m_laad; }
    QAbstractButton* wisKnop() const { return m_wis; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Inhoud m_inhoud;
    QAbstractButton* m_laad;
    Icoon* m_bladwijzer;
    Regel* m_naam;
    Regel* m_aantal;
    QAbstractButton* m_wis;
};

// The presets under the group cards: a line, the heading and one pill per
// preset in the stored order.
class PresetsBlok : public QWidget {
public:
    explicit PresetsBlok(TrefwoordStaat& trefwoorden, QWidget* ouder = nullptr);
    const QList<PresetPil*>& pillen() const { return m_pillen; }

private:
    void werkBij();

    TrefwoordStaat& m_trefwoorden;
    Regel* m_kop = nullptr;
    QWidget* m_vlak = nullptr;
    StroomIndeling* m_stroom = nullptr;
    QList<PresetPil*> m_pillen;
    QPointer<Waarneming::Volger> m_volger;
};
