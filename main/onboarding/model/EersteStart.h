#pragma once

#include <QString>
#include <QStringList>

class InstelSchrijver;
class QUrl;

// Whether this launch is the very first, and the one-time storing of the
// interface language chosen then.
namespace EersteStart {

// Once at launch, before the interface language is chosen.
void bepaal();
bool actief();

// The first preferred system language that is offered; "en" when none is.
QString systeemTaal();
// The same over a given list of language tags, first preferred first.
QString systeemTaal(const QStringList& voorkeur);

// After every successful engine start: on a first start, store the language and tell the engine.
void bewaarTaal(InstelSchrijver& schrijver);

// Gate for following the engine configuration's language.
bool magTaalBewaren();

// Tests only: back to the state of a fresh process.
void herstelVoorTest();

} // namespace EersteStart
