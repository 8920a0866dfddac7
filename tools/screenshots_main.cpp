// korvanta-screenshots FOLDER OUTPUT: opens the window on FOLDER and saves
// pictures of its tabs and of a chart window as PNG files in OUTPUT. Run it
// under an X server (scripts/screenshots.sh does so with Xvfb).

#include "fenster/applikation.h"
#include "fenster/dialoge/dialoge.h"
#include "fenster/hauptfenster.h"
#include "fenster/diagramme/diagrammfenster.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace {

void speichern(QWidget* w, const QString& datei)
{
    QTest::qWait(300);
    w->grab().save(datei, "PNG");
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        qWarning("usage: korvanta-screenshots FOLDER OUTPUT");
        return 2;
    }
    const QString ausgabe = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(ausgabe);
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    deutscheQtTexteLaden();

    Hauptfenster fenster(QDir::currentPath());
    Applikation& a = fenster.applikation();
    QtDialoge& dialoge = fenster.dialoge();
    fenster.resize(1400, 820);
    fenster.show();
    speichern(&fenster, ausgabe + QStringLiteral("/tagebuch.png"));
    a.tabControl()->setCurrentIndex(1);
    speichern(&fenster, ausgabe + QStringLiteral("/kennzahlen.png"));
    a.tabControl()->setCurrentWidget(a.hilfeseite());
    speichern(&fenster, ausgabe + QStringLiteral("/hilfe.png"));

    QStringList namen;
    for (const auto& [name, s] : a.statistiken())
        namen << name;
    auto* diagramm = new Diagrammfenster(a.statistiken(), namen.mid(0, 3), dialoge, &fenster);
    diagramm->setLinien(true);
    diagramm->show();
    speichern(diagramm, ausgabe + QStringLiteral("/diagramm.png"));
    diagramm->reiter()->setCurrentIndex(3);
    speichern(diagramm, ausgabe + QStringLiteral("/kalender.png"));
    return 0;
}
