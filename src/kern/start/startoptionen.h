#pragma once

#include <QString>
#include <QStringList>

// The command line of korvanta-supervisor. Without options the program works
// in the folder it was started in; --ordner DIR works in DIR as if started
// there, and --benutzerordner in the user's own data folder, which is what
// the desktop menu starts.
struct Startoptionen
{
    enum class Aktion { Starten, Hilfe, Version, Fehler, Handbuch };
    Aktion aktion = Aktion::Starten;
    QString ordner;  // empty: the current folder
    QString grund;   // with Aktion::Fehler: why the call is wrong
    bool ohneZwischenspeicher = false; // every book read at every refresh
    // Arguments the program does not know. Qt's own options (-style, -platform
    // ...) are among them until QApplication has taken them; what is left
    // after that is named in a warning, and the window starts all the same.
    QStringList unbekannt;
};

Startoptionen startoptionenLesen(const QStringList& argumente);

// The arguments after the program's name, before any application object
// exists: on Windows from the wide command line, since argv there is in the
// ANSI code page and loses what it cannot spell (a folder "Zoë" say).
QStringList startargumente(int argc, char* argv[]);

// Why arguments the window does not know are left aside (said as a warning).
QString unbekannteArgumente(const QStringList& unbekannt);

// The help text of korvanta-supervisor --help.
QString startAufrufhilfe();

// The per-user folder: the XDG data location of the program
// (~/.local/share/korvanta-supervisor on Linux), on Windows in the roaming
// application data (%APPDATA%\korvanta-supervisor), which follows the tutor
// to another PC of the same network.
QString benutzerordner();

// Makes the folder the working folder, so the registry file and relative
// book paths are taken from it: the window creates it when missing (anlegen),
// the report tool, which creates nothing, needs it there. False with the
// reason, naming the folder as given, when that fails (missing, a file, not
// readable, cannot be made).
[[nodiscard]] bool inOrdnerWechseln(const QString& ordner, QString& grund, bool anlegen = true);
