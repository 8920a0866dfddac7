#include "bericht.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    QStringList argumente = app.arguments();
    argumente.removeFirst();
    return berichtAusfuehren(argumente, QDir::currentPath(), aus, fehler);
}
