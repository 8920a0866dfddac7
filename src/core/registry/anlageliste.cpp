/*
 * Prepares chosen exercise books for registration in three passes over the same rows. anlagezeilen
 * proposes a name per path and deselects books with a read error, anlagehinweise checks the rows
 * against the registry and each other, and anzulegen extracts the selected ones. Nothing is stored
 * here, so the checks can be repeated after a row changes.
 */
#include "registry/anlageliste.h"

#include "registry/registrierung.h"
#include "statistics/datenbankabfrage.h"
#include "text/sichtbar.h"

#include <QHash>

QList<Anlagezeile> anlagezeilen(const QStringList& pfade)
{
    QList<Anlagezeile> zeilen;
    for (const QString& pfad : pfade) {
        Anlagezeile z;
        z.pfad = pfad;
        z.name = uebungsbuchLabel(pfad).trimmed();
        if (const auto grund = uebungsbuchFehler(pfad))
            z.buchfehler = *grund;
        z.anlegen = z.buchfehler.isEmpty();
        zeilen.append(z);
    }
    return zeilen;
}

QStringList anlagehinweise(const SchuelerVerzeichnis& vorhanden, const QList<Anlagezeile>& zeilen)
{
    // Only selected rows count: two of them named "Anna" give 2 and both get the duplicate hint;
    // deselecting one leaves 1 and clears it.
    QHash<QString, int> anzahl;
    for (const auto& z : zeilen) {
        if (z.anlegen)
            ++anzahl[z.name];
    }
    QStringList hinweise;
    // Each row appends exactly one entry, the first reason that applies, so hints and rows share
    // their index.
    for (const auto& z : zeilen) {
        QString fehler;
        if (!z.buchfehler.isEmpty())
            hinweise << QStringLiteral("Kein lesbares Übungsbuch: ") + z.buchfehler;
        else if (!z.anlegen)
            hinweise << QString();
        else if (z.name.isEmpty())
            hinweise << QStringLiteral("Name fehlt");
        else if (vorhanden.enthaelt(z.name))
            hinweise << QStringLiteral("Name ist schon eingetragen");
        else if (anzahl.value(z.name) > 1)
            hinweise << QStringLiteral("Name kommt mehrfach vor");
        else if (enthaeltSteuerzeichen(z.name))
            hinweise << QStringLiteral("Name enthält ein Steuerzeichen");
        else if (!Registrierung::nameSpeicherbar(z.name, fehler))
            hinweise << QStringLiteral("Name lässt sich nicht speichern");
        else
            hinweise << QString();
    }
    return hinweise;
}

// Looks only at anlegen, so a row with a hint still comes through.
QList<QPair<QString, QString>> anzulegen(const QList<Anlagezeile>& zeilen)
{
    QList<QPair<QString, QString>> neu;
    for (const auto& z : zeilen) {
        if (z.anlegen)
            neu.append({z.name, z.pfad});
    }
    return neu;
}
