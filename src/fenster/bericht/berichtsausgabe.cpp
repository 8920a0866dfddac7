/*
 * Takes the tutor's choice from a report dialog and turns it into PDF bytes on disk, printed pages
 * or a preview. Both entry points follow one path: ask the dialog, stop unless it was accepted
 * with both dates, build the report data from the statistics, then switch on the chosen output.
 * One PDF per student takes a longer way, split in two steps: the folder is examined beside the
 * window's thread, then the tutor is asked and the files are rendered and saved. The steps share
 * their findings through a shared pointer, and dialoge, held by reference in the callbacks, has to
 * outlive them.
 */
#include "fenster/bericht/berichtsausgabe.h"
#include "fenster/bericht/berichtswahl.h"
#include "auswertung/schuelerbericht.h"
#include "auswertung/klassenbericht.h"
#include "zeichnen/berichtsseite.h"
#include "zeichnen/klassenberichtsseite.h"
#include "fenster/dialoge/dialoge.h"
#include "fenster/dialoge/ohnezuwarten.h"
#include "fenster/dialoge/speichern.h"
#include "formate/meldung.h"
#include "register/namensregeln.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <memory>

namespace {

const QString kSpeichertitel = QStringLiteral("Schülerbericht als PDF speichern");

// What the look into the folder found: filled by the work step of jeSchuelerSpeichern and read
// afterwards by vorhandeneGeprueft, so the two never touch it at the same time.
struct Vorhanden
{
    // Bare file names for the question; a file listed in fremde is listed here too.
    QStringList dateien;
    QStringList fremde; // "file (Bericht von …)"
};

// Declared ahead because the callback in jeSchuelerSpeichern, which is defined first, calls it.
void vorhandeneGeprueft(QWidget* fenster, Dialoge& dialoge, const QList<Schuelerbericht>& berichte, QDate heute,
                        const QStringList& dateien, const QString& ordner, const Vorhanden& vorhanden);

// One file per student into a folder the tutor chooses; files that are
// there already are replaced only after asking.
void jeSchuelerSpeichern(QWidget* fenster, Dialoge& dialoge, const QList<Schuelerbericht>& berichte,
                         const QStringList& eingetragen, QDate heute)
{
    const QString ordner = dialoge.ordnerWaehlen(QStringLiteral("Ordner für die Schülerberichte"));
    if (ordner.isEmpty())
        return;
    QStringList namen;
    for (const Schuelerbericht& b : berichte)
        namen << b.name;
    QStringList dateien;
    // From here on berichte, namen, namenDerDateien and dateien share one index, and the steps
    // below rely on it. One end date serves for the whole run because the reports were built for
    // the same period; first() needs a list that is not empty, which schuelerberichtAnbieten
    // ensures.
    const QStringList namenDerDateien = berichtsdateinamen(namen, eingetragen, berichte.first().bis);
    for (const QString& datei : namenDerDateien)
        dateien << QDir(ordner).filePath(datei);
    // Looked at beside the window's thread: the folder may be on a share. A
    // file there that is another student's report (the PDF's title says
    // whose) is never replaced.
    auto vorhanden = std::make_shared<Vorhanden>();
    const QString anzeige = QDir::toNativeSeparators(ordner);
    // Both lambdas hold copies of the lists, since they may run after this function has returned.
    // The work lambda uses no widget and no dialog, because it runs outside the window's thread;
    // messages wait for the second lambda.
    abwarten(fenster, fenster, dialoge, kSpeichertitel,
                  QStringLiteral("Prüfe den Ordner \"%1\" …").arg(anzeige), QStringLiteral("\"%1\"").arg(anzeige),
                  false,
                  [dateien, namenDerDateien, namen, vorhanden] {
                      for (qsizetype i = 0; i < dateien.size(); ++i) {
                          QFile datei(dateien[i]);
                          if (!datei.exists())
                              continue;
                          vorhanden->dateien << namenDerDateien[i];
                          // The start of the file is enough to find the title. A file that cannot
                          // be opened gives nullopt: it counts as present, so the tutor is asked
                          // about it, but not as another student's report.
                          const auto anderer = datei.open(QIODevice::ReadOnly)
                                                   ? berichtEinesAnderen(datei.read(kBerichtstitelBytes), namen[i])
                                                   : std::nullopt;
                          if (anderer)
                              vorhanden->fremde << QStringLiteral("%1 (Bericht von %2)").arg(namenDerDateien[i], namensanzeige(*anderer));
                      }
                  },
                  [fenster = QPointer<QWidget>(fenster), &dialoge, berichte, heute, dateien, ordner, vorhanden] {
                      // The QPointer turns null if the window is destroyed during the wait, where
                      // a plain pointer would dangle.
                      vorhandeneGeprueft(fenster, dialoge, berichte, heute, dateien, ordner, *vorhanden);
                  });
}

// The files are written once those there already may be replaced.
void vorhandeneGeprueft(QWidget* fenster, Dialoge& dialoge, const QList<Schuelerbericht>& berichte, QDate heute,
                        const QStringList& dateien, const QString& ordner, const Vorhanden& vorhanden)
{
    const QString anzeige = QDir::toNativeSeparators(ordner);
    // Checked before the question, since consent could not lift this refusal. One foreign report
    // stops the whole run: with three reports and one such file, the other two are not written
    // either.
    if (!vorhanden.fremde.isEmpty()) {
        dialoge.fehler(kSpeichertitel,
                       alsFehler(QStringLiteral("In \"%1\" gibt es schon Berichte anderer Schüler unter den Namen dieser "
                                                "Berichte; sie werden nicht ersetzt:\n%2\n\nEs wurde nichts gespeichert.")
                                     .arg(anzeige, vorhanden.fremde.join(u'\n'))));
        return;
    }
    // The question comes up only if there is something to replace; a "no" leaves the folder as it
    // is.
    if (!vorhanden.dateien.isEmpty()
        && !dialoge.frage(kSpeichertitel, QStringLiteral("In \"%1\" gibt es schon:\n%2\n\nErsetzen?")
                                              .arg(anzeige, vorhanden.dateien.join(u'\n'))))
        return;
    Ausgaben ausgaben;
    // Each report is rendered by itself, as a list of one. A failure is reported and the loop goes
    // on: if the second of three fails, ausgaben holds the first and the third, each still paired
    // with its own path through i.
    for (qsizetype i = 0; i < berichte.size(); ++i) {
        QString grund;
        if (const auto bytes = berichteAlsPdfBytes({berichte[i]}, heute, grund))
            ausgaben.append({dateien[i], *bytes});
        else
            schreibfehlerMelden(dialoge, kSpeichertitel, dateien[i], grund);
    }
    // Each failure has been reported by now, so there is nothing left to say.
    if (ausgaben.isEmpty())
        return;
    // The closing message counts the files really written, not those planned; with none written it
    // stays away. ordner is captured by value because the callback may outlive this call.
    ausgabenSpeichern(fenster, fenster, dialoge, kSpeichertitel, ausgaben, [&dialoge, ordner](qsizetype geschrieben) {
        if (geschrieben > 0)
            dialoge.information(kSpeichertitel, geschrieben == 1
                                                    ? QStringLiteral("1 Bericht gespeichert in \"%1\".")
                                                          .arg(QDir::toNativeSeparators(ordner))
                                                    : QStringLiteral("%1 Berichte gespeichert in \"%2\".")
                                                          .arg(geschrieben)
                                                          .arg(QDir::toNativeSeparators(ordner)));
    });
}

} // namespace

