#pragma once

#include <QList>
#include <QPainter>
#include <QString>
#include <QTextStream>

// What the gallery's pages share: the looks they draw in, and plain text.
namespace Gallerij {

struct Look {
    QString naam;
    bool licht = false;
    bool hc = false;
    bool cvd = false;
    bool opstart = false;
};

const QList<Look>& looks();
void zetLook(const Look& l);
void tekst(QPainter& p, QPointF basislijn, const QString& s, const QFont& f, const QColor& c);

} // namespace Gallerij

// The pages; each writes its PNG files into the folder and lists them.
int tekstBladen(const QString& map, QTextStream& uit);
int iconenBladen(const QString& map, QTextStream& uit);
