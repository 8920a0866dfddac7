/*
 * Sets up the window, its dialogs and Applikation on the current folder; if Applikation reports
 * that it has ended after construction, the program returns 0 without showing the window.
 */
#include "applikation.h"
#include "dialoge.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvanta Supervisor"));
    QApplication::setApplicationVersion(Applikation::version());

    deutscheQtTexteLaden();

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
