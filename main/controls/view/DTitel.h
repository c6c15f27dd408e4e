#pragma once

#include "look/TekstStijl.h"
#include "look/TekstZetsel.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The title of a settings row, also placed on its own: Stijlen::titel, or
// Stijlen::subTitel in the second text colour when subordinate; a font of the
// caller's gets a line height of 1.4 times its size. Long titles wrap.
class DTitel : public TekstBlok {
public:
    // Read while drawing: give a Kleur getter, not a colour kept from it.
    using KleurBron = std::function<QColor()>;

    struct Inhoud {
        QString tekst;
        bool sub = false;
        std::optional<QFont> letter {}; // from Letter
        qreal spatiering = 0;
        KleurBron kleur {};
    };

    explicit DTitel(Inhoud inhoud, QWidget* ouder = nullptr);
    void zet(Inhoud inhoud);
    const Inhoud& inhoud() const { return m_inhoud; }

    // The style the title is typeset in, with the theme's colours of now.
    static TekstOpmaak opmaak(const Inhoud& inhoud);

private:
    void werkBij();

    Inhoud m_inhoud;
    QPointer<QObject> m_volger;
};
