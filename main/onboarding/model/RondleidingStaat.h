#pragma once

#include "core/Bewaarder.h"
#include "observation/Model.h"
#include "onboarding/model/TourStand.h"
#include "onboarding/model/TourStap.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Werkitem;

// What the tour asks of the screen around it: the windows, side columns and
// drawer it sets for a step, and what holds it back.
class RondleidingOmgeving {
public:
    virtual ~RondleidingOmgeving() = default;
    // The session choice, the showfile window or the set-up lies over the screen.
    virtual bool houdtTegen() const = 0;
    // The windows, side columns and drawer as they stand; the tour's own parts left at rest.
    virtual TourStand::Scherm scherm() const = 0;
    // The menus and sheets as a step leaves them and the side columns unfolded or
    // not; the tour's unfolds are not stored as the operator's choice.
    virtual void zetPanelen(const TourStand::Scherm& na) = 0;
    // The drawer open on the page and tab a step needs, or closed.
    virtual void zetLade(const TourStand::Scherm& na) = 0;
    // The side columns folded as they were before the tour.
    virtual void klapKolommen(const TourStand::Panelen& was) = 0;
    virtual void sluitLade() = 0;
};

// The guided tour: whether it waits, its mode and step, the examples it shows,
// and the screen it puts in place for each step.
class RondleidingStaat : public Waarneming::EigenModel<RondleidingStaat> {
public:
    RondleidingStaat(Bewaarder& bewaarder, RondleidingOmgeving& omgeving, QObject* ouder = nullptr);
    // The tour waits until it was once ended (no key yet).
    void herstel(const QMap<QString, QString>& opslag);

    Veld<bool> toon{false};
    Veld<std::optional<QString>> modus;
    Veld<qint64> stap{0};
    // The examples a step shows: a group in the sidebar, hits and notes on the
    // right, the feed scrolled up.
    Veld<bool> voorbeeldGroep{false};
    Veld<bool> voorbeeldMomenten{false};
    Veld<bool> omhoog{false};

    // The tour shows, unless the session choice, the showfile window or the set-up holds it back.
    bool actief() const;
    // Offers the tour again from its welcome card.
    void begin();
    // The mode chosen starts the tour at its first step.
    void kiesModus(const QString& gekozen);
    void gaNaarStap(qint64 naar);
    // Puts the screen in the state a step needs now and runs klaar (on the
    // planner's clock) once the drawer, panels and examples have come to rest;
    // cancelling the item drops klaar.
    std::shared_ptr<Werkitem> toepassen(const TourToestand& t, QObject* context, std::function<void()> klaar);
    // The one way the tour ends: it is stored as done, its drawer and examples
    // go and the panels it unfolded fold again. Ending twice does no harm.
    void afsluiten();
    // What the tour's overlay leaves behind when it goes: the examples, the unfolded panels.
    void opruimen();

private:
    // Folds the panels the tour unfolded back as they were, and forgets them.
    void panelenHerstellen();

    Bewaarder& m_bewaarder;
    RondleidingOmgeving& m_omgeving;
    std::optional<TourStand::Panelen> m_panelenWasDicht;
};
