#include "widgets/applikation.h"
#include "widgets/hauptfenster.h"
#include "start/startoptionen.h"
#include "reading/alle_schueler.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The options are read before the window system is asked for, so
    // --help and --version work without a display.
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    const Startoptionen optionen = startoptionenLesen(argumente);
    switch (optionen.aktion) {
    case Startoptionen::Aktion::Hilfe:
        QTextStream(stdout) << startAufrufhilfe();
        return 0;
    case Startoptionen::Aktion::Version:
        QTextStream(stdout) << KORVANTA_VERSION << "\n";
        return 0;
    case Startoptionen::Aktion::Fehler:
        QTextStream(stderr) << optionen.fehler << "\n" << "Hilfe: korvanta-supervisor --help\n";
        return 2;
    case Startoptionen::Aktion::Starten:
        break;
    }
    QString fehler;
    if (!optionen.ordner.isEmpty() && !inOrdnerWechseln(optionen.ordner, fehler)) {
        QTextStream(stderr) << fehler << "\n";
        return 1;
    }

    // QApplication takes Qt's own options (-style, -platform, ...); what is
    // left that the program does not know is named, and the window starts.
    QApplication app(argc, argv);
    if (const QStringList unbekannt = startoptionenLesen(app.arguments().mid(1)).unbekannt; !unbekannt.isEmpty())
        QTextStream(stderr) << unbekannteArgumenteWarnung(unbekannt) << "\n";
    QApplication::setApplicationName(QStringLiteral("Korvanta Supervisor"));
    QApplication::setApplicationVersion(Applikation::version());
    QApplication::setDesktopFileName(QStringLiteral("de.korvanta.supervisor"));

    deutscheQtTexteLaden();

    Hauptfenster fenster(QDir::currentPath(), Hauptfenster::Start::ZuerstAnzeigen);
    fenster.anzeigenUndLesen();
    return programmEnde(app.exec());
}
