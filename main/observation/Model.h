#pragma once

#include "observation/LijstVeld.h"
#include "observation/Waarneming.h"

#include <QObject>

namespace Waarneming {

// The base of the screen's models: a QObject, so it can own the timers and work
// items of its fields, with the kinds of field at hand.
class Model : public QObject {
public:
    using QObject::QObject;

protected:
    template <class T>
    using Veld = Waarneming::Veld<T>;
    template <class T>
    using AltijdVeld = Waarneming::AltijdVeld<T>;
    template <class T>
    using LijstVeld = Waarneming::LijstVeld<T>;
};

// A model whose fields only it writes: its Veld, AltijdVeld and LijstVeld are
// the owned kinds, so a holder reads them and calls the model's methods to
// change them.
template <class Eigenaar>
class EigenModel : public Model {
public:
    using Model::Model;

protected:
    template <class T>
    using Veld = Waarneming::EigenVeld<Eigenaar, T>;
    template <class T>
    using AltijdVeld = Waarneming::EigenAltijdVeld<Eigenaar, T>;
    template <class T>
    using LijstVeld = Waarneming::EigenLijstVeld<Eigenaar, T>;
};

} // namespace Waarneming
