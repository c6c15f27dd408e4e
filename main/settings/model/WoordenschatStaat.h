#pragma once

#include "core/Bewaarder.h"
#include "core/MotorKlant.h"
#include "core/Woordenlijst.h"
#include "observation/Model.h"

class InstelSchrijver;
class MotorStaat;

#include <QString>
#include <QStringList>

#include <optional>

// The vocabulary's operations: add, remove, import and export. The list itself
// lives with the engine's state (the engine's events replace it); every change
// here is stored under qn_vocab and sent to the engine whole, and a list the
// engine does not take is put back, and listed under its setting in the writer.
class WoordenschatStaat : public Waarneming::EigenModel<WoordenschatStaat> {
public:
    // An import file larger than this is refused unread.
    static constexpr qint64 maxImportBytes = 1024 * 1024;
    // The list holds at most this many words, each at most this many UTF-16 units.
    static constexpr int maxWoorden = Woordenlijst::maxWoorden;
    static constexpr int maxWoordLengte = Woordenlijst::maxLengte;

    struct Import {
        enum class Uitslag { onleesbaar, teGroot, geenWoorden, geenNieuwe, vol, toegevoegd };
        Uitslag uitslag = Uitslag::onleesbaar;
        int toegevoegd = 0;
        int overgeslagen = 0; // too long, or control characters
        int weggelaten = 0;   // new, but the list was full
    };

    // What came of a write of the list: its number (as laatsteSchrijven answered
    // it) and how it went.
    struct Uitkomst {
        quint64 nummer = 0;
        MotorUitslag uitslag = MotorUitslag::genomen;
        bool operator==(const Uitkomst&) const = default;
    };

    WoordenschatStaat(MotorStaat& motor, Bewaarder& bewaarder, InstelSchrijver& schrijver, QObject* ouder = nullptr);

    // The newest write's outcome once it has one; a write left unanswered that
    // the engine turns out to hold comes again, taken.
    Veld<std::optional<Uitkomst>> uitkomst;

    // New words (compared lower-cased) go to the end in their typed case, as
    // long as the list has room; answers how many.
    int voegToe(const QStringList& woorden);
    // Whether the list holds as many words as it may.
    bool vol() const;
    // Every entry equal to the word goes (case-sensitive); answers whether any went.
    bool verwijder(const QString& woord);
    Import importeer(const QString& pad);
    // Writes the list as lines; false when the file could not be put in place.
    bool exporteer(const QString& pad) const;

    // Why the newest write of the list did not take; read under observation.
    std::optional<MotorUitslag> fout() const;
    // The operator acted again: the failure before has been seen.
    void vergeetFout();
    // The number of the newest write of the list; `uitkomst` tells what came of it.
    quint64 laatsteSchrijven() const;

    // The pieces of an import text: split at LF, CR, comma and semicolon, trimmed, empties dropped.
    static QStringList splits(const QString& tekst);
    static QString exportTekst(const QStringList& lijst);

private:
    void publiceer(const QStringList& lijst);
    void zetLijst(const QJsonArray& lijst);

    MotorStaat& m_motor;
    Bewaarder& m_bewaarder;
    InstelSchrijver& m_schrijver;
};
