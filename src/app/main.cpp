#include "applikation.h"
#include "dialoge.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvanta Supervisor"));
    QApplication::setApplicationVersion(Applikation::version());

    // Qt's own German texts ("Ja", "Nein", "Abbrechen", the file dialog),
    // whatever the system locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtDeutsch;
    if (qtDeutsch.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtDeutsch);

    QMainWindow fenster;
    QtDialoge dialoge(&fenster);
    Applikation::Umgebung umgebung;
    umgebung.dialoge = &dialoge;
    umgebung.ordner = QDir::currentPath();
    Applikation applikation(&fenster, umgebung);
    if (applikation.beendet())
        return 0;
    fenster.show();
    return app.exec();
}
