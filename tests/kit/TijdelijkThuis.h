#pragma once

#include "kit/Wacht.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Points HOME, TMPDIR and the XDG folders into one temporary folder for the
// whole test program, so no test ever reads or writes the real ones.
namespace TestProgramma {
struct Aanmelding {
    Aanmelding(const char* bestand, std::function<std::unique_ptr<QObject>()> maak);
};
} // namespace TestProgramma

class TijdelijkThuis {
public:
    TijdelijkThuis();
    QString pad() const { return m_map.path(); }
    bool isGeldig() const { return m_map.isValid(); }

private:
    QTemporaryDir m_map;
};

// Registers a test class under the name of its file, so the program of the
// folder runs it when called with that name (see TestProgramma.cpp). Each
// test file keeps its names in a namespace of its own, named after the file:
// a folder's tests build as one unit.
#define QN_TEST_MAIN(Klasse) \
    const TestProgramma::Aanmelding qnAanmelding(__FILE__, [] { return std::make_unique<Klasse>(); });
