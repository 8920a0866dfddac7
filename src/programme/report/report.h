#pragma once

#include "lesen/uhr.h"
#include "auswertung/klassenbericht.h"
#include "auswertung/schuelerbericht.h"

#include <QString>
#include <QStringList>
#include <QIODevice>
#include <QTextStream>

#include <cstdio>

#include <functional>

// Writes student report pages as one PDF file; false with the reason. The
// drawing needs QtGui, which table runs never load: korvanta-report hands a
// call for pages to korvanta-report-seiten, which passes berichteAlsPdf.
using Seitenschreiber =
    std::function<bool(const QList<Schuelerbericht>& berichte, const QString& datei, QDate erstellt, QString& grund)>;
// The same for the class report (klassenberichtAlsPdf).
using Klassenseitenschreiber =
    std::function<bool(const Klassenbericht& bericht, const QString& datei, QDate erstellt, QString& grund)>;

// korvanta-report: prints the overview tables of the students registered in
// "Korvanta Supervisor.ini" in the folder (with --ordner: that one, which
// becomes the working folder), or writes student reports through seiten.
// Returns the exit status: 0 all read, 1 a book missing, unreadable or read
// in part, 2 usage or registry error.
int reportAusfuehren(const QStringList& argumente, const QString& startordner, QTextStream& aus, QTextStream& fehler,
                      const Uhr& uhr = korvanta::_jetzt, const Seitenschreiber& seiten = {},
                      const Klassenseitenschreiber& klassenseiten = {});

// Whether a call asks for report pages (--bericht, --bericht-alle,
// --klassenbericht).
bool seitenVerlangt(const QStringList& argumente);

// Standard output for the report: every write checked, so a full disk or a
// closed output is noticed with the system's reason.
class Ausgabedatei : public QIODevice
{
public:
    explicit Ausgabedatei(std::FILE* datei);
    // Closes the file. False with the reason when anything written to it or
    // the closing failed.
    bool abschliessen(QString& grund);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* daten, qint64 laenge) override;

private:
    std::FILE* m_datei;
    int m_fehler = 0;
};
