#include "bericht.h"
#include "statistics/alle_schueler.h"

#include <QGuiApplication>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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

int main(int argc, char* argv[])
{
    qInstallMessageHandler(qtMeldungenVerwerfen);
#ifdef Q_OS_UNIX
    // A closed standard output is refused before any file is opened: the
    // next file opened would take its place, and writes meant for the
    // output would go there.
    if (::fcntl(STDOUT_FILENO, F_GETFD) == -1) {
        std::fprintf(stderr, "FEHLER: Ausgabe konnte nicht geschrieben werden: %s\n",
                     QString::fromUtf8("Standardausgabe ist geschlossen").toLocal8Bit().constData());
        return 2;
    }
#endif
    // Student reports are drawn with Qt's painting: a GUI application with a
    // (screenless) display for their fonts, a plain one otherwise.
    bool zeichnen = false;
    for (int i = 1; i < argc; ++i)
        zeichnen = zeichnen || std::strncmp(argv[i], "--bericht", 9) == 0;
    if (zeichnen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        zeichnen ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    Ausgabedatei standardausgabe(stdout);
    QTextStream aus(&standardausgabe);
    QTextStream fehler(stderr);
    QStringList argumente = app->arguments();
    argumente.removeFirst();
    const int status = berichtAusfuehren(argumente, QDir::currentPath(), aus, fehler);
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
