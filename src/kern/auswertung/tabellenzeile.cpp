/*
 * Builds one table row cell by cell, keeping its texts and values in step, and appends it to a
 * table.
 */
#include "auswertung/tabellenzeile.h"

#include "formate/zahlformat.h"

void Tabellenzeile::ganz(qint64 n)
{
    zelle(lesbar ? lesbareGanzzahl(n) : QString::number(n), QVariant(n));
}

void Tabellenzeile::zahl(__int128 zaehler, __int128 nenner, bool vorzeichen)
{
    QString gezeigt = lesbar ? lesbareZahl(zaehler, nenner, 1, vorzeichen)
                             : eineNachkommastelle(zaehler, nenner, vorzeichen, u'.');
    if (gezeigt == QLatin1String("+0.0"))
        gezeigt = QStringLiteral("0.0");
    zelle(gezeigt, QVariant(double(zaehler) / double(nenner)));
}

void Tabellenzeile::anhaengen(Datentabelle& t) const
{
    // The key is the row count before the append, so the first row gets 0.
    t.zeilenschluessel << QVariant(qint64(t.zeilen.size()));
    t.zeilen << zellen;
    t.werte << werte;
}