void schuelerberichtAnbieten(QWidget* fenster, Dialoge& dialoge, const Statistiken& statistiken,
                             const QStringList& namen, QDate heute, const Hilfeschwellen& schwellen,
                             const Wochenziele& ziele)
{
    if (namen.isEmpty())
        return;
    const auto wahl = dialoge.berichtWaehlen(namen, heute);
    // Cancelling gives no choice at all. Both ends of the period are optional values and are
    // dereferenced below, so a period with an open end stops here.
    if (!wahl || !wahl->zeitraum.von || !wahl->zeitraum.bis)
        return;
    // The pages in the order the students were chosen, each with its remark.
    const QList<Schuelerbericht> berichte = schuelerberichteErstellen(
        statistiken, namen, *wahl->zeitraum.von, *wahl->zeitraum.bis, heute, schwellen, ziele, wahl->bemerkungen);
    // The title below and jeSchuelerSpeichern both take berichte.first(), which needs at least one
    // report.
    if (berichte.isEmpty())
        return;
    // Serves as the suggested file name, the name of the print job and the title of the preview.
    const QString titel =
        berichte.size() == 1 ? berichtstitel(namensanzeige(berichte.first().name)) : QStringLiteral("Übungsberichte");
    // Captures berichte and heute by reference, so it must not be called after this function has
    // returned; the preview has to be done painting by then.
    const auto malen = [&](QPrinter* drucker) { berichteAusgeben(berichte, *drucker, heute); };
    switch (wahl->ausgabe) {
    case Berichtswahl::Ausgabe::Pdf: {
        const QString pfad = speicherzielWaehlen(dialoge, kSpeichertitel, titel + QStringLiteral(".pdf"),
                                                 QStringLiteral("PDF (*.pdf)"), QStringLiteral(".pdf"));
        if (pfad.isEmpty())
            break;
        QString grund;
        // The pages are rendered in full before saving begins, so a rendering failure hands
        // nothing on to be written; grund then carries the reason into the message.
        if (const auto bytes = berichteAlsPdfBytes(berichte, heute, grund))
            ausgabeSpeichern(fenster, fenster, dialoge, kSpeichertitel, pfad, *bytes);
        else
            schreibfehlerMelden(dialoge, kSpeichertitel, pfad, grund);
        break;
    }
    case Berichtswahl::Ausgabe::PdfJeSchueler: {
        // Every student read, not only those chosen: a file's name depends
        // on the class, never on who else is in this run.
        QStringList eingetragen;
        for (const auto& eintrag : statistiken)
            eingetragen << eintrag.first;
        jeSchuelerSpeichern(fenster, dialoge, berichte, eingetragen, heute);
        break;
    }
    case Berichtswahl::Ausgabe::Drucker: {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setDocName(titel);
        // Declining the printer dialog leaves the printer untouched: no page is painted.
        if (dialoge.druckerWaehlen(&drucker))
            malen(&drucker);
        break;
    }
    case Berichtswahl::Ausgabe::Vorschau:
        dialoge.druckvorschau(titel, malen);
        break;
    }
}

