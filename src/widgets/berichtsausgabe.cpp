/*
 * Takes the user from a list of names to a finished report: asks for period and output, builds the
 * reports from the statistics and sends them to a PDF file, a printer or a preview. It stops
 * silently when there are no names, no complete choice or no matching statistics. Printer and
 * preview share one drawing function, so both show the same pages.
 */
#include "widgets/berichtsausgabe.h"

#include "widgets/berichtsseite.h"
#include "widgets/dialoge.h"
#include "widgets/speichern.h"

#include <QPrinter>

void schuelerberichtAnbieten(Dialoge& dialoge, const Statistiken& statistiken, const QStringList& namen, QDate heute,
                             const Hilfeschwellen& schwellen)
{
    if (namen.isEmpty())
        return;
    const auto wahl = dialoge.berichtWaehlen(namen, heute);
    if (!wahl || !wahl->zeitraum.von || !wahl->zeitraum.bis)
        return;
    QList<Schuelerbericht> berichte;
    // The reports follow the order of the names, not of the statistics; a name without statistics
    // is left out.
    for (const QString& name : namen) {
        for (const auto& [n, s] : statistiken) {
            if (n == name)
                berichte << schuelerberichtErstellen(name, s, *wahl->zeitraum.von, *wahl->zeitraum.bis, heute, schwellen);
        }
    }
    if (berichte.isEmpty())
        return;
    const QString titel = berichte.size() == 1 ? berichtstitel(berichte.first().name) : QStringLiteral("Übungsberichte");
    const auto malen = [&](QPrinter* drucker) { berichteAusgeben(berichte, *drucker, heute); };
    switch (wahl->ausgabe) {
    case Berichtswahl::Ausgabe::Pdf: {
        const QString speichertitel = QStringLiteral("Schülerbericht als PDF speichern");
        const QString pfad = speicherzielWaehlen(dialoge, speichertitel, titel + QStringLiteral(".pdf"),
                                                 QStringLiteral("PDF (*.pdf)"), QStringLiteral(".pdf"));
        QString grund;
        // An empty path ends the case without a message; only a failed write is reported, with its
        // reason.
        if (!pfad.isEmpty() && !berichteAlsPdf(berichte, pfad, heute, grund))
            schreibfehlerMelden(dialoge, speichertitel, pfad, grund);
        break;
    }
    case Berichtswahl::Ausgabe::Drucker: {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setDocName(titel);
        if (dialoge.druckerWaehlen(&drucker))
            malen(&drucker);
        break;
    }
    case Berichtswahl::Ausgabe::Vorschau:
        dialoge.druckvorschau(titel, malen);
        break;
    }
}
