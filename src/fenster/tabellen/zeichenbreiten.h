#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "auswertung/datentabelle.h"

#include <vector>

// How wide a font draws each character, measured once per character: so
// the widest of many texts is found by adding up, and only the few that may
// be widest are measured as Qt draws them. Whether a font lines up is told
// by the characters a table uses (digits, the blank, its signs), not by the
// pitch the font declares: Noto Sans Mono says it is not fixed-pitch, and
// its digits line up all the same.
class Zeichenbreiten
{
public:
    explicit Zeichenbreiten(const QFont& schrift);

    // The one font's measures (kept for the few fonts the window uses).
    static Zeichenbreiten& fuer(const QFont& schrift);

    qreal breite(QChar zeichen);
    // Whether all these characters are drawn equally wide (false for none).
    bool gleichBreit(QStringView zeichen);
    // The width of a text as its characters' widths and the kerning of each
    // pair add up: what Qt draws for the digits, blanks and signs of a
    // table, within kSpielraum (not for ligatures or shaping beyond pairs).
    qreal summe(QStringView text);
    static constexpr qreal kSpielraum = 1.0;
    const QFontMetricsF& masse() const { return m_masse; }

private:
    qreal unterschneidung(QChar links, QChar rechts);

    QFontMetricsF m_masse;
    std::vector<qreal> m_breiten; // by UTF-16 unit below kGemerkt; NaN: not measured yet
    std::vector<qreal> m_paare;   // by two ASCII characters; NaN: not measured yet
};

// The row of the column's widest text as the font draws it (what a cell
// shows, see Datentabelle::zellanzeige()), -1 without rows. Where the
// table's source names the few characters it writes: in a font that draws
// them all equally wide, the longest text, found without making any text;
// in another, each text's width added up (summe()) and only those that may
// be the widest measured as Qt draws them. Where it does not (a table of
// texts, a few thousand cells at most), each distinct text is measured once.
qsizetype breitesteZeile(const Datentabelle& tabelle, qsizetype spalte, Zeichenbreiten& zeichen);
