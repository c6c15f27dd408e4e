#pragma once

#include "controls/view/ModaalLaag.h"
#include "look/TekstStijl.h"
#include "transcript/model/Export.h"

#include <QAbstractButton>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class InvoerVeld;
class Keuzelijst;
class Knop;
class ModaalKaart;
class Opdrachten;
class PanelenStaat;
class QGraphicsOpacityEffect;
class QPainter;
class Regel;
class Segment;
class ZijbalkStaat;

// A check box with its label; the whole of it is one click area. It shows what
// its owner hands it and changes only when the owner's value changes.
class ExportVink : public QAbstractButton {
public:
    ExportVink(QString label, bool aan, std::function<void(bool)> zet, QWidget* ouder = nullptr);

    void zetLabel(const QString& label);
    void zetAan(bool aan);
    bool aan() const { return m_aan; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr qreal vakMaat = 15;
    static constexpr qreal tussen = 8;
    static constexpr qreal regelhoogte = *Stijlen::exportVink.regelhoogte;

    // The check-box mark of the audio set-up, 15 pt square, its corner at the origin.
    static void tekenVinkje(QPainter& p, bool aan);

protected:
    void paintEvent(QPaintEvent*) override;
    void nextCheckState() override {}

private:
    QString m_label;
    bool m_aan;
    std::function<void(bool)> m_zet;
};

// The export sheet: what to export, then Export, which closes the sheet and
// asks the engine for the file; the operator saves what comes back. Every
// change is stored at once, so Cancel, Escape and a click beside the panel
// keep the choices. Shown by its host while the panels' exportOpen holds.
class ExportVenster : public ModaalLaag {
public:
    ExportVenster(PanelenStaat& panelen, const ZijbalkStaat& zijbalk, Opdrachten& opdrachten, QWidget* ouder = nullptr);

    const ExportKeuzes& keuzes() const { return m_o; }

    // One setter per choice: changes its own field, stores the whole value.
    void zetFormat(const QString& format);
    void zetChat(bool aan);
    void zetKanalen(bool aan);
    void zetAlleenSel(bool aan);
    void zetBereik(const QString& bereik);
    void zetNamen(bool aan);
    void zetTcStart(const QString& tc);
    void zetFps(const QString& fps);
    void zetTijd(const QString& id, bool aan);
    // The start timecode back to 01:00:00:00 unless it reads h:mm:ss:ff (or ;ff).
    void controleerTimecode();

    // The channels an export of the selection names, from the screen's filter.
    QStringList gekozenKanalen() const;
    QString exportQuery() const;
    void exporteer();

    // Asks the engine for the export and lets the operator save the answer; a
    // failure of either step is told in the screen's dialog, the path named.
    static void haalOp(PanelenStaat& panelen, const QString& format, const QList<std::pair<QString, QString>>& query);
    // What the dialog says when the engine gave no file: its status, 0 when it did not answer.
    static QString melding(int status);

    // The parts, for the host's tests and the gallery.
    Segment* formaatKeuze() const { return m_formaat; }
    ExportVink* vink(const QString& id) const { return m_vinken.value(id); }
    InvoerVeld* timecodeVeld() const { return m_timecode; }
    Keuzelijst* fpsLijst() const { return m_fps; }
    Keuzelijst* bereikLijst() const { return m_bereik; }
    Knop* annuleerKnop() const { return m_annuleer; }
    Knop* exportKnop() const { return m_export; }
    // "format", "wat", "tijd", "tijdSrt", "timecode", "bereik", "naam".
    QWidget* rij(const QString& naam) const { return m_rijen.value(naam); }

    static constexpr int kaartBreedte = 540;
    static constexpr int labelBreedte = 112;

protected:
    int kaartHoogte() const override;
    void scrimGeklikt() override;
    bool escape() override;

private:
    void bouw();
    void werkBij();
    void bewaar();
    void sluit();

    PanelenStaat& m_panelen;
    const ZijbalkStaat& m_zijbalk;
    Opdrachten& m_opdrachten;
    ExportKeuzes m_o;
    Regel* m_titel = nullptr;
    QMap<QString, QWidget*> m_rijen;
    QMap<QString, Regel*> m_labels;
    QMap<QString, ExportVink*> m_vinken;
    Segment* m_formaat = nullptr;
    Regel* m_vanafStart = nullptr;
    InvoerVeld* m_timecode = nullptr;
    Keuzelijst* m_fps = nullptr;
    Keuzelijst* m_bereik = nullptr;
    Knop* m_annuleer = nullptr;
    Knop* m_export = nullptr;
    bool m_geexporteerd = false;
};

// Shows the export sheet over ouder while the panels' exportOpen holds,
// and takes it away at once when the flag drops.
class ExportHouder : public QObject {
public:
    ExportHouder(PanelenStaat& panelen, const ZijbalkStaat& zijbalk, Opdrachten& opdrachten, QWidget* ouder);
    ExportVenster* venster() const { return m_venster; }

private:
    PanelenStaat& m_panelen;
    const ZijbalkStaat& m_zijbalk;
    Opdrachten& m_opdrachten;
    QPointer<QWidget> m_ouder;
    QPointer<ExportVenster> m_venster;
};
