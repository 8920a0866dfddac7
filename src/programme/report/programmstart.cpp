#include "programmstart.h"

#include "formate/meldung.h"
#include "report.h"
#include "lesen/alle_schueler.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Qt's own messages ("QStandardPaths: XDG_RUNTIME_DIR not set …", font
// notes) are no business of the tool's user: standard error carries only
// its own warnings and errors. A fatal message still ends the program.
void qtMeldungenVerwerfen(QtMsgType art, const QMessageLogContext&, const QString& text)
{
    if (art == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        std::abort();
    }
}

#ifdef Q_OS_WIN
// The console's code page before the program set it to UTF-8; the console
// outlives the program, and the commands after it expect their own.
UINT g_konsolenCodepage = 0;

void konsoleZuruecksetzen()
{
    if (g_konsolenCodepage != 0)
        SetConsoleOutputCP(g_konsolenCodepage);
    g_konsolenCodepage = 0;
}

bool standardausgabeOffen()
{
    const intptr_t h = _get_osfhandle(_fileno(stdout));
    return h != -1 && h != -2;
}
#else
void konsoleZuruecksetzen() {}

bool standardausgabeOffen()
{
    return ::fcntl(STDOUT_FILENO, F_GETFD) != -1;
}
#endif


} // namespace

bool programmstartPruefen()
{
    qInstallMessageHandler(qtMeldungenVerwerfen);
#ifdef Q_OS_WIN
    // The same bytes as on other systems: no "\r" before each "\n" (CSV
    // files, pipes). The text is UTF-8, which a console shows as such only
    // when told.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (const UINT bisher = GetConsoleOutputCP(); bisher != 0 && bisher != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        g_konsolenCodepage = bisher;
        std::atexit(konsoleZuruecksetzen);
    }
#endif
    if (!standardausgabeOffen()) {
        std::fprintf(stderr, "%s\n",
                     alsFehler(QStringLiteral("Ausgabe konnte nicht geschrieben werden: Standardausgabe ist geschlossen"))
                         .toUtf8()
                         .constData());
        return false;
    }
    return true;
}

int programmLaufen(const QStringList& argumente, const Lauf& lauf)
{
    Ausgabedatei standardausgabe(stdout);
    QTextStream aus(&standardausgabe);
    QTextStream fehler(stderr);
    const int status = lauf(argumente, aus, fehler);
    aus.flush();
    QString grund;
    if (!standardausgabe.abschliessen(grund)) {
        fehler << alsFehler(QStringLiteral("Ausgabe konnte nicht geschrieben werden: %1").arg(grund)) + u'\n';
        fehler.flush();
        konsoleZuruecksetzen();
        return programmEnde(2);
    }
    fehler.flush();
    konsoleZuruecksetzen();
    return programmEnde(status);
}
