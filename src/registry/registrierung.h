#pragma once

#include "inidatei.h"
#include "schueler.h"

#include <QString>

// The registry file "Korvanta Supervisor.ini": one section "USER" whose
// entries are "<n> = <display name>-#-<book path>". Every operation reads the
// file afresh; every change forms the whole new content first and then
// replaces the file atomically. Failures come back as false plus a German
// message that begins with "FEHLER: ".
class Registrierung
{
public:
    static QString dateiname();

    // The registry file in the given folder.
    explicit Registrierung(const QString& ordner);

    QString dateipfad() const { return m_pfad; }

    // Writes an empty registry if the file is not an existing regular file.
    bool sicherstellen(QString& fehler) const;

    // Reads the file into the in-memory registry.
    bool laden(SchuelerVerzeichnis& schueler, QString& fehler) const;

    // Reads the file afresh; the key of the first entry in file order whose
    // display name equals name exactly, or an empty string. The content read
    // is returned for a following entfernen().
    bool schluesselSuchen(const QString& name, QString& schluessel, IniDokument& gelesen,
                          QString& fehler) const;

    // Reads the file afresh and appends the entry under the next free key.
    bool hinzufuegen(const QString& name, const QString& pfad, QString& fehler) const;

    // Drops the entry of the key from content read before, renumbers the
    // rest and rewrites the file.
    bool entfernen(IniDokument gelesen, const QString& schluessel, QString& fehler) const;

    // Rewrites the file from content read before, entries unchanged.
    bool schreiben(const IniDokument& dokument, QString& fehler) const;

    bool lesen(IniDokument& dokument, QString& fehler) const;

private:
    QString m_pfad;
};

// The in-memory registry of a parsed file.
SchuelerVerzeichnis schuelerAus(const IniDokument& dokument);

// The display name of an entry's value (before the first "-#-").
QString anzeigename(const QString& rohwert);

// Renumbers entries 0, 1, 2, ... in the order of their old keys compared as
// text ("10" before "2").
void neuNummerieren(IniAbschnitt& abschnitt);
