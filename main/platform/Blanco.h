#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <utility>

// Spaces and tabs: what counts as blank around a name, a word, a key or a
// value. A line break is no blank here, so it stays where it was written.
// Header only: the stand-in engine reads showfile names by the same rule.
namespace Blanco {

// A blank of any width: a tab or any space (no-break, thin, ideographic…), for
// text typed or pasted where such a space is as empty as a plain one. A line
// break is none here either.
inline bool breed(QChar c)
{
    return c == u'	' || c.category() == QChar::Separator_Space;
}

constexpr bool is(QChar c)
{
    return c == u' ' || c == u'\t';
}

constexpr bool is(char c)
{
    return c == ' ' || c == '\t';
}

inline bool alleen(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return is(c); });
}

// Where the text starts and ends once the blanks around it are left out.
template<typename Tekst, typename IsBlanco>
std::pair<qsizetype, qsizetype> kern(const Tekst& s, IsBlanco isBlanco)
{
    qsizetype begin = 0;
    qsizetype eind = s.size();
    while (begin < eind && isBlanco(s.at(begin)))
        ++begin;
    while (eind > begin && isBlanco(s.at(eind - 1)))
        --eind;
    return {begin, eind};
}

template<typename Tekst>
std::pair<qsizetype, qsizetype> kern(const Tekst& s)
{
    return kern(s, [](auto c) { return is(c); });
}

// The text without the blanks of any width around it.
inline QStringView zonderBredeRand(QStringView s)
{
    const auto [begin, eind] = kern(s, breed);
    return s.sliced(begin, eind - begin);
}

inline QString zonderRand(QStringView s)
{
    const auto [begin, eind] = kern(s);
    return s.sliced(begin, eind - begin).toString();
}

inline QByteArray zonderRand(QByteArrayView s)
{
    const auto [begin, eind] = kern(s);
    return s.sliced(begin, eind - begin).toByteArray();
}

} // namespace Blanco
