// A second program changing the registry: adds the students <prefix>-0 to
// <prefix>-<n-1> one by one and removes every third again, printing "+name"
// or "-name" for each change the registry confirmed and "!reason" for each
// it refused.

#include "registry/registrierung.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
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
