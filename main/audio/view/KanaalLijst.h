#pragma once

#include "audio/model/AudioModel.h"
#include "controls/model/VraagPlek.h"
#include "controls/view/VensterRijen.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class FoutRegel;
class KanaalRij;
class QAbstractScrollArea;
class Werkitem;

// The speaker rows of the audio set-up, one KanaalRij per speaker, kept by id
// and moved, never rebuilt, when the model's list changes. Rows all have one
// height, so the list places them itself and builds only those in sight of the
// scroll area around it (and the one being edited, with an open menu or the
// focus): thousands of speakers cost what a screenful does. A drag of 4 or
// more from a row (not from its controls) or from the gaps selects the run of
// rows from where it began to the row nearest the pointer, added to the
// earlier selection with Ctrl; near the edges of the scroll area around it the
// area scrolls 12 every 30 ms and the run follows. The release ends it (the
// pressed row stays built until then, as it holds the mouse), and so does a
// tick that finds the button up or the next press. A gate the engine did not
// take is said on a line right under its row, which the rows below make room
// for: where the operator is looking, and without moving the row a drag holds.
class KanaalLijst : public QWidget {
public:
    KanaalLijst(AudioModel& m, VraagPlek& dialoog, QWidget* ouder = nullptr);
    ~KanaalLijst() override;

    // The row widget of a speaker, while it is built.
    KanaalRij* rij(int id) const;
    // Why a gate went back, under the row it belongs to; hidden while none did.
    FoutRegel* gateFout() const { return m_gateFout; }
    // The row nearest to y (list coordinates); on a tie the earlier row.
    std::optional<int> rijBij(qreal y) const;

    // The drag selection, fed by the rows and the list's own gaps (list coordinates).
    bool sleepBezig() const { return m_sleep.actief || m_sleep.genegeerd; }
    bool sleepActief() const { return m_sleep.actief; }
    void sleepBeweeg(QPointF start, QPointF nu, QPointF globaal, Qt::KeyboardModifiers mods);
    void sleepStop();

    // The automatic scroll step for a pointer at y between a scroll area's top and bottom (global).
    static qreal scrollStap(qreal y, qreal boven, qreal onder);

    static constexpr qreal randZone = 24;
    static constexpr qreal stapGrootte = 12;
    static constexpr std::chrono::milliseconds tikTijd{30};
    static constexpr qreal sleepAfstand = 4;

    // Escape, Ctrl+A and the arrows while the list has the focus, ahead of any shortcut.
    static bool isLijstToets(int toets, Qt::KeyboardModifiers mods);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int tussenRuimte = 2;
    static constexpr int onderMarge = 8;
    // Rows built beyond each edge of the visible part.
    static constexpr int extraRijen = 4;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    struct Sleep {
        bool actief = false;
        bool genegeerd = false;
        std::optional<int> startId;
        QSet<int> basis;
        qreal y = 0;
        qreal extra = 0;
        QPointF globaal;
        std::shared_ptr<Werkitem> klok;
        QPointer<QAbstractScrollArea> scroll;
    };

    void volgRijen();
    // Builds the rows in sight, lets go of the others, and places them.
    void plaats();
    void zoekScroll();
    void toonCursor();
    int stap() const { return m_rijHoogte + tussenRuimte; }
    // The top of row i: the gate's line takes room under its row.
    int rijTop(int i) const;
    int foutIndex() const;
    void werkGateFoutBij();
    void plaatsGateFout();
    void sleepBijwerken();
    void planTik();
    void tik();

    AudioModel& m_m;
    VraagPlek& m_dialoog;
    VensterRijen<int, KanaalRij> m_rijen;
    QList<int> m_volgorde;
    QHash<int, int> m_plek;
    int m_rijHoogte = 32;
    int m_rijBreedte = 0;
    QPointer<QAbstractScrollArea> m_scroll;
    std::optional<int> m_getoondeCursor;
    Sleep m_sleep;
    std::optional<QPointF> m_druk;
    Qt::KeyboardModifiers m_drukMods;
    FoutRegel* m_gateFout = nullptr;
    std::optional<int> m_foutId;
    int m_foutRuimte = 0;
    QString m_foutInBeeld;
};
