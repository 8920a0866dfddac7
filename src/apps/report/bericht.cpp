/*
 * Turns command line arguments into printed overview tables and an exit status. berichtAusfuehren
 * checks the arguments, answers help and version before touching a folder, then settles the
 * folder, loads the registry, reads the books and prints the chosen tables. Tables go to aus and
 * messages to fehler, so redirected output holds data alone. A usage or registry error returns 2
 * before any table is printed, while a missing or partly read book sets the status to 1 and the
 * tables still follow.
 */
#include "bericht.h"

#include "tables/tabellenexport.h"
#include "tables/uebersichten.h"
#include "registry/registrierung.h"
#include "statistics/alle_schueler.h"
#include "text/sichtbar.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

// The names and defaults listed here are repeated in Optionen and optionenLesen; a new table or
// format has to be added in each place.
const char* const kHilfe =
    "Aufruf: korvanta-report [--table kennzahlen|tagebuch|schueler|tage] [--format text|csv|csv-de]\n"
    "                        [--ordner ORDNER]\n"
    "\n"
    "Gibt die Übersichten der Schüler aus, die in \"Korvanta Supervisor.ini\" im\n"
    "aktuellen Ordner eingetragen sind, mit denselben Zahlen wie das Programmfenster.\n"
    "Die Registrierungsdatei wird nur gelesen, nie angelegt oder geändert.\n"
    "\n"
    "  --table NAME    nur eine Tabelle: kennzahlen, tagebuch, schueler oder tage\n"
    "                  (tage: eine Zeile je Schüler und Übungstag mit Zahlen zum\n"
    "                  Rechnen; ohne --table: die drei Reiter, jeder unter seinem Titel)\n"
    "  --format ART    text (Spalten ausgerichtet, Vorgabe), csv (RFC 4180, Komma,\n"
    "                  UTF-8, mit Kopfzeile) oder csv-de (Semikolon, UTF-8 mit\n"
    "                  Byte-Order-Mark, Dezimalkomma in tage); csv verlangt --table\n"
    "  --ordner ORDNER in ORDNER arbeiten, als wäre das Programm dort gestartet\n"
    "                  (Registrierungsdatei und relative Pfade der Übungsbücher)\n"
    "  --help          diese Hilfe\n"
    "  --version       die Versionsnummer\n"
    "\n"
    "Rückgabewert: 0 alles gelesen; 1 ein Übungsbuch fehlt, ist nicht lesbar oder\n"
    "wurde nur zum Teil ausgewertet (WARNUNG);\n"
    "2 falscher Aufruf oder Registrierungsdatei fehlt oder ist fehlerhaft.\n";

struct Optionen
{
    // Empty means that --table was not given and the three tabs are printed.
    QString tabelle;
    QString format = QStringLiteral("text");
    // Empty means the start folder.
    QString ordner;
    bool hilfe = false;
    bool version = false;
};

// Collects the arguments first and checks the values after the loop, so a repeated option takes
// its last value and the order of options does not matter. On false, fehler holds the message; o
// may be partly filled.
bool optionenLesen(const QStringList& argumente, Optionen& o, QString& fehler)
{
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        QString arg = argumente[i];
        QString wert;
        const qsizetype gleich = arg.indexOf(u'=');
        // Splits at the first equals sign: "--format=csv" becomes "--format" and "csv", and later
        // equals signs stay in the value.
        const bool mitWert = arg.startsWith(QLatin1String("--")) && gleich > 0;
        if (mitWert) {
            wert = arg.mid(gleich + 1);
            arg = arg.left(gleich);
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.hilfe = true;
        } else if (arg == QLatin1String("--version")) {
            o.version = true;
        } else if (arg == QLatin1String("--table") || arg == QLatin1String("--format")
                   || arg == QLatin1String("--ordner")) {
            if (!mitWert) {
                if (i + 1 >= argumente.size()) {
                    fehler = QStringLiteral("FEHLER: %1 braucht einen Wert.").arg(arg);
                    return false;
                }
                // The next argument is taken as the value whatever it looks like, and the
                // increment keeps the loop from reading it again. "--table --help" therefore fails
                // as an unknown table.
                wert = argumente[++i];
            }
            (arg == QLatin1String("--table") ? o.tabelle : arg == QLatin1String("--format") ? o.format : o.ordner) = wert;
        } else {
            fehler = QStringLiteral("FEHLER: Unbekanntes Argument \"%1\".").arg(argumente[i]);
            return false;
        }
    }
    static const QStringList tabellen{QStringLiteral("kennzahlen"), QStringLiteral("tagebuch"),
                                      QStringLiteral("schueler"), QStringLiteral("tage")};
    if (!o.tabelle.isEmpty() && !tabellen.contains(o.tabelle)) {
        fehler = QStringLiteral("FEHLER: Unbekannte Tabelle \"%1\" (kennzahlen, tagebuch, schueler oder tage).")
                     .arg(o.tabelle);
        return false;
    }
    static const QStringList formate{QStringLiteral("text"), QStringLiteral("csv"), QStringLiteral("csv-de")};
    if (!formate.contains(o.format)) {
        fehler = QStringLiteral("FEHLER: Unbekanntes Format \"%1\" (text, csv oder csv-de).").arg(o.format);
        return false;
    }
    // Without --table several tables with different columns would follow each other, which only
    // the text format can separate by titles.
    if (o.format != QLatin1String("text") && o.tabelle.isEmpty()) {
        fehler = QStringLiteral("FEHLER: --format %1 gibt eine Tabelle aus; bitte --table angeben.").arg(o.format);
        return false;
    }
    return true;
}

