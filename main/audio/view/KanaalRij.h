#pragma once

#include "audio/model/AudioModel.h"
#include "controls/model/VraagPlek.h"

#include <QPointF>
#include <QRectF>
#include <QPointer>
#include <QString>
#include <QWidget>

class GateMeter;
class KanaalLijst;
class KruisKnop;
class NaamLabel;
class RijKeuzeKnop;
class SFInvoer;
class UitklapAnker;

// One speaker of the channel list: colour dot, name with inline renaming,
// device and input dropdowns, gate meter and a remove button behind a
// confirmation. It is kept by its id for as long as the speaker exists and
// reads the speaker from the model at every update, so hover, focus and the
// text being typed survive the model's changes. A click selects (Shift: a
// range, Ctrl: toggles); a drag from the row, not from its controls, is the
// list's drag selection.
class KanaalRij : public QWidget {
public:
    // The question before a speaker row goes; yes removes it from the model,
    // and does nothing once that model is gone.
    static DialoogVraag verwijderVraag(AudioModel& model, VraagPlek& plek, int id);
    // Takes a row's question about this model off the screen: it goes with the
    // view that owns the model.
    static void sluitVerwijderVraag(VraagPlek& plek, const AudioModel& model);
    KanaalRij(AudioModel& m, int rijId, VraagPlek& dialoog, KanaalLijst* lijst, QWidget* ouder = nullptr);

    int rijId() const { return m_id; }
    bool zweeft() const { return m_zweeft; }

    // Commits the name field: a changed text renames, then editing ends.
    void bewaarNaam();

    // The row's parts, for tests and the gallery.
    SFInvoer* naamVeld() const { return m_veld; }
    QWidget* naamLabel() const;
    QWidget* apparaatKnop() const;
    QWidget* ingangKnop() const;
    QWidget* wisKnop() const;
    GateMeter* meter() const { return m_meter; }
    QColor stip() const { return m_stip; }
    // Where the colour dot is drawn.
    QRectF stipPlek() const;
    const QString& ontwerp() const { return m_concept; }

    static constexpr int maxNaam = 48; // graphemes
    static constexpr qreal straal = 8;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::optional<AudioModel::Rij> rij() const;
    void werkBij();
    void werkNaamBij(const AudioModel::Rij& r, bool sel, std::optional<int> bewerkt, bool ongeldig);
    QString ingangTekst(const AudioModel::Rij& r, const std::optional<AudioModel::Apparaat>& apparaat,
                        const QString& apNaam) const;
    void werkKeuzesBij(const AudioModel::Rij& r, bool sel, const std::optional<QString>& menu);
    void naamGetypt(const QString& tekst);
    void vraagVerwijderen();

    AudioModel& m_m;
    int m_id;
    VraagPlek& m_dialoog;
    QPointer<KanaalLijst> m_lijst;
    bool m_zweeft = false;
    bool m_geselecteerd = false;
    QColor m_stip;
    QString m_concept;
    int m_focusVraag = 0;
    bool m_geannuleerd = false;
    bool m_veldToont = false;
    std::optional<int> m_vorigBewerkt;
    std::optional<QPointF> m_druk; // press on the row itself, in the list's coordinates
    Qt::KeyboardModifiers m_drukMods;
    NaamLabel* m_label;
    SFInvoer* m_veld;
    RijKeuzeKnop* m_apparaat;
    RijKeuzeKnop* m_ingang;
    GateMeter* m_meter;
    KruisKnop* m_wis;
    UitklapAnker* m_apAnker = nullptr;
    UitklapAnker* m_inAnker = nullptr;
};

// The first n graphemes of a text.
QString eersteGrafemen(const QString& tekst, int n);
