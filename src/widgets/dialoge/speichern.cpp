/*
 * Asks for a path to save to, and reports a file that could not be written, both through the
 * dialogs passed in.
 */
#include "widgets/dialoge/speichern.h"

#include "widgets/dialoge/dialoge.h"

QString speicherzielWaehlen(Dialoge& dialoge, const QString& titel, const QString& vorschlag, const QString& filter,
                            const QString& endung, QString* gewaehlterFilter)
{
    QString pfad = dialoge.dateiSpeichern(titel, vorschlag, filter, gewaehlterFilter);
    // "Liste" with ".pdf" becomes "Liste.pdf", while "Liste.PDF" stays as it is. A cancelled
    // dialog must stay empty, not turn into a bare extension.
    if (!pfad.isEmpty() && !pfad.endsWith(endung, Qt::CaseInsensitive))
        pfad += endung;
    return pfad;
}

void schreibfehlerMelden(Dialoge& dialoge, const QString& titel, const QString& pfad, const QString& grund)
{
    dialoge.information(titel, grund.isEmpty()
                                   ? QStringLiteral("FEHLER: Die Datei \"%1\" kann nicht geschrieben werden.").arg(pfad)
                                   : QStringLiteral("FEHLER: Die Datei \"%1\" kann nicht geschrieben werden (%2).")
                                         .arg(pfad, grund));
}
