#include "widgets/applikation.h"
#include "widgets/hauptfenster.h"
#include "start/startoptionen.h"
#include "reading/alle_schueler.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// On Windows the window program has no console of its own (none opens
// beside the window when it starts from the menu); started in a console,
// --help, --version and its messages go to that one.
void konsoleDesAufrufers()
{
#ifdef Q_OS_WIN
    const auto umgeleitet = [](DWORD art) {
        const HANDLE h = GetStdHandle(art);
        return h != nullptr && h != INVALID_HANDLE_VALUE;
    };
    if (umgeleitet(STD_OUTPUT_HANDLE) && umgeleitet(STD_ERROR_HANDLE))
        return; // already going to a file or a pipe
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!umgeleitet(STD_OUTPUT_HANDLE))
            std::freopen("CONOUT$", "w", stdout);
        if (!umgeleitet(STD_ERROR_HANDLE))
            std::freopen("CONOUT$", "w", stderr);
        // The text is UTF-8; the console gets its own code page back at the end.
        static UINT bisher = GetConsoleOutputCP();
        if (bisher != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
            std::atexit([] { SetConsoleOutputCP(bisher); });
    }
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    // The options are read before the window system is asked for, so
    // --help and --version work without a display.
    konsoleDesAufrufers();
    const Startoptionen optionen = startoptionenLesen(startargumente(argc, argv));
    switch (optionen.aktion) {
    case Startoptionen::Aktion::Hilfe:
        QTextStream(stdout) << startAufrufhilfe();
        return 0;
    case Startoptionen::Aktion::Version:
        QTextStream(stdout) << KORVANTA_VERSION << "\n";
        return 0;
    case Startoptionen::Aktion::Fehler:
        QTextStream(stderr) << optionen.fehler << "\n" << "Hilfe: korvanta-supervisor --help\n";
        return 2;
    case Startoptionen::Aktion::Starten:
        break;
    }
    QString fehler;
    if (!optionen.ordner.isEmpty() && !inOrdnerWechseln(optionen.ordner, fehler)) {
        QTextStream(stderr) << fehler << "\n";
        return 1;
    }

    // QApplication takes Qt's own options (-style, -platform, ...); what is
    // left that the program does not know is named, and the window starts.
    QApplication app(argc, argv);
    if (const QStringList unbekannt = startoptionenLesen(app.arguments().mid(1)).unbekannt; !unbekannt.isEmpty())
        QTextStream(stderr) << unbekannteArgumenteWarnung(unbekannt) << "\n";
    QApplication::setApplicationName(QStringLiteral("Korvanta Supervisor"));
    QApplication::setApplicationVersion(Applikation::version());
    QApplication::setDesktopFileName(QStringLiteral("de.korvanta.supervisor"));

    deutscheQtTexteLaden();

    Hauptfenster fenster(QDir::currentPath(), Hauptfenster::Start::ZuerstAnzeigen);
    fenster.anzeigenUndLesen();
    return programmEnde(app.exec());
}
