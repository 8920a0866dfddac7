#pragma once

#include "auswertung/datentabelle.h"

#include <QList>
#include <QString>
#include <QVariant>

// One row of a table as it is made: each cell's text, and beside it the
// value it sorts and sums by (a figure stays a number). lesbar: German
// figures for reading ("4.927", "−3,1"), else as a machine reads them.
struct Tabellenzeile
{
    explicit Tabellenzeile(bool lesbar)
        : lesbar(lesbar)
    {
    }

    void zelle(const QString& text, const QVariant& wert)
    {
        zellen << text;
        werte << wert;
    }
    void text(const QString& s) { zelle(s, s); }
    void ganz(qint64 n);
    // zaehler / nenner with one decimal; a change of zero has no sign.
    void zahl(__int128 zaehler, __int128 nenner, bool vorzeichen = false);
    // The row appended to t, with the next row key.
    void anhaengen(Datentabelle& t) const;

    bool lesbar;
    QList<QVariant> zellen, werte;
};
