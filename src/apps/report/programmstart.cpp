#include "programmstart.h"

#include "report.h"
#include "reading/alle_schueler.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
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
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::abort();
    }
}

} // namespace

std::optional<int> programmstartPruefen()
{
    qInstallMessageHandler(qtMeldungenVerwerfen);
#ifdef Q_OS_UNIX
    if (::fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        std::fprintf(stderr, "FEHLER: Ausgabe konnte nicht geschrieben werden: %s\n",
                     QString::fromUtf8("Standardausgabe ist geschlossen").toLocal8Bit().constData());
        return 2;
    }
#endif
    return std::nullopt;
}

int programmLaufen(const QCoreApplication& app, const Lauf& lauf)
{
    Ausgabedatei standardausgabe(stdout);
    QTextStream aus(&standardausgabe);
    QTextStream fehler(stderr);
    QStringList argumente = app.arguments();
    argumente.removeFirst();
    const int status = lauf(argumente, aus, fehler);
    aus.flush();
    QString grund;
    if (!standardausgabe.abschliessen(grund)) {
        fehler << QStringLiteral("FEHLER: Ausgabe konnte nicht geschrieben werden: %1\n").arg(grund);
        fehler.flush();
        return programmEnde(2);
    }
    fehler.flush();
    return programmEnde(status);
}
