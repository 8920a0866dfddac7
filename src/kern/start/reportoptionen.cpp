/*
 * Turns the report tool's arguments into a filled Reportoptionen, or into one German sentence
 * saying why the call is refused. optionenLesen() lets Kommandozeile split the arguments, then
 * checks the values that stand alone (thresholds, days, table and format names) and last how the
 * options go together. The first failed check ends the reading, so the order of the checks decides
 * which message the user sees. After false the target may be filled in part and only the reason
 * counts.
 */
#include "start/reportoptionen.h"

#include "start/kommandozeile.h"
#include "formate/sichtbar.h"

#include <QCommandLineOption>

// Printed through QString::fromUtf8(), so this file has to stay in UTF-8. Table names, formats and
// default thresholds are typed out by hand: whoever changes kTabellen, kFormate or the presets of
// Hilfeschwellen has to change this text too.
const char* const kAufrufhilfe =
    "Aufruf: korvanta-report [--table TABELLE] [--format text|csv|csv-de]\n"
    "                        [--von JJJJ-MM-TT] [--bis JJJJ-MM-TT]\n"
    "       korvanta-report (--bericht NAME ... | --bericht-alle)\n"
    "                        (--pdf DATEI | --pdf-ordner ORDNER [--ueberschreiben])\n"
    "                        [--von JJJJ-MM-TT] [--bis JJJJ-MM-TT] [--bemerkung TEXT]\n"
    "       korvanta-report --klassenbericht --pdf DATEI\n"
    "                        [--von JJJJ-MM-TT] [--bis JJJJ-MM-TT]\n"
    "       (jeweils [--ordner ORDNER | --benutzerordner] [--ohne-zwischenspeicher])\n"
    "\n"
    "Gibt die Übersichten der Schüler aus, die in \"Korvanta Supervisor.ini\" im\n"
    "aktuellen Ordner eingetragen sind, mit denselben Zahlen wie das Programmfenster.\n"
    "Die Registrierungsdatei wird nur gelesen, nie angelegt oder geändert.\n"
    "\n"
    "  --table NAME    nur eine Tabelle: kennzahlen, tagebuch, schueler, tage, hilfe,\n"
    "                  kennzahlen-je-schueler oder klasse (tage: eine Zeile je Schüler\n"
    "                  und Übungstag mit Zahlen zum Rechnen; hilfe: wer braucht Hilfe;\n"
    "                  kennzahlen-je-schueler: die Kennzahlen als Zahlen, eine Zeile\n"
    "                  je Schüler; klasse: die Zeilen des Klassenberichts); ohne\n"
    "                  --table: die drei Reiter, jeder unter seinem Titel\n"
    "  --format ART    text (Spalten ausgerichtet, Vorgabe), csv (RFC 4180, Komma,\n"
    "                  UTF-8, mit Kopfzeile) oder csv-de (Semikolon, UTF-8 mit\n"
    "                  Byte-Order-Mark, Dezimalkomma in tage, hilfe, klasse und\n"
    "                  kennzahlen-je-schueler); csv verlangt --table\n"
    "  --von JJJJ-MM-TT, --bis JJJJ-MM-TT\n"
    "                  tagebuch und tage: nur die Tage von ... bis ... (jede Grenze\n"
    "                  darf fehlen); klasse und --klassenbericht: der Zeitraum (ohne\n"
    "                  Angabe die letzten 7 Tage bis heute)\n"
    "  --bericht NAME  ein Übungsbericht (eine A4-Seite) für diesen Schüler, mehrmals\n"
    "                  möglich; --bericht-alle: für jeden; für die letzten 4 Wochen\n"
    "                  oder --von/--bis, die Seiten in der Reihenfolge der Namen\n"
    "  --pdf DATEI     alle Berichte in eine PDF-Datei\n"
    "  --pdf-ordner ORDNER\n"
    "                  eine PDF-Datei je Schüler in ORDNER, \"Übungsbericht NAME\n"
    "                  JJJJ-MM-TT.pdf\" (der letzte Tag des Zeitraums; ein Name, der\n"
    "                  für die Datei geändert oder gekürzt wird, mit einer Marke);\n"
    "                  eine Datei, die es schon gibt, nur mit --ueberschreiben, nie\n"
    "                  den Bericht eines anderen Schülers\n"
    "  --bemerkung TEXT  eine Bemerkung unter den Hinweisen (nur mit einem --bericht)\n"
    "  --klassenbericht  der Klassenbericht (A4 quer) als PDF-Datei --pdf: die Klasse\n"
    "                  in Sätzen gegenüber dem Zeitraum davor, was sich geändert\n"
    "                  hat, eine Zeile je Schüler\n"
    "  --schwelle-tage N    hilfe: Hinweis ab N Tagen ohne Übung (Vorgabe 4)\n"
    "  --schwelle-punkte N  hilfe: Hinweis, wenn der Anteil richtig um N Punkte fällt (10)\n"
    "  --schwelle-zeit N    hilfe: Hinweis, wenn die Übungszeit der Woche höchstens N %\n"
    "                       einer Woche davor ist (50)\n"
    "  --schwelle-abnahme N hilfe: Hinweis, wenn die Aufgaben je Woche der letzten 4 Wochen\n"
    "                       um mindestens N % unter denen der 8 Wochen davor liegen (40)\n"
    "  --ordner ORDNER in ORDNER arbeiten, als wäre das Programm dort gestartet\n"
    "                  (Registrierungsdatei und relative Pfade der Übungsbücher)\n"
    "  --benutzerordner im eigenen Datenordner des Benutzers arbeiten, wie das Menü\n"
    "  --ohne-zwischenspeicher\n"
    "                  jedes Übungsbuch ganz lesen, auch eines, das sich seit dem\n"
    "                  letzten Lesen nicht geändert hat (sonst kommt, was es damals\n"
    "                  enthielt, aus dem Zwischenspeicher im Cache-Ordner)\n"
    "  --help          diese Hilfe\n"
    "  --version       die Versionsnummer\n"
    "\n"
    "Rückgabewert: 0 alles gelesen; 1 ein Übungsbuch fehlt, ist nicht lesbar oder\n"
    "wurde nur zum Teil ausgewertet (WARNUNG);\n"
    "2 falscher Aufruf oder Registrierungsdatei fehlt oder ist fehlerhaft.\n";



