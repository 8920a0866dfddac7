#include "bericht.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

int main(int argc, char* argv[])
{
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
    QCoreApplication app(argc, argv);
    Ausgabedatei standardausgabe(stdout);
    QTextStream aus(&standardausgabe);
    QTextStream fehler(stderr);
    QStringList argumente = app.arguments();
    argumente.removeFirst();
    const int status = berichtAusfuehren(argumente, QDir::currentPath(), aus, fehler);
    aus.flush();
    QString grund;
    if (!standardausgabe.abschliessen(grund)) {
        fehler << QStringLiteral("FEHLER: Ausgabe konnte nicht geschrieben werden: %1\n").arg(grund);
        return 2;
    }
    return status;
}
