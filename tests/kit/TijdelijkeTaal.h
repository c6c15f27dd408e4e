#pragma once

#include "texts/TaalStaat.h"

#include <QString>

// The interface language for the length of one test (or one data row): set
// through TaalStaat, as the language picker sets it, and Dutch again, as a
// program starts, when it goes; the screen's engine-side language follows.
class TijdelijkeTaal {
public:
    explicit TijdelijkeTaal(const QString& code) { TaalStaat::gedeeld().zetUi(code); }
    ~TijdelijkeTaal() { TaalStaat::gedeeld().zetUi(QStringLiteral("nl")); }
    TijdelijkeTaal(const TijdelijkeTaal&) = delete;
    TijdelijkeTaal& operator=(const TijdelijkeTaal&) = delete;
};
