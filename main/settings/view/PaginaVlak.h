#pragma once

#include "settings/view/LadePaginas.h"

#include <QString>
#include <QWidget>

class AudioZweefbalk;
class LadeStaat;
class WebScroll;

// The drawer's page area: the chosen page in the scroll container, every
// button on it in its compact form, and the audio save bar over its bottom.
// A page lives as long as its id, and for the storage and audio pages as long
// as their reset counter: discarding their edits builds them anew.
class PaginaVlak : public QWidget {
public:
    PaginaVlak(LadeStaat& lade, PaginaBouwer bouwer, QWidget* ouder = nullptr);

    WebScroll* scroll() const { return m_scroll; }
    QWidget* pagina() const;
    const QString& paginaId() const { return m_id; }
    AudioZweefbalk* zweefbalk() const { return m_balk; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void werkBij();

    LadeStaat& m_lade;
    PaginaBouwer m_bouwer;
    WebScroll* m_scroll = nullptr;
    AudioZweefbalk* m_balk = nullptr;
    QString m_id;
    int m_herstel = -1;
};
