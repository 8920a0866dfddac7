/*
 * Turns the command line into a Startoptionen value and provides the folder operations that go
 * with it. startoptionenLesen only records the wanted action and folder; the working directory
 * changes when inOrdnerWechseln is called with that folder. benutzerordner supplies the same path
 * to the option and to the help text.
 */
#include "start/startoptionen.h"

#include <QDir>
#include <QStandardPaths>

// Expects the arguments without the program name, since every element is checked as an option. The
// first help, version or error ends the parsing, so later arguments are not looked at; of several
// folder options the last one wins.
Startoptionen startoptionenLesen(const QStringList& argumente)
{
    Startoptionen o;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        QString arg = argumente[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.aktion = Startoptionen::Aktion::Hilfe;
            return o;
        }
        if (arg == QLatin1String("--version")) {
            o.aktion = Startoptionen::Aktion::Version;
            return o;
        }
        if (arg == QLatin1String("--benutzerordner")) {
            o.ordner = benutzerordner();
        } else if (arg == QLatin1String("--ordner") || arg.startsWith(QLatin1String("--ordner="))) {
            if (arg.contains(u'=')) {
                // Takes everything after the first "=", so "--ordner=a=b" gives the folder "a=b".
                o.ordner = arg.section(u'=', 1);
            } else if (i + 1 < argumente.size()) {
                // Consumes the next argument whatever it looks like: "--ordner --help" selects a
                // folder named "--help".
                o.ordner = argumente[++i];
            } else {
                o.aktion = Startoptionen::Aktion::Fehler;
                o.fehler = QStringLiteral("FEHLER: --ordner braucht einen Ordner.");
                return o;
            }
            // Catches "--ordner=" as well as an empty argument following "--ordner".
            if (o.ordner.isEmpty()) {
                o.aktion = Startoptionen::Aktion::Fehler;
                o.fehler = QStringLiteral("FEHLER: --ordner braucht einen Ordner.");
                return o;
            }
        } else {
            o.aktion = Startoptionen::Aktion::Fehler;
            o.fehler = QStringLiteral("FEHLER: Unbekanntes Argument \"%1\".").arg(arg);
            return o;
        }
    }
    return o;
}

QString startHilfe()
{
    return QStringLiteral(
        "Aufruf: korvanta-supervisor [--ordner ORDNER | --benutzerordner]\n"
        "\n"
        "Zeigt die Übungsbücher der Schüler, die in \"Korvanta Supervisor.ini\" eingetragen\n"
        "sind, nebeneinander: Tagebuch, Kennzahlen und Einstellungen.\n"
        "\n"
        "  --ordner ORDNER   in ORDNER arbeiten, als wäre das Programm dort gestartet:\n"
        "                    die Registrierungsdatei und relative Pfade der Übungsbücher\n"
        "                    gelten dort; ein fehlender Ordner wird angelegt\n"
        "  --benutzerordner  im eigenen Datenordner des Benutzers arbeiten\n"
        "                    (%1); so startet das Menü\n"
        "  --help            diese Hilfe\n"
        "  --version         die Versionsnummer\n"
        "\n"
        "Ohne Option arbeitet das Programm im aktuellen Ordner.\n")
        .arg(QDir::toNativeSeparators(benutzerordner()));
}

// Only forms the path; the folder need not exist yet.
QString benutzerordner()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("korvanta-supervisor"));
}

bool inOrdnerWechseln(const QString& ordner, QString& fehler)
{
    // mkpath also succeeds for a folder that already exists. The change of directory applies to
    // the whole process, so relative paths resolve differently afterwards.
    if (!QDir().mkpath(ordner) || !QDir::setCurrent(ordner)) {
        // The directory is still the old one here, so a relative folder is reported as the
        // absolute path that was tried.
        fehler = QStringLiteral("FEHLER: Der Ordner \"%1\" kann nicht angelegt oder geöffnet werden.")
                     .arg(QDir::toNativeSeparators(QDir(ordner).absolutePath()));
        return false;
    }
    return true;
}
