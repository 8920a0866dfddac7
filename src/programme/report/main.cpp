// korvanta-report: the overview tables on the command line, with QtCore and
// SQLite alone. Student report pages need QtGui's drawing: for them the
// program korvanta-report-seiten takes its place with the same arguments.

#include "report.h"
#include "formate/meldung.h"
#include "programmstart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "start/startoptionen.h"

#include <algorithm>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Beside this program (the build), else where the package installs it.
QStringList seitenprogrammOrte()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("korvanta-report-seiten.exe");
#else
    const QString name = QStringLiteral("korvanta-report-seiten");
#endif
    const QDir hier(QCoreApplication::applicationDirPath());
    // The order matters: the first executable one is started, and the message in
    // seitenprogrammStarten() names the two places by index.
    return {hier.filePath(name), QDir::cleanPath(hier.filePath(QStringLiteral(KORVANTA_SEITEN_ORDNER "/") + name))};
}

int seitenprogrammStarten(char* argv[])
{
    const QStringList orte = seitenprogrammOrte();
    const auto gefunden = std::find_if(orte.begin(), orte.end(), [](const QString& o) {
        return QFileInfo(o).isExecutable();
    });
    if (gefunden == orte.end()) {
        std::fprintf(stderr, "%s\n",
                     alsFehler(QStringLiteral("Berichte zeichnet korvanta-report-seiten; es fehlt neben diesem "
                                              "Programm (%1) und in %2.")
                                   .arg(QDir::toNativeSeparators(orte[0]),
                                        QDir::toNativeSeparators(QFileInfo(orte[1]).absolutePath())))
                         .toUtf8()
                         .constData());
        return 2;
    }
    const QString programm = *gefunden;
    const QByteArray pfad = QFile::encodeName(programm);
#ifdef Q_OS_UNIX
    // execv() replaces the process without flushing stdio, so buffered output would be lost. The
    // arguments pass on unchanged except argv[0], which becomes the new program's path; pfad has
    // to live until the call. execv() returns only on failure, and control then reaches the
    // message at the end.
    std::fflush(stdout);
    argv[0] = const_cast<char*>(pfad.constData());
    ::execv(pfad.constData(), argv);
#else
    // Without execv() this process stays as a go-between: the child uses its standard streams, the
    // wait has no time limit, and the child's exit code is handed on as its own.
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    p.start(programm, startargumente(0, argv));
    if (p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit)
        return p.exitCode();
#endif
    std::fprintf(stderr, "%s\n",
                 alsFehler(QStringLiteral("Berichte zeichnet %1, das nicht gestartet werden kann.")
                               .arg(QDir::toNativeSeparators(programm)))
                     .toUtf8()
                     .constData());
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!programmstartPruefen())
        return kStatusAufruf;
    const QStringList argumente = startargumente(argc, argv);
    // Qt sees no argument of the user's (see programmLaufen()).
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    // Comes after app, because applicationDirPath() needs the application object, and before
    // programmLaufen(), so no book has been read when the other program takes over.
    if (seitenVerlangt(argumente))
        return seitenprogrammStarten(argv);
    // No page writer is passed on, so this program draws no pages itself. The current folder is
    // looked up when the run starts and serves as the start folder unless a folder option changes
    // it.
    return programmLaufen(argumente, [](const QStringList& argumente, QTextStream& aus, QTextStream& fehler) {
        return reportAusfuehren(argumente, QDir::currentPath(), aus, fehler);
    });
}
