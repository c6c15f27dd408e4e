#pragma once

#include "look/TekstLijn.h"
#include "look/TekstStijl.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class DKop;

// What a general settings page stands in: its blocks top down, without space
// between them, 16 from the top, 24 from either side and 4 from the bottom.
class PaginaKader : public QWidget {
public:
    explicit PaginaKader(QWidget* ouder = nullptr);

    void voegToe(QWidget* blok);
    // A block whose buttons at the end stand past the page's trailing edge:
    // the block takes its place and reaches uitsteek further into the margin.
    void voegToeUitstekend(QWidget* blok);

    // A page whose rows wrap is as high as its width asks, which the scroll
    // area works out; its least height, every title wrapped at the least width,
    // would stand under the last row as blank room to scroll through.
    QSize minimumSizeHint() const override;

    static constexpr int uitsteek = 7;
    static constexpr int boven = 16;
    static constexpr int opzij = 24;
    static constexpr int onder = 4;
};

// A page of the drawer: its frame, opened by its heading.
class KopPagina : public PaginaKader {
public:
    KopPagina(QString id, QWidget* ouder = nullptr);

    const QString& id() const { return m_id; }
    DKop* kop() const { return m_kop; }

protected:
    // The heading, its text following the interface language.
    void zetKop(std::function<QString()> tekst);

private:
    QString m_id;
    DKop* m_kop = nullptr;
};

// A page whose content is not built yet: its frame with the page's title as
// its heading, and nothing that claims more.
class LegePagina : public KopPagina {
public:
    LegePagina(QString id, QWidget* ouder = nullptr);
};


// Builds the drawer's page for a page id; the main screen gives each page the
// models it reads.
using PaginaBouwer = std::function<QWidget*(const QString& id)>;

// The pages that read no model: the shortcuts, a page not built yet; an id no
// page has gives a transparent strip 1 high.
QWidget* paginaVoorSectie(const QString& id);
