// korvanta-report: the overview tables on the command line, with QtCore and
// SQLite alone. Student report pages need QtGui's drawing: for them the
// program korvanta-report-seiten takes its place with the same arguments.

#include "report.h"
#include "programmstart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Beside this program (the build), else where the package installs it.
QString seitenprogramm()
{
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("korvanta-report-seiten.exe");
#else
    const QString name = QStringLiteral("korvanta-report-seiten");
#endif
    const QDir hier(QCoreApplication::applicationDirPath());
    if (QFileInfo(hier.filePath(name)).isExecutable())
        return hier.filePath(name);
    return QDir::cleanPath(hier.filePath(QStringLiteral(KORVANTA_SEITEN_ORDNER "/") + name));
}

int seitenprogrammStarten(char* argv[])
{
    const QString programm = seitenprogramm();
    const QByteArray pfad = QFile::encodeName(programm);
#ifdef Q_OS_UNIX
    std::fflush(stdout);
    argv[0] = const_cast<char*>(pfad.constData());
    ::execv(pfad.constData(), argv);
#else
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    QStringList argumente = QCoreApplication::arguments();
    argumente.removeFirst();
    p.start(programm, argumente);
    if (p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit)
        return p.exitCode();
#endif
    std::fprintf(stderr, "FEHLER: Schülerberichte zeichnet %s, das nicht gestartet werden kann.\n",
                 QDir::toNativeSeparators(programm).toUtf8().constData());
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const auto status = programmstartPruefen())
        return *status;
    QCoreApplication app(argc, argv);
    if (seitenVerlangt(QCoreApplication::arguments().mid(1)))
        return seitenprogrammStarten(argv);
    return programmLaufen(app, [](const QStringList& argumente, QTextStream& aus, QTextStream& fehler) {
        return reportAusfuehren(argumente, QDir::currentPath(), aus, fehler);
    });
}