namespace {

// Compared exactly, so "Tage" is refused. Each name needs a taker in report.cpp: "klasse" goes to
// klasseSchreiben(), the others match a key in tabellenSchreiben(). A name added here alone would
// pass the check and print nothing.
const QStringList kTabellen{QStringLiteral("kennzahlen"), QStringLiteral("tagebuch"), QStringLiteral("schueler"),
                            QStringLiteral("tage"), QStringLiteral("hilfe"), QStringLiteral("kennzahlen-je-schueler"),
                            QStringLiteral("klasse")};
// tabellenSchreiben() writes whatever is not "text" as CSV and treats only "csv-de" as the German
// variant, so a new name would come out as standard CSV until it is handled there.
const QStringList kFormate{QStringLiteral("text"), QStringLiteral("csv"), QStringLiteral("csv-de")};

} // namespace

// grund has to be empty on entry: the two report modes take a filled grund as the sign of a
// conflict, so an old text in it would refuse a good call. o should be freshly made, since an
// absent threshold, format, day or remark leaves its preset in place.
bool optionenLesen(const QStringList& argumente, Reportoptionen& o, QString& grund)
{
    // The descriptions stay empty because the help is the fixed text above, not one built by Qt.
    // The third argument makes an option take a value; those without it, such as bericht-alle, are
    // plain switches.
    const QCommandLineOption tabelle(QStringLiteral("table"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("ART"));
    const QCommandLineOption tage(QStringLiteral("schwelle-tage"), QString(), QStringLiteral("N"));
    const QCommandLineOption punkte(QStringLiteral("schwelle-punkte"), QString(), QStringLiteral("N"));
    const QCommandLineOption zeit(QStringLiteral("schwelle-zeit"), QString(), QStringLiteral("N"));
    const QCommandLineOption abnahme(QStringLiteral("schwelle-abnahme"), QString(), QStringLiteral("N"));
    const QCommandLineOption von(QStringLiteral("von"), QString(), QStringLiteral("JJJJ-MM-TT"));
    const QCommandLineOption bis(QStringLiteral("bis"), QString(), QStringLiteral("JJJJ-MM-TT"));
    const QCommandLineOption bericht(QStringLiteral("bericht"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption berichtAlle(QStringLiteral("bericht-alle"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("DATEI"));
    const QCommandLineOption pdfOrdner(QStringLiteral("pdf-ordner"), QString(), QStringLiteral("ORDNER"));
    const QCommandLineOption ueberschreiben(QStringLiteral("ueberschreiben"));
    const QCommandLineOption bemerkung(QStringLiteral("bemerkung"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption klassenbericht(QStringLiteral("klassenbericht"));
    Kommandozeile k;
    // Options reach the parser through this list, so one declared above and left out here would
    // not be recognised. The last argument names bericht, which may be given several times and is
    // read with werte().
    if (!k.lesen(argumente,
                 {tabelle, format, tage, punkte, zeit, abnahme, von, bis, bericht, berichtAlle, pdf, pdfOrdner,
                  ueberschreiben, bemerkung, klassenbericht, Kommandozeile::ordner(),
                  Kommandozeile::benutzerordner(), Kommandozeile::ohneZwischenspeicher(), Kommandozeile::aufrufhilfe(),
                  Kommandozeile::version()},
                 grund, {QStringLiteral("bericht")}))
        return false;
    o.berichte = k.werte(bericht);
    o.berichteAlle = k.gesetzt(berichtAlle);
    o.klassenbericht = k.gesetzt(klassenbericht);
    o.pdf = k.wert(pdf);
    o.pdfOrdner = k.wert(pdfOrdner);
    o.ueberschreiben = k.gesetzt(ueberschreiben);
    o.ohneZwischenspeicher = k.gesetzt(Kommandozeile::ohneZwischenspeicher());
    // Left without a value unless given, because a later rule asks whether the optional is set.
    // Assigning it without this test would make calls with two reports or with --bericht-alle
    // fail.
    if (k.gesetzt(bemerkung))
        o.bemerkung = k.wert(bemerkung);
    // The thresholds of "Wer braucht Hilfe?": whole numbers in their range.
    const auto schwelle = [&](const QCommandLineOption& option, Schwellenbereich bereich, int& ablage) {
        if (!k.gesetzt(option))
            return true;
        // toInt() returns 0 for text that is no whole number or does not fit an int, so only the
        // flag tells "x" or "4.5" from a real 0. Both ends of the range are allowed values.
        bool zahl = false;
        const int wert = k.wert(option).toInt(&zahl);
        if (!zahl || wert < bereich.von || wert > bereich.bis) {
            grund = QStringLiteral("--%1 braucht eine ganze Zahl von %2 bis %3.")
                         .arg(option.names().first())
                         .arg(bereich.von)
                         .arg(bereich.bis);
            return false;
        }
        ablage = wert;
        return true;
    };
    // The chain stops at the first bad threshold, so grund names that one; a threshold not given
    // keeps its preset.
    if (!schwelle(tage, kSchwelleTage, o.schwellen.tageOhneUebung)
        || !schwelle(punkte, kSchwelleProzent, o.schwellen.anteilPunkte)
        || !schwelle(zeit, kSchwelleProzent, o.schwellen.zeitProzent)
        || !schwelle(abnahme, kSchwelleProzent, o.schwellen.abnahmeProzent))
        return false;
    // A period of days for the diary and the daily figures.
    for (const auto& [option, ablage] : {std::pair{&von, &o.zeitraum.von}, std::pair{&bis, &o.zeitraum.bis}}) {
        if (!k.gesetzt(*option))
            continue;
        const QString text = k.wert(*option);
        const QDate tag = QDate::fromString(text, Qt::ISODate);
        // Qt's ISO parser accepts a date with more text behind it, which the length rules out:
        // "2024-03-01T08:00" gives a valid day but has 16 characters and is refused. "2024-02-30"
        // has 10 and fails because there is no such day.
        if (!tag.isValid() || text.size() != 10) {
            grund = QStringLiteral("--%1 braucht ein Datum der Form JJJJ-MM-TT, nicht \"%2\".")
                         .arg(option->names().first(), sichtbar(text));
            return false;
        }
        *ablage = tag;
    }
    // Equal days pass as a period of one day. With one bound missing there is nothing to compare
    // yet; for reports and the class table berichtszeitraumPruefen() compares again once the other
    // bound is worked out.
    if (o.zeitraum.von && o.zeitraum.bis && *o.zeitraum.von > *o.zeitraum.bis) {
        grund = QStringLiteral("--von liegt nach --bis.");
        return false;
    }
    // Stricter than the window, which only warns: a mistyped option that was passed over would
    // give output answering another question than the one asked.
    if (!k.unbekannt().isEmpty()) {
        grund = QStringLiteral("Unbekanntes Argument \"%1\".").arg(sichtbar(k.unbekannt().first()));
        return false;
    }
    o.aufrufhilfe = k.gesetzt(Kommandozeile::aufrufhilfe());
    o.version = k.gesetzt(Kommandozeile::version());
    o.tabelle = k.wert(tabelle);
    // Only a given format replaces the preset "text", so the check against kFormate below need not
    // ask whether the option was there.
    if (k.gesetzt(format))
        o.format = k.wert(format);
    o.ordner = k.wert(Kommandozeile::ordner());
    o.benutzerordner = k.gesetzt(Kommandozeile::benutzerordner());
    if (k.gesetzt(Kommandozeile::ordner()) && o.benutzerordner) {
        grund = QStringLiteral("--ordner und --benutzerordner schließen einander aus.");
        return false;
    }
    // Asks gesetzt() and not whether the name is empty, so that an empty name counts as unknown
    // instead of passing for a call without --table.
    if (k.gesetzt(tabelle) && !kTabellen.contains(o.tabelle)) {
        grund = QStringLiteral("Unbekannte Tabelle \"%1\" (kennzahlen, tagebuch, schueler, tage, hilfe, "
                               "kennzahlen-je-schueler oder klasse).")
                     .arg(sichtbar(o.tabelle));
        return false;
    }
    if (!kFormate.contains(o.format)) {
        grund = QStringLiteral("Unbekanntes Format \"%1\" (text, csv oder csv-de).").arg(sichtbar(o.format));
        return false;
    }
    // Picks the mode: class report, student reports or, with neither, tables. Each mode refuses
    // options that do not belong to it instead of ignoring them.
    const bool schuelerberichte = !o.berichte.isEmpty() || o.berichteAlle;
    if (o.klassenbericht) {
        if (schuelerberichte)
            grund = QStringLiteral("--klassenbericht und --bericht schließen einander aus.");
        else if (!k.gesetzt(pdf) || k.gesetzt(pdfOrdner))
            grund = QStringLiteral("Der Klassenbericht braucht --pdf DATEI.");
        else if (k.gesetzt(tabelle) || k.gesetzt(format))
            grund = QStringLiteral("Den Klassenbericht gibt es nur als PDF, ohne --table und --format (die Tabelle: "
                                   "--table klasse).");
        else if (k.gesetzt(bemerkung) || o.ueberschreiben)
            grund = QStringLiteral("--bemerkung und --ueberschreiben gelten für --bericht.");
        if (!grund.isEmpty())
            return false;
    } else if (schuelerberichte) {
        // Comparing the two gesetzt() results refuses both none and both of --pdf and
        // --pdf-ordner. With --bericht-alle the list of names is empty, so its size of 0 refuses a
        // remark just as two names do.
        if (!o.berichte.isEmpty() && o.berichteAlle)
            grund = QStringLiteral("--bericht und --bericht-alle schließen einander aus.");
        else if (k.gesetzt(pdf) == k.gesetzt(pdfOrdner))
            grund = QStringLiteral("Schülerberichte brauchen entweder --pdf DATEI oder --pdf-ordner ORDNER.");
        else if (k.gesetzt(tabelle) || k.gesetzt(format))
            grund = QStringLiteral("Schülerberichte gibt es nur als PDF, ohne --table und --format.");
        else if (o.bemerkung && o.berichte.size() != 1)
            grund = QStringLiteral("--bemerkung gilt nur für einen einzelnen --bericht.");
        else if (o.ueberschreiben && !k.gesetzt(pdfOrdner))
            grund = QStringLiteral("--ueberschreiben gilt für --pdf-ordner.");
        if (!grund.isEmpty())
            return false;
    } else if (k.gesetzt(pdf) || k.gesetzt(pdfOrdner) || k.gesetzt(bemerkung) || o.ueberschreiben) {
        // Tables go to the output stream; dropping --pdf in silence would leave the user without
        // the file asked for.
        grund = QStringLiteral("--pdf, --pdf-ordner, --bemerkung und --ueberschreiben gelten für --bericht "
                                "und --bericht-alle (--pdf auch für --klassenbericht).");
        return false;
    }
    // Without --table the name is empty and a period is refused as well, although the diary is
    // among the three tabs: tabellenSchreiben() applies the days to tagebuch and tage, and the
    // other tabs would still show everything.
    if (!o.zeitraum.alleTage() && o.tabelle != QLatin1String("tagebuch") && o.tabelle != QLatin1String("tage")
        && o.tabelle != QLatin1String("klasse") && !schuelerberichte && !o.klassenbericht) {
        grund = QStringLiteral("--von und --bis gelten für --table tagebuch, tage und klasse, --bericht und "
                               "--klassenbericht.");
        return false;
    }
    // The three tabs together are printed as text only. The format goes into the message without
    // sichtbar(), since here it can only be csv or csv-de.
    if (o.format != QLatin1String("text") && o.tabelle.isEmpty()) {
        grund = QStringLiteral("--format %1 gibt eine Tabelle aus; bitte --table angeben.").arg(o.format);
        return false;
    }
    return true;
}

