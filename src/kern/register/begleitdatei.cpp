/*
 * Loads a companion file into an IniDokument in stages: whether it exists, whether it is a file
 * that may be replaced, whether its content parses. After true the requested section is there, so
 * callers can fetch it without testing for null; after false grund says which stage refused.
 */
#include "register/begleitdatei.h"

#include "dateien/dateiersetzen.h"
#include "dateien/pfadanzeige.h"
#include "dateien/systemgrund.h"
#include "register/eintraege.h"

#include <QFile>
#include <QFileInfo>

bool begleitdateiLesen(const QString& pfad, const QString& was, const QString& abschnitt, IniDokument& dokument,
                       QString& grund, QByteArray* bytes, QDate* geaendert)
{
    dokument = IniDokument{};
    if (bytes)
        bytes->clear();
    const QFileInfo info(pfad);
    // QFileInfo reports a dangling symbolic link as not existing. It is no missing file, so it
    // goes on to the checks below. A missing file returns here and leaves geaendert as the caller
    // set it.
    if (!info.exists() && !info.isSymLink()) {
        dokument.abschnitte.append(IniAbschnitt{abschnitt, {}});
        return true;
    }
    const QString anzeige = pfadFuerAnzeige(pfad);
    QString echt, warum;
    // Never opened: a FIFO would block the read for good.
    if (!ersetzbareDatei(pfad, echt, warum)) {
        grund = QStringLiteral("%1 kann nicht gelesen werden: %2").arg(was, warum);
        return false;
    }
    QByteArray inhalt;
    {
        // Closed again before the file may be replaced: Windows replaces no
        // file that is open.
        QFile datei(echt);
        if (!datei.open(QIODevice::ReadOnly)) {
            grund = QStringLiteral("%1 \"%2\" kann nicht gelesen werden (%3)")
                        .arg(was, anzeige, aufDeutsch(datei.errorString()));
            return false;
        }
        inhalt = datei.readAll();
        if (geaendert)
            *geaendert = datei.fileTime(QFileDevice::FileModificationTime).date();
    }
    int zeile = 0;
    QString fehler;
    if (!iniAusBytes(inhalt, dokument, zeile, fehler)) {
        grund = QStringLiteral("%1 \"%2\" ist fehlerhaft (Zeile %3: %4)").arg(was, anzeige).arg(zeile).arg(fehler);
        return false;
    }
    if (!dokument.abschnitt(abschnitt))
        dokument.abschnitte.append(IniAbschnitt{abschnitt, {}});
    // Filled only once the content has parsed: after a failure bytes stays empty.
    if (bytes)
        *bytes = inhalt;
    return true;
}
