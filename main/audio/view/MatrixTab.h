#pragma once

#include "audio/model/AudioModel.h"
#include "observation/Taak.h"
#include "observation/Waarneming.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class MatrixChips;
class MatrixKiezer;
class MatrixRaster;
class MatrixZweefChip;
class QMimeData;
class Regel;

// The patch tab of the audio set-up: the speakers as chips on the left, the
// inputs of one device as a grid of cells on the right. Speakers go onto
// cells by click, keys and dragging; every change is one of the model's
// matrix actions, so one undo takes it back. The tab keeps only view state
// and sends nothing itself.
class MatrixTab : public QWidget {
public:
    using Rij = AudioModel::Rij;
    using Apparaat = AudioModel::Apparaat;
    template <class T>
    using Veld = Waarneming::EigenVeld<MatrixTab, T>;

    static constexpr std::chrono::milliseconds wisselWacht{350};
    static constexpr std::chrono::milliseconds houdDuur{600};
    static constexpr qreal houdSpeling = 6;
    static constexpr qreal breedGrens = 420;
    static constexpr qreal chipLijstBreedte = 120;
    // Drag data: the speaker's id in decimal, in a type of our own, so text
    // dragged in from another program never moves a speaker.
    static const QString sleepType;

    explicit MatrixTab(AudioModel& m, QWidget* ouder = nullptr);
    ~MatrixTab() override;

    AudioModel& model() const { return m_m; }

    // View state; none of it outlives the tab. Its parts change it through the
    // methods below.
    Veld<std::optional<int>> sel;
    Veld<std::optional<int>> hovRij;
    Veld<std::optional<QString>> devSel;
    Veld<int> focusNr{1};
    Veld<std::optional<int>> dropNr;
    Veld<int> kolommen{8};
    Veld<std::optional<int>> pick;
    Veld<std::optional<int>> tgtNr;
    Veld<bool> kb{false};
    Veld<std::optional<int>> wisselNr;
    Veld<bool> apparaatZweeft{false};
    Veld<std::optional<QPointF>> zweefPunt;
    Veld<QMap<int, QRectF>> vakken; // cell frames in the grid's coordinates
    Veld<bool> focus{false};
    Veld<bool> toetsFocus{false};
    // The speaker our own drag carries, while it runs.
    std::optional<int> sleepId() const { return m_sleepId; }

    // The pointer came onto a speaker's chip, and left the chip of `was`: the
    // light goes only when no other chip took it meanwhile.
    void zweefOverRij(int id) { hovRij = id; }
    void zweefWeg(std::optional<int> was);
    // The pointer left the grid.
    void zweefNergens() { hovRij = std::nullopt; }
    void kiesApparaat(const QString& naam) { devSel = naam; }
    void zetApparaatZweeft(bool zweeft) { apparaatZweeft = zweeft; }
    // The right column's width, which sets the columns of the grid.
    void zetKolomBreedte(qreal breedte) { kolommen = kolomAantal(breedte); }
    // The grid measured its cells anew.
    void zetVakken(const QMap<int, QRectF>& nieuw) { vakken = nieuw; }
    void zetRasterFocus(bool heeft) { focus = heeft; }

    // Devices that can be shown, in engine order: hidden ones only while a speaker uses them.
    QList<Apparaat> apparatenLijst() const;
    std::optional<Apparaat> gekozenApparaat() const;
    std::optional<Rij> rijInVak(const QString& apparaat, int kanaal) const;
    void plaatsAlsVrij(int id, const Apparaat& apparaat, int kanaal);
    void kiesRij(const Rij& rij);
    static QString korteApparaatNaam(const QString& naam);
    static int kolomAantal(qreal breedte) { return breedte >= breedGrens ? 16 : 8; }

    // What one cell shows, worked out from the model and the view state.
    struct Vak {
        int nr = 0;
        std::optional<Rij> bewoner;
        std::optional<Rij> getoond; // whose colour fills it
        std::optional<Rij> gepakt;  // the picked row, when it exists
        bool verborgenIngang = false;
        bool wisselDoel = false;
        bool wisselBron = false;
        bool uitgelicht = false;
        bool gedimd = false;
        bool doelVrij = false;  // the free target of a pick
        bool dropVrij = false;  // a free cell a drag is over
        bool toetsRand = false; // the keyboard cell, moved by the keys, while the grid has the focus
        double dekking = 1;

        bool operator==(const Vak&) const = default;
    };
    // Reads under observation, so a view that calls it follows what it shows.
    Vak vak(int nr, const Apparaat& d) const;
    int fokus(const Apparaat& d) const;
    QString vakUitleg(const Vak& v, const Apparaat& d) const;

    // Picking.
    void wisKeuze();
    void doelVeranderd(std::optional<int> t, const std::optional<Apparaat>& d);
    void klikVak(int nr);
    void dubbelklikVak(int nr);
    // A key on the grid; false lets it pass on.
    bool toets(int toets);
    // A drag leaves a chip or an occupied cell; the id to carry, none for a free cell.
    void sleepVanChip(int id);
    std::optional<int> sleepVanVak(int nr);
    // The drag ended, dropped or not: a drag that came to nothing ends its pick.
    void sleepKlaar();
    void zetDoelwit(bool doelwit, int nr);
    // A drop on a cell with its data; true when taken.
    bool laatVallen(int nr, const QMimeData* data);
    static QMimeData* sleepData(int id);
    // A press held long enough on a cell carries its speaker; punt in grid coordinates.
    void houdSleepBeweegt(std::optional<QPointF> punt, const Rij& rij);
    void houdSleepLos(bool gelukt, std::optional<QPointF> punt, const Rij& rij);
    std::optional<int> vakOnder(QPointF punt) const;

    MatrixRaster* raster() const { return m_raster; }
    MatrixChips* chips() const { return m_chips; }
    MatrixKiezer* kiezer() const { return m_kiezer; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void werkBij();

    AudioModel& m_m;
    std::optional<int> m_sleepId;
    std::shared_ptr<Werkitem> m_wisselTaak;
    QWidget* m_leeg = nullptr;
    Regel* m_leegTekst = nullptr;
    QWidget* m_geenIngangen = nullptr;
    Regel* m_geenIngangenTekst = nullptr;
    QWidget* m_hoofd = nullptr;
    QWidget* m_rechts = nullptr;
    MatrixChips* m_chips = nullptr;
    MatrixKiezer* m_kiezer = nullptr;
    MatrixRaster* m_raster = nullptr;
    MatrixZweefChip* m_zweefChip = nullptr;
};
