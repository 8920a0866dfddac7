// korvanta-report-seiten: korvanta-report for report pages (students' and the class's). It is
// korvanta-report with QtGui's drawing, started by korvanta-report in its
// place when pages are asked for, so that table runs load QtCore and SQLite
// only.

#include "report.h"
#include "programmstart.h"
#include "lesen/alle_schueler.h"
#include "start/startoptionen.h"
#include "zeichnen/berichtsseite.h"
#include "zeichnen/klassenberichtsseite.h"

#include <QDir>
#include <QGuiApplication>

int main(int argc, char* argv[])
{
    if (!programmstartPruefen())
        return kStatusAufruf;
    // A (screenless) display for the pages' fonts. On Windows the system's
    // own plugin opens no window either and knows the system's fonts.
#ifndef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    const QStringList argumente = startargumente(argc, argv);
    // Qt sees no argument of the user's: "--bemerkung -platform" is a remark.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    return programmLaufen(argumente, [](const QStringList& argumente, QTextStream& aus, QTextStream& fehler) {
        return reportAusfuehren(argumente, QDir::currentPath(), aus, fehler, korvanta::_jetzt, berichteAlsPdf,
                                klassenberichtAlsPdf);
    });
}
