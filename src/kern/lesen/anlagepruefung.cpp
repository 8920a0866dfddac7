#include "lesen/anlagepruefung.h"

#include "dateien/dateinummer.h"
#include "lesen/datenbankabfrage.h"

#include <QHash>

QList<Anlagezeile> anlagezeilen(const QStringList& pfade, const SchuelerVerzeichnis& vorhanden)
{
    // The registered books by their file, whatever the path: links
    // followed, a second name (hard link), another spelling where names are
    // compared without case (Windows).
    QHash<Dateinummer, QString> eingetragen;
    for (const QString& name : vorhanden.namen()) {
        Dateinummer datei;
        if (dateinummer(vorhanden.pfad(name), datei) && !eingetragen.contains(datei))
            eingetragen.insert(datei, name);
    }
    QList<Anlagezeile> zeilen;
    for (const QString& pfad : pfade) {
        Anlagezeile z;
        z.pfad = pfad;
        z.name = namensvorschlag(pfad);
        if (QString grund; !uebungsbuchLesbar(pfad, grund))
            z.buchfehler = grund;
        if (Dateinummer datei; dateinummer(pfad, datei))
            z.schonEingetragenAls = eingetragen.value(datei);
        z.anlegen = z.buchfehler.isEmpty() && z.schonEingetragenAls.isEmpty();
        zeilen.append(z);
    }
    return zeilen;
}