QString tabellenText(const Datentabelle& t)
{
    // A table without columns stands for an empty student list, so a sentence is printed in its
    // place.
    if (t.spaltenzahl() == 0)
        return QStringLiteral("(keine Schüler eingetragen)\n");
    return alsText(t);
}

} // namespace

int berichtAusfuehren(const QStringList& argumente, const QString& startordner, QTextStream& aus,
                      QTextStream& fehler, const Uhr& uhr)
{
    Optionen o;
    QString meldung;
    if (!optionenLesen(argumente, o, meldung)) {
        fehler << meldung << "\n" << "Hilfe: korvanta-report --help\n";
        return 2;
    }
    if (o.hilfe) {
        aus << QString::fromUtf8(kHilfe);
        return 0;
    }
    if (o.version) {
        aus << KORVANTA_VERSION << "\n";
        return 0;
    }

    // --ordner: as if started there, relative book paths included. The
    // report creates nothing, so the folder must exist.
    QString ordner = startordner;
    if (!o.ordner.isEmpty()) {
        // The folder test comes first, and the working folder changes only if it holds. A failure
        // in either step gives the same message.
        if (!QFileInfo(o.ordner).isDir() || !QDir::setCurrent(o.ordner)) {
            fehler << QStringLiteral("FEHLER: Der Ordner \"%1\" existiert nicht.\n")
                          .arg(QDir::toNativeSeparators(o.ordner));
            return 2;
        }
        // Read back after the change, because a relative --ordner would now be resolved a second
        // time: "schule" would mean schule/schule.
        ordner = QDir::currentPath();
    }
    const Registrierung registrierung(ordner);
    // Checked ahead of laden() so that a missing file gets a message naming the file and the
    // folder.
    if (!QFileInfo(registrierung.dateipfad()).isFile()) {
        fehler << QStringLiteral("FEHLER: Keine Registrierungsdatei \"%1\" im Ordner \"%2\".\n")
                      .arg(Registrierung::dateiname(), QFileInfo(ordner).absoluteFilePath());
        return 2;
    }
    SchuelerVerzeichnis schueler;
    if (!registrierung.laden(schueler, meldung)) {
        fehler << meldung << "\n";
        return 2;
    }

    // Names and paths are the user's, the reasons come from the books: all
    // of it reaches the terminal with control characters escaped.
    int status = 0;
    // A copy without the missing books is what gets read, so these students are reported once here
    // and not again as read errors. The full list stays in schueler for the student table and the
    // path lookup below.
    SchuelerVerzeichnis vorhanden = schueler;
    for (const QString& name : fehlendeBuecher(schueler)) {
        fehler << QStringLiteral("FEHLER: Datenbankfile für %1 existiert nicht.\n").arg(sichtbar(name));
        vorhanden.entfernen(name);
        status = 1;
    }
    // The student list needs no book read.
    const Statistiken statistiken =
        o.tabelle == QLatin1String("schueler") ? Statistiken{} : alleSchuelerLesen(vorhanden, uhr);
    for (const auto& [name, s] : statistiken) {
        const QString wer = QStringLiteral("Übungsbuch von %1 (%2)").arg(sichtbar(name), sichtbar(schueler.pfad(name)));
        // Error and warning are tested separately; either one sets the status to 1, and the loop
        // goes on to the next student.
        if (!s.Fehler.isEmpty()) {
            fehler << QStringLiteral("FEHLER: %1: %2.\n").arg(wer, sichtbar(s.Fehler));
            status = 1;
        }
        if (!s.Warnung.isEmpty()) {
            fehler << QStringLiteral("WARNUNG: %1: %2.\n").arg(wer, sichtbar(s.Warnung));
            status = 1;
        }
    }

    struct Tabelle
    {
        QString schluessel;
        QString titel;
        // Building is put off until a table is selected, so unselected ones cost nothing. The
        // functions capture local variables by reference and must not outlive this call.
        std::function<Datentabelle()> bauen;
        bool nurMitTable = false; // not among the tabs printed without --table
    };
    const bool deutsch = o.format == QLatin1String("csv-de");
    const QList<Tabelle> tabellen{
        {QStringLiteral("tagebuch"), tagebuchTitel(), [&] { return tagebuchTabelle(statistiken); }},
        {QStringLiteral("kennzahlen"), kennzahlenTitel(), [&] { return kennzahlenTabelle(statistiken); }},
        {QStringLiteral("schueler"), einstellungenTitel(), [&] { return schuelerTabelle(schueler); }},
        {QStringLiteral("tage"), QString(), [&] { return tageLangform(statistiken, deutsch); }, true},
    };
    bool erste = true;
    for (const Tabelle& t : tabellen) {
        // Without --table this skips just "tage"; with --table it skips each entry whose key
        // differs.
        if (o.tabelle.isEmpty() ? t.nurMitTable : o.tabelle != t.schluessel)
            continue;
        if (o.format != QLatin1String("text")) {
            // The byte order mark would be taken for a header by the decoder;
            // the text stream writes it as a character of its own.
            if (deutsch)
                aus << QChar(QChar::ByteOrderMark);
            aus << QString::fromUtf8(alsCsv(t.bauen(), deutsch ? CsvVariante::Deutsch : CsvVariante::Standard));
        } else if (o.tabelle.isEmpty()) {
            // A blank line precedes each title but the first, and the underline has one "=" per
            // UTF-16 unit of the title.
            aus << (erste ? "" : "\n") << t.titel << "\n" << QString(t.titel.size(), u'=') << "\n"
                << tabellenText(t.bauen());
        } else {
            aus << tabellenText(t.bauen());
        }
        erste = false;
    }
    // Hands buffered text to the device before the caller gets the status.
    aus.flush();
    return status;
}
