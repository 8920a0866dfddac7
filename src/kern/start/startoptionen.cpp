/*
 * Reads the window's command line and finds and enters the folder to work in; the report tool uses
 * the argument and folder functions too. startargumente() fetches the arguments,
 * startoptionenLesen() turns them into one Aktion and a folder, and inOrdnerWechseln() makes a
 * folder the working directory. That directory belongs to the whole process, so the change has to
 * come before relative paths are used.
 */
#include "start/startoptionen.h"

#include "start/kommandozeile.h"
#include "formate/sichtbar.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#include <shellapi.h>
#endif

Startoptionen startoptionenLesen(const QStringList& argumente)
{
    Startoptionen o;
    Kommandozeile k;
    const QCommandLineOption handbuch(QStringLiteral("handbuch"));
    if (!k.lesen(argumente,
                 {Kommandozeile::ordner(), Kommandozeile::benutzerordner(), Kommandozeile::aufrufhilfe(),
                  Kommandozeile::version(), handbuch, Kommandozeile::ohneZwischenspeicher()},
                 o.grund)) {
        o.aktion = Startoptionen::Aktion::Fehler;
        return o;
    }
    // Stored before the early returns, so each result past this point carries them; unlike in the
    // report tool, an unknown argument does not make the call fail here.
    o.unbekannt = k.unbekannt();
    o.ohneZwischenspeicher = k.gesetzt(Kommandozeile::ohneZwischenspeicher());
    // The order ranks the options: help before version before handbook, and all three before the
    // folder conflict. --help with both folder options therefore still shows the help, with ordner
    // left empty.
    if (k.gesetzt(Kommandozeile::aufrufhilfe())) {
        o.aktion = Startoptionen::Aktion::Hilfe;
        return o;
    }
    if (k.gesetzt(Kommandozeile::version())) {
        o.aktion = Startoptionen::Aktion::Version;
        return o;
    }
    if (k.gesetzt(handbuch)) {
        o.aktion = Startoptionen::Aktion::Handbuch;
        return o;
    }
    if (k.gesetzt(Kommandozeile::ordner()) && k.gesetzt(Kommandozeile::benutzerordner())) {
        o.aktion = Startoptionen::Aktion::Fehler;
        o.grund = QStringLiteral("--ordner und --benutzerordner schließen einander aus.");
        return o;
    }
    // Two functions share a name here: Kommandozeile::benutzerordner() is the option, the free
    // benutzerordner() the path.
    if (k.gesetzt(Kommandozeile::ordner()))
        o.ordner = k.wert(Kommandozeile::ordner());
    else if (k.gesetzt(Kommandozeile::benutzerordner()))
        o.ordner = benutzerordner();
    return o;
}

QString unbekannteArgumente(const QStringList& unbekannt)
{
    // Expects at least one argument; an empty list would give the plural sentence with nothing
    // named in it.
    QStringList zitiert;
    for (const QString& a : unbekannt)
        zitiert << QStringLiteral("\"%1\"").arg(sichtbar(a));
    if (zitiert.size() == 1)
        return QStringLiteral("Unbekanntes Argument %1 wird nicht beachtet.").arg(zitiert.first());
    return QStringLiteral("Unbekannte Argumente %1 werden nicht beachtet.").arg(zitiert.join(QStringLiteral(", ")));
}

QString startAufrufhilfe()
{
    return QStringLiteral(
        "Aufruf: korvanta-supervisor [--ordner ORDNER | --benutzerordner] [--ohne-zwischenspeicher]\n"
        "\n"
        "Zeigt die Übungsbücher der Schüler, die in \"Korvanta Supervisor.ini\" eingetragen\n"
        "sind, nebeneinander: Tagebuch, Kennzahlen, wer Hilfe braucht, Einstellungen.\n"
        "\n"
        "  --ordner ORDNER   in ORDNER arbeiten, als wäre das Programm dort gestartet:\n"
        "                    die Registrierungsdatei und relative Pfade der Übungsbücher\n"
        "                    gelten dort; ein fehlender Ordner wird angelegt\n"
        "  --benutzerordner  im eigenen Datenordner des Benutzers arbeiten\n"
        "                    (%1); so startet das Menü\n"
        "  --ohne-zwischenspeicher\n"
        "                    jedes Übungsbuch bei jedem Lesen ganz lesen (sonst kommt,\n"
        "                    was ein unverändertes Buch enthielt, aus dem\n"
        "                    Zwischenspeicher im Cache-Ordner)\n"
        "  --handbuch        nur das Handbuch zeigen\n"
        "  --help            diese Hilfe\n"
        "  --version         die Versionsnummer\n"
        "\n"
        "Ohne Option arbeitet das Programm im aktuellen Ordner.\n")
        .arg(QDir::toNativeSeparators(benutzerordner()));
}

QString benutzerordner()
{
#ifdef Q_OS_WIN
    // QStandardPaths names the roaming folder only together with the
    // application's name, which differs between the two programs.
    const QString roaming = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    // An unset or relative APPDATA falls through to the general data location below; a relative
    // one would change its meaning with the current folder.
    if (!roaming.isEmpty() && QDir::isAbsolutePath(roaming))
        return QDir(roaming).filePath(QStringLiteral("korvanta-supervisor"));
#endif
    // The generic location carries no application name, so both programs arrive at the same
    // folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("korvanta-supervisor"));
}

QStringList startargumente(int argc, char* argv[])
{
    QStringList argumente;
#ifdef Q_OS_WIN
    Q_UNUSED(argv);
    int anzahl = 0;
    // Null means the split failed, and argv below has to serve. Entry 0 is the program's name; the
    // strings are copied before LocalFree() gives their memory back.
    if (wchar_t** breit = CommandLineToArgvW(GetCommandLineW(), &anzahl)) {
        for (int i = 1; i < anzahl; ++i)
            argumente << QString::fromWCharArray(breit[i]);
        LocalFree(breit);
        return argumente;
    }
#endif
    for (int i = 1; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    return argumente;
}

bool inOrdnerWechseln(const QString& ordner, QString& grund, bool anlegen)
{
    const QString anzeige = QDir::toNativeSeparators(ordner);
    const QFileInfo info(ordner);
    // mkpath() runs as a condition: when it succeeds, the chain goes on to the last test. That one
    // builds new QFileInfo objects, because info may still hold the state from before the folder
    // was made. setCurrent() comes last, so after false the working directory is unchanged.
    if (info.exists() && !info.isDir())
        grund = QStringLiteral("\"%1\" ist kein Ordner.").arg(anzeige);
    else if (!info.exists() && !anlegen)
        grund = QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(anzeige);
    else if (!info.exists() && !QDir().mkpath(ordner))
        grund = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(anzeige);
    else if (!QFileInfo(ordner).isReadable() || !QFileInfo(ordner).isExecutable() || !QDir::setCurrent(ordner))
        grund = QStringLiteral("Der Ordner \"%1\" ist nicht lesbar.").arg(anzeige);
    else
        return true;
    return false;
}
