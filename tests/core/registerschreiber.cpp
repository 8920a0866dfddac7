// A second program changing the registry: adds the students <prefix>-0 to
// <prefix>-<n-1> one by one and removes every third again, printing "+name"
// or "-name" for each change the registry confirmed and "!reason" for each
// it refused. With "--warten SEKUNDEN" it only waits that long: a process
// that runs, or (0) one that has ended, on every system.

#include "registry/registrierung.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 3 && a[1] == QLatin1String("--warten")) {
        QThread::sleep(a[2].toULong());
        return 0;
    }
    if (a.size() != 4)
        return 2;
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY); // lines end in "\n" as elsewhere
#endif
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
