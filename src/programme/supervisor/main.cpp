#include "fenster/applikation.h"
#include "fenster/handbuch/handbuchfenster.h"
#include "fenster/hauptfenster.h"
#include "formate/meldung.h"
#include "start/startoptionen.h"
#include "start/zeitmarken.h"
#include "lesen/alle_schueler.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace {

// On Windows the window program has no console of its own (none opens
// beside the window when it starts from the menu); started in a console,
// --help, --version and its messages go to that one.
void konsoleDesAufrufers()
{
#ifdef Q_OS_WIN
    // A stream that goes somewhere: a file or a pipe it was started with.
    const auto offen = [](FILE* strom) {
        const int nummer = _fileno(strom);
        return nummer >= 0 && _get_osfhandle(nummer) >= 0;
    };
    if (offen(stdout) && offen(stderr))
        return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!offen(stdout))
            std::freopen("CONOUT$", "w", stdout);
        if (!offen(stderr))
            std::freopen("CONOUT$", "w", stderr);
    }
#endif
}

// Writes the text to a standard stream: to a console as characters, whatever
// its code page (the window program shares the console of the command line
// that started it, which goes on meanwhile), elsewhere as UTF-8. On Windows,
// started from the menu, the stream goes nowhere: a message box says it.
void ausgeben(FILE* strom, const QString& text)
{
#ifdef Q_OS_WIN
    const int nummer = _fileno(strom);
    const auto h = nummer >= 0 ? reinterpret_cast<HANDLE>(_get_osfhandle(nummer)) : INVALID_HANDLE_VALUE;
    DWORD modus = 0;
    if (h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &modus)) {
        std::fflush(strom);
        DWORD geschrieben = 0;
        WriteConsoleW(h, text.utf16(), DWORD(text.size()), &geschrieben, nullptr);
        return;
    }
    if (h == INVALID_HANDLE_VALUE) {
        const QString meldung = text.trimmed();
        MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(meldung.utf16()), L"Korvanta Supervisor",
                    MB_OK | (strom == stderr ? MB_ICONERROR : MB_ICONINFORMATION));
        return;
    }
#endif
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), strom);
    std::fflush(strom);
}

} // namespace

int main(int argc, char* argv[])
{
    // The options are read before the window system is asked for, so
    // --help and --version work without a display.
    zeitmarke("main");
    konsoleDesAufrufers();
    const Startoptionen optionen = startoptionenLesen(startargumente(argc, argv));
    switch (optionen.aktion) {
    case Startoptionen::Aktion::Hilfe:
        ausgeben(stdout, startAufrufhilfe());
        return 0;
    case Startoptionen::Aktion::Version:
        ausgeben(stdout, QStringLiteral(KORVANTA_VERSION "\n"));
        return 0;
    case Startoptionen::Aktion::Fehler:
        ausgeben(stderr, alsFehler(optionen.grund) + QStringLiteral("\nHilfe: korvanta-supervisor --help\n"));
        return 2;
    case Startoptionen::Aktion::Starten:
    case Startoptionen::Aktion::Handbuch:
        break;
    }
    QString grund;
    if (!optionen.ordner.isEmpty() && !inOrdnerWechseln(optionen.ordner, grund)) {
        ausgeben(stderr, alsFehler(grund) + u'\n');
        return 1;
    }

    // QApplication takes Qt's own options (-style, -platform, ...); what is
    // left that the program does not know is named, and the window starts.
    QApplication app(argc, argv);
    zeitmarke("QApplication");
    if (const QStringList unbekannt = startoptionenLesen(app.arguments().mid(1)).unbekannt; !unbekannt.isEmpty())
        ausgeben(stderr, alsWarnung(unbekannteArgumente(unbekannt)) + u'\n');
    QApplication::setApplicationName(QStringLiteral("Korvanta Supervisor"));
    QApplication::setApplicationVersion(Applikation::version());
    QApplication::setDesktopFileName(QStringLiteral("de.korvanta.supervisor"));

    deutscheQtTexteLaden();

    // The handbook alone (the Start menu's "Handbuch" on Windows).
    if (optionen.aktion == Startoptionen::Aktion::Handbuch) {
        Handbuchfenster handbuch;
        handbuch.zeigen();
        return app.exec();
    }

    Hauptfenster fenster(QDir::currentPath(), Hauptfenster::Start::ZuerstAnzeigen, !optionen.ohneZwischenspeicher);
    zeitmarke("Fenster gebaut");
    fenster.anzeigenUndLesen();
    return programmEnde(app.exec());
}