void klassenberichtAnbieten(QWidget* fenster, Dialoge& dialoge, const Statistiken& statistiken, QDate heute,
                            const Hilfeschwellen& schwellen, const Wochenziele& ziele,
                            const Besprechungen& besprechungen, const QString& stand)
{
    const QString titel = klassenberichtTitel();
    // The names are for the dialog alone, which shows their number; the report takes its students
    // from the statistics themselves.
    QStringList namen;
    for (const auto& eintrag : statistiken)
        namen << eintrag.first;
    const auto wahl = dialoge.klassenberichtWaehlen(namen, heute);
    if (!wahl || !wahl->zeitraum.von || !wahl->zeitraum.bis)
        return;
    const Klassenbericht bericht = klassenberichtErstellen(statistiken, *wahl->zeitraum.von, *wahl->zeitraum.bis, heute,
                                                           schwellen, ziele, besprechungen, stand);
    const QString speichertitel = QStringLiteral("Klassenbericht als PDF speichern");
    switch (wahl->ausgabe) {
    // The class report is a single document, so both PDF choices mean the same here. The class
    // dialog has no box for one file per student and answers with Pdf; the second label covers the
    // rest of the shared enum.
    case Berichtswahl::Ausgabe::Pdf:
    case Berichtswahl::Ausgabe::PdfJeSchueler: {
        // The suggested name ends in the last day of the period, not in today's date: a period up
        // to 30 November 2026 gives "2026-11-30.pdf" after the title, so reports of successive
        // periods get different names and sort by date.
        const QString pfad = speicherzielWaehlen(
            dialoge, speichertitel,
            QStringLiteral("%1 %2.pdf").arg(titel, wahl->zeitraum.bis->toString(Qt::ISODate)),
            QStringLiteral("PDF (*.pdf)"), QStringLiteral(".pdf"));
        if (pfad.isEmpty())
            break;
        QString grund;
        if (const auto bytes = klassenberichtAlsPdfBytes(bericht, heute, grund))
            ausgabeSpeichern(fenster, fenster, dialoge, speichertitel, pfad, *bytes);
        else
            schreibfehlerMelden(dialoge, speichertitel, pfad, grund);
        break;
    }
    case Berichtswahl::Ausgabe::Drucker: {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setDocName(titel);
        if (dialoge.druckerWaehlen(&drucker))
            klassenberichtAusgeben(bericht, drucker, heute);
        break;
    }
    case Berichtswahl::Ausgabe::Vorschau:
        // The report is captured by reference, so the preview must finish with it before this
        // function returns.
        dialoge.druckvorschau(titel, [&](QPrinter* drucker) { klassenberichtAusgeben(bericht, *drucker, heute); });
        break;
    }
}
