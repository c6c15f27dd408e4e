#pragma once

#include "controls/view/VraagLaag.h"
#include "peers/model/Uitnodiging.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class Knop;
class QSpacerItem;
class Regel;
class LanStaat;
class TekstBlok;

// Another computer's invitation to view its transcript: who asks, the pairing code to
// compare with the other computer (or a warning that the link is not encrypted),
// Decline and Accept. A failed accept is explained under the question and the
// dialog stays; the engine's verdict alone ends an invitation. Escape and a
// click on the backdrop decline.
class UitnodigingDialoog : public VraagLaag {
public:
    UitnodigingDialoog(LanStaat& lan, QWidget* ouder);

    void weiger();
    void weigerDirect();
    void accepteer();
    void verwerkAntwoord(UitnodigingUitkomst uitkomst);

    bool bezig() const { return m_bezig; }
    const QString& fout() const { return m_fout; }
    // An invitation without a code waits for a second Accept.
    bool wachtOpBevestiging() const { return m_bevestig; }
    Knop* weigerKnop() const { return m_weigerKnop; }
    Knop* accepteerKnop() const { return m_accepteerKnop; }

    static QString foutTekst(UitnodigingUitkomst uitkomst);

protected:
    void stapTerug() override { weigerDirect(); }

private:
    void werkBij();
    void stuurWeigering();

    LanStaat& m_lan;
    Regel* m_titel;
    TekstBlok* m_vraag;
    Regel* m_code;
    TekstBlok* m_noot;
    TekstBlok* m_foutBlok;
    Knop* m_weigerKnop;
    Knop* m_accepteerKnop;
    QSpacerItem* m_codeRuimte = nullptr;
    QSpacerItem* m_nootRuimte = nullptr;
    QSpacerItem* m_foutRuimte = nullptr;
    QSpacerItem* m_foutOnder = nullptr;
    std::optional<QString> m_nonce; // none before the first look
    QString m_fout;
    bool m_bezig = false;
    bool m_bevestig = false;
};

// Lays the dialog over ouder while an invitation is pending; an invitation from
// another computer gets a fresh dialog.
class UitnodigingHouder : public QObject {
public:
    UitnodigingHouder(LanStaat& lan, QWidget* ouder);
    UitnodigingDialoog* dialoog() const { return m_dialoog; }

private:
    LanStaat& m_lan;
    QPointer<QWidget> m_ouder;
    QPointer<UitnodigingDialoog> m_dialoog;
    QString m_van;
};
