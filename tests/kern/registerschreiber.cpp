// A second program changing the registry: adds the students <prefix>-0 to
// <prefix>-<n-1> one by one and removes every third again, printing "+name"
// or "-name" for each change the registry confirmed and "!reason" for each
// it refused. With "--warten SEKUNDEN" it only waits that long: a process
// that runs, or (0) one that has ended, on every system. "--rechnen
// SEKUNDEN" keeps a core busy and "--sichern DATEI SEKUNDEN" writes and
// syncs a file over and over, as a busy machine does beside the test.
// "--entfernen ORDNER NAME" deletes one student (exit status 0 when done),
// "--umbenennen ORDNER ALT NEU" renames one, "--markieren ORDNER PREFIX N"
// marks <prefix>-0 to <prefix>-<n-1> as talked to one by one, each with its
// number as note, printing "+name" for each mark confirmed.

#include "register/registrierung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY); // lines end in "\n" as elsewhere
#endif
    if (a.size() == 3 && a[1] == QLatin1String("--warten")) {
        QThread::sleep(a[2].toULong());
        return 0;
    }
    if (a.size() == 3 && a[1] == QLatin1String("--rechnen")) {
        QElapsedTimer uhr;
        uhr.start();
        volatile quint64 summe = 0;
        while (uhr.elapsed() < qint64(a[2].toULong()) * 1000) {
            for (int i = 0; i < 100000; ++i)
                summe = summe + quint64(i) * quint64(i);
        }
        return 0;
    }
    if (a.size() == 4 && a[1] == QLatin1String("--sichern")) {
        QElapsedTimer uhr;
        uhr.start();
        QFile datei(a[2]);
        if (!datei.open(QIODevice::WriteOnly))
            return 2;
        const QByteArray block(64 * 1024, 'x');
        while (uhr.elapsed() < qint64(a[3].toULong()) * 1000) {
            datei.write(block);
            datei.flush();
#ifndef Q_OS_WIN
            ::fsync(datei.handle());
#endif
            if (datei.size() > 16 * 1024 * 1024)
                datei.resize(0);
        }
        return 0;
    }
    if (a.size() == 4 && a[1] == QLatin1String("--entfernen")) {
        qsizetype entfernt = 0;
        QString fehler;
        if (!Registrierung(a[2]).entfernen(a[3], entfernt, fehler)) {
            QTextStream(stderr) << fehler << "\n";
            return 1;
        }
        return entfernt == 1 ? 0 : 1;
    }
    if (a.size() == 5 && a[1] == QLatin1String("--umbenennen")) {
        QString fehler;
        if (!Registrierung(a[2]).umbenennen(a[3], a[4], fehler)) {
            QTextStream(stderr) << fehler << "\n";
            return 1;
        }
        return 0;
    }
    if (a.size() == 5 && a[1] == QLatin1String("--markieren")) {
        const Registrierung r(a[2]);
        QTextStream aus(stdout);
        for (int i = 0; i < a[4].toInt(); ++i) {
            const QString name = QStringLiteral("%1-%2").arg(a[3]).arg(i);
            QString fehler;
            const bool ok = r.besprechungenAendern({name}, [i](Besprechung& b) {
                b.am = QDate(2026, 12, 1);
                b.notiz = QString::number(i);
            }, fehler);
            aus << (ok ? QStringLiteral("+") + name : QStringLiteral("!") + fehler) << "\n";
            aus.flush();
        }
        return 0;
    }
    if (a.size() != 4)
        return 2;
    const Registrierung r(a[1]);
    const int runden = a[3].toInt();
    QTextStream aus(stdout);
    for (int i = 0; i < runden; ++i) {
        const QString name = QStringLiteral("%1-%2").arg(a[2]).arg(i);
        QString fehler;
        if (r.hinzufuegen(name, QStringLiteral("/buecher/%1.db").arg(name), fehler))
            aus << "+" << name << "\n";
        else
            aus << "!" << fehler << "\n";
        if (i % 3 != 0)
            continue;
        qsizetype entfernt = 0;
        if (r.entfernen(name, entfernt, fehler) && entfernt == 1)
            aus << "-" << name << "\n";
        else
            aus << "!" << fehler << "\n";
        aus.flush();
    }
    return 0;
}
