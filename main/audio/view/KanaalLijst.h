#pragma once

#include "audio/model/AudioModel.h"
#include "controls/view/DialoogHouder.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class KanaalRij;
class QAbstractScrollArea;
class QVBoxLayout;
class Werkitem;

// The speaker rows of the audio set-up, one KanaalRij per speaker, kept by id
// and moved, never rebuilt, when the model's list changes. A drag of 4 or
// more from a row (not from its controls) or from the gaps selects the run of
// rows from where it began to the row nearest the pointer, added to the
// earlier selection with Ctrl; near the edges of the scroll area around it the
// area scrolls 12 every 30 ms and the run follows. The release ends it.
class KanaalLijst : public QWidget {
public:
    KanaalLijst(AudioModel& m, DialoogHouder::Vraag& dialoog, QWidget* ouder = nullptr);
    ~KanaalLijst() override;

    KanaalRij* rij(int id) const { return m_rijen.value(id); }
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

protected:
    bool event(QEvent* e) override;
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
    void sleepBijwerken();
    void planTik();
    void tik();

    AudioModel& m_m;
    DialoogHouder::Vraag& m_dialoog;
    QVBoxLayout* m_stapel;
    QHash<int, KanaalRij*> m_rijen;
    QList<int> m_volgorde;
    Sleep m_sleep;
    std::optional<QPointF> m_druk;
    Qt::KeyboardModifiers m_drukMods;
};
