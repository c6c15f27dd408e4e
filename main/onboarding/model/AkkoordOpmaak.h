#pragma once

#include <QList>
#include <QString>

// The terms document's markup as the terms screen sets it: line by line, a
// heading's "#" and the blanks around its text left out, and inline emphasis,
// strong, code spans, links and backslash escapes read into runs.
namespace AkkoordOpmaak {

struct Loop {
    QString tekst;
    bool vet = false;
    bool schuin = false;
    bool code = false;
    QString link;
};

struct Blok {
    bool kop = false;
    QList<Loop> lopen;
};

// One block a line, in order; an empty line is an empty block.
QList<Blok> lees(const QString& tekst);

} // namespace AkkoordOpmaak
