#pragma once

#include "settings/view/LadePaginas.h"

#include <QKeyCombination>
#include <QList>

// The page that lists the program's keyboard shortcuts, as the command table
// places them, each with the platform's own caption of the binding the screen
// answers.
class SneltoetsenPagina : public KopPagina {
public:
    struct Rij {
        const char* sleutel; // the label's text key
        // The keys in order; between two, the word "or" (settings.of).
        QList<QKeyCombination> toetsen;
    };
    static const QList<Rij>& rijen();
    // The cap's caption: the platform's native text of the binding.
    static QString opschrift(QKeyCombination toets);

    explicit SneltoetsenPagina(QWidget* ouder = nullptr);
};
