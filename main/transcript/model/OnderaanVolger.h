#pragma once

#include "observation/Waarneming.h"

#include <QtGlobal>

#include <functional>
#include <optional>

// Keeps a scrolling list's at-end flag up to date from its geometry. Growth of the
// content never takes the list away from its end; the operator leaves it by
// scrolling 40 pt or more up. While at the end, content growing out of view asks
// the owner to follow (`bijGroei`); the owner decides whether it does.
class OnderaanVolger {
public:
    struct Maat {
        qreal inhoud = 0; // height of the content
        qreal y = 0;      // scroll offset
        qreal vak = 0;    // height of the visible area
        bool operator==(const Maat&) const = default;
    };

    static constexpr qreal drempel = 40;

    OnderaanVolger(Waarneming::Binding<bool> onderaan, std::function<void()> bijGroei);

    // Each report of the geometry; an unchanged one is ignored.
    void meld(const Maat& nieuw);

private:
    Waarneming::Binding<bool> m_onderaan;
    std::function<void()> m_bijGroei;
    Maat m_oud; // before the first report: nothing, so the first one counts as growth
};
