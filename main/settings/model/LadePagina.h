#pragma once

#include <QString>

// The pages of the settings drawer, each under the id the drawer shows it by.
enum class LadePagina { systeem, audio, netwerk, opslag, weergave, woordenschat, sneltoetsen, info };

inline QString ladePaginaId(LadePagina pagina)
{
    switch (pagina) {
    case LadePagina::systeem: return QStringLiteral("systeem");
    case LadePagina::audio: return QStringLiteral("audio");
    case LadePagina::netwerk: return QStringLiteral("netwerk");
    case LadePagina::opslag: return QStringLiteral("opslag");
    case LadePagina::weergave: return QStringLiteral("weergave");
    case LadePagina::woordenschat: return QStringLiteral("woordenschat");
    case LadePagina::sneltoetsen: return QStringLiteral("sneltoetsen");
    case LadePagina::info: return QStringLiteral("info");
    }
    return QStringLiteral("systeem");
}
