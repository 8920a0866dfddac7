#include "report.h"
#include "start/reportoptionen.h"

#include "ausgabe/ausgabeschutz.h"

#include "auswertung/hilfe.h"
#include "auswertung/schuelerbericht.h"
#include "auswertung/tabellenexport.h"
#include "auswertung/uebersichten.h"
#include "auswertung/zeitraum.h"
#include "register/registrierung.h"
#include "dateien/mitfrist.h"
#include "dateien/systemgrund.h"
#include "lesen/alle_schueler.h"
#include "lesen/buchspeicher.h"
#include "start/kommandozeile.h"
#include "start/startoptionen.h"
#include "formate/meldung.h"
#include "formate/sichtbar.h"
#include "version.h"

#include <QDir>
#include <QFileDevice>

#include <cerrno>
#include <cstdio>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif
#include <cstring>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace {

bool standardausgabeIstTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdout));
#else
    return ::isatty(STDOUT_FILENO);
#endif
}

// Line by line: the diary of a whole school is too large to hold as one text.
void tabellenText(const Datentabelle& t, QTextStream& aus)
{
    if (t.spaltenzahl() == 0)
        aus << QStringLiteral("(keine Schüler eingetragen)\n");
    else
        alsTextZeilen(t, [&](const QString& zeile) { aus << zeile; });
}

} // namespace

bool seitenVerlangt(const QStringList& argumente)
{
    for (const QString& a : argumente) {
        if (a == QLatin1String("--")) // what follows is no option
            break;
        // One dash is the same option ("-bericht"), as the parser reads it.
        for (const char* option : {"--bericht", "-bericht", "--klassenbericht", "-klassenbericht"}) {
            if (a.startsWith(QLatin1String(option)))
                return true;
        }
    }
    return false;
}

namespace {

// One run of the tool: what it was asked, where it speaks, its exit status
// so far (1 once a book could not be read whole) and, for a step that ends
// the run (it returns false), the status to end with.
struct Lauf
{
    const Reportoptionen& o;
    QTextStream& aus;
    QTextStream& fehler;
    int status = 0;
    int ende = 2;
    // What unchanged books held, from the user's store (none with
    // --ohne-zwischenspeicher).
    std::shared_ptr<Buchspeicher> speicher;

    bool abbrechen(const QString& meldung, int mit = 2)
    {
        fehler << meldung;
        ende = mit;
        return false;
    }
    bool berichte() const { return !o.berichte.isEmpty() || o.berichteAlle; }
    bool klasse() const { return o.klassenbericht || o.tabelle == QLatin1String("klasse"); }
};

const std::chrono::milliseconds kFrist = Lesebegleiter{}.antwortfrist;

// The registry, read with a book's answer period: on a share that stops
// answering the run ends with a message instead of waiting.
bool registerLesen(Lauf& l, const Registrierung& registrierung, const QString& ordner, SchuelerVerzeichnis& schueler)
{
    struct Registerlesung
    {
        bool da = false;
        bool gelesen = false;
        SchuelerVerzeichnis schueler;
        QString meldung;
    };
    auto lesung = std::make_shared<Registerlesung>();
    // No output of this run may land on it, its goals or its books.
    registrierungSchuetzen(registrierung.dateipfad());
    if (!mitFrist(
            [registrierung, lesung] {
                lesung->da = QFileInfo(registrierung.dateipfad()).isFile();
                if (lesung->da)
                    lesung->gelesen = registrierung.laden(lesung->schueler, lesung->meldung);
            },
            kFrist)) {
        return l.abbrechen(alsFehler(QStringLiteral("Die Registrierungsdatei \"%1\" antwortet nicht (%2 s ohne Antwort).")
                               .arg(sichtbar(QDir::toNativeSeparators(registrierung.dateipfad())))
                               .arg(kFrist.count() / 1000)) + u'\n');
    }
    if (!lesung->da) {
        l.fehler << alsFehler(QStringLiteral("Keine Registrierungsdatei \"%1\" im Ordner \"%2\".")
                        .arg(Registrierung::dateiname(), QFileInfo(ordner).absoluteFilePath())) + u'\n';
        // Started from a terminal, where the window started from the menu
        // keeps its registry elsewhere.
        const Registrierung eigene(benutzerordner());
        if (l.o.ordner.isEmpty() && !l.o.benutzerordner && QFileInfo(eigene.dateipfad()).isFile())
            l.fehler << QStringLiteral("Der eigene Datenordner \"%1\" hat eine; mit --benutzerordner wird sie gelesen.\n")
                            .arg(QDir::toNativeSeparators(benutzerordner()));
        return false;
    }
    if (!lesung->gelesen)
        return l.abbrechen(alsFehler(lesung->meldung) + u'\n');
    schueler = lesung->schueler;
    return true;
}

// The reports' students, in the order asked (all: by name); only they are
// read then.
bool berichtsschuelerWaehlen(Lauf& l, SchuelerVerzeichnis& schueler, QStringList& reihenfolge)
{
    if (!l.berichte())
        return true;
    SchuelerVerzeichnis gewaehlt;
    reihenfolge = l.o.berichteAlle ? namenSortiert(schueler) : l.o.berichte;
    reihenfolge.removeDuplicates();
    for (const QString& name : reihenfolge) {
        if (!schueler.enthaelt(name))
            return l.abbrechen(alsFehler(QStringLiteral("Kein Schüler \"%1\" ist eingetragen.").arg(sichtbar(name))) + u'\n');
        gewaehlt.setzen(name, schueler.pfad(name));
    }
    schueler = gewaehlt;
    return true;
}

bool berichtszeitraumPruefen(Lauf& l, QDate von, QDate bis)
{
    if (!l.berichte() && !l.klasse())
        return true;
    if (von > bis)
        return l.abbrechen(alsFehler(QStringLiteral("Der Zeitraum beginnt nach seinem Ende (--von %1, bis %2).")
                               .arg(von.toString(Qt::ISODate), bis.toString(Qt::ISODate))) + u'\n');
    if (von.daysTo(bis) + 1 > kBerichtHoechstensTage)
        return l.abbrechen(alsFehler(QStringLiteral("Der Zeitraum ist mit %1 Tagen länger als 10 Jahre; bitte --von und "
                                          "--bis enger wählen.")
                               .arg(von.daysTo(bis) + 1)) + u'\n');
    return true;
}

// Whose report the file is, when it is another student's than name's (the
// PDF's title says so); meldung says why it could not be looked at.
std::optional<QString> berichtsdateiEinesAnderen(const QString& datei, const QString& name, QString& meldung)
{
    meldung.clear();
    auto gelesen = std::make_shared<std::pair<bool, QByteArray>>();
    if (!mitFrist(
            [datei, gelesen] {
                QFile f(datei);
                gelesen->first = !f.exists() || f.open(QIODevice::ReadOnly);
                if (f.isOpen())
                    gelesen->second = f.read(kBerichtstitelBytes);
            },
            kFrist)) {
        meldung = QStringLiteral("\"%1\" antwortet nicht (%2 s ohne Antwort).")
                      .arg(sichtbar(QDir::toNativeSeparators(datei)))
                      .arg(kFrist.count() / 1000);
        return std::nullopt;
    }
    if (!gelesen->first) {
        meldung = QStringLiteral("\"%1\" lässt sich nicht lesen; ob es der Bericht eines anderen Schülers ist, lässt "
                                 "sich nicht sagen.")
                      .arg(sichtbar(QDir::toNativeSeparators(datei)));
        return std::nullopt;
    }
    return berichtEinesAnderen(gelesen->second, name);
}

// Every output is checked before any book is read: the file or folder is
// there, no registry, goals file or book is written over, and a report file
// is not replaced unless asked. dateien: the file of each report student
// with --pdf-ordner.
bool ausgabenPruefen(Lauf& l, const QStringList& reihenfolge, const QStringList& eingetragen, QDate bis,
                     QStringList& dateien)
{
    QString meldung;
    if (!l.o.pdf.isEmpty() && !ausgabeErlaubt(l.o.pdf, meldung))
        return l.abbrechen(alsFehler(QStringLiteral("Ausgabe konnte nicht geschrieben werden: %1").arg(meldung)) + u'\n');
    if (l.o.pdfOrdner.isEmpty())
        return true;
    if (!QFileInfo(l.o.pdfOrdner).isDir())
        return l.abbrechen(alsFehler(QStringLiteral("Der Ordner \"%1\" existiert nicht.")
                               .arg(sichtbar(QDir::toNativeSeparators(l.o.pdfOrdner)))) + u'\n');
    for (const QString& datei : berichtsdateinamen(reihenfolge, eingetragen, bis))
        dateien << QDir(l.o.pdfOrdner).filePath(datei);
    for (qsizetype i = 0; i < dateien.size(); ++i) {
        const QString& datei = dateien[i];
        const QString anzeige = sichtbar(QDir::toNativeSeparators(datei));
        if (QFileInfo(datei).exists() && !l.o.ueberschreiben)
            return l.abbrechen(
                alsFehler(QStringLiteral("\"%1\" gibt es schon; mit --ueberschreiben wird sie ersetzt.").arg(anzeige)) + u'\n');
        // --ueberschreiben replaces this student's report, never another's
        // (a file of that name from before, or one a share takes for it).
        if (const auto anderer = berichtsdateiEinesAnderen(datei, reihenfolge[i], meldung); anderer || !meldung.isEmpty())
            return l.abbrechen(anderer ? alsFehler(QStringLiteral("\"%1\" ist der Bericht von %2 und wird nicht ersetzt.")
                                             .arg(anzeige, sichtbar(*anderer))) + u'\n'
                                       : alsFehler(meldung) + u'\n');
        if (!ausgabeErlaubt(datei, meldung))
            return l.abbrechen(alsFehler(QStringLiteral("Ausgabe konnte nicht geschrieben werden: %1").arg(meldung)) + u'\n');
    }
    return true;
}

// The books, each failure said on standard error (names, paths and reasons
// with control characters escaped). Who needs help, and a report, name a
// student whose book is missing too: leaving the row out would hide the one
// who most needs a look.
Statistiken buecherLesen(Lauf& l, const SchuelerVerzeichnis& schueler, const QString& jetzt, bool mitBerichten)
{
    SchuelerVerzeichnis vorhanden = schueler;
    Lesebegleiter begleiter;
    if (!l.o.ohneZwischenspeicher)
        l.speicher = std::make_shared<Buchspeicher>(std::make_shared<Buchablage>(Buchablage::standardOrdner()));
    begleiter.speicher = l.speicher.get();
    const QStringList fehlend = fehlendeBuecher(schueler, {}, &begleiter.ohneAntwort);
    for (const QString& name : fehlend) {
        // Said as the table says it (the window's question keeps its own words).
        l.fehler << alsFehler(QStringLiteral("Übungsbuch von %1 nicht gefunden: %2.")
                        .arg(sichtbar(name), sichtbar(QDir::toNativeSeparators(schueler.pfad(name))))) + u'\n';
        vorhanden.entfernen(name);
        l.status = 1;
    }
    Statistiken statistiken = l.o.tabelle == QLatin1String("schueler")
                                  ? Statistiken{}
                                  : alleSchuelerLesen(vorhanden, [&jetzt] { return jetzt; }, begleiter);
    for (const auto& [name, s] : statistiken) {
        const QString wer = QStringLiteral("Übungsbuch von %1 (%2)").arg(sichtbar(name), sichtbar(schueler.pfad(name)));
        if (!s.Fehler.isEmpty()) {
            l.fehler << alsFehler(QStringLiteral("%1: %2.").arg(wer, sichtbar(s.Fehler))) + u'\n';
            l.status = 1;
        }
        if (!s.Warnung.isEmpty()) {
            l.fehler << alsWarnung(QStringLiteral("%1: %2.").arg(wer, sichtbar(s.Warnung))) + u'\n';
            l.status = 1;
        }
    }
    if (l.o.tabelle == QLatin1String("hilfe") || mitBerichten || l.klasse()) {
        for (const QString& name : fehlend) {
            Schuelerstatistik s;
            s.Fehler = QStringLiteral("Übungsbuch nicht gefunden: %1").arg(QDir::toNativeSeparators(schueler.pfad(name)));
            statistiken.append({name, s});
        }
    }
    return statistiken;
}

// The weekly goals, where the attention table is printed and on the
// reports; a goals file that cannot be read shows each goal as "?" in the
// table and none on a page.
Wochenziele zieleLesen(Lauf& l, const Registrierung& registrierung, bool mitBerichten)
{
    Wochenziele ziele;
    if (l.o.tabelle != QLatin1String("hilfe") && !mitBerichten && !l.klasse())
        return ziele;
    QString meldung;
    auto gelesen = std::make_shared<std::pair<Wochenziele, QString>>();
    if (mitFrist(
            [registrierung, gelesen] {
                gelesen->first.unlesbar =
                    !registrierung.zieleLaden(gelesen->first.ziele, gelesen->second, &gelesen->first.seit);
            },
            kFrist)) {
        ziele = gelesen->first;
        meldung = gelesen->second;
    } else {
        ziele.unlesbar = true;
        meldung = QStringLiteral("Die Datei der Wochenziele antwortet nicht (%1 s ohne Antwort)").arg(kFrist.count() / 1000);
    }
    if (ziele.unlesbar) {
        l.fehler << alsWarnung(QStringLiteral("%1.").arg(sichtbar(meldung))) + u'\n';
        l.status = std::max(l.status, 1);
    }
    return ziele;
}

// The reports of the students in the order asked: one PDF, or one file each
// (dateien), said file by file when one cannot be written.
int berichteSchreiben(Lauf& l, const Seitenschreiber& seiten, const Statistiken& statistiken,
                      const QStringList& reihenfolge, const QStringList& dateien, const Wochenziele& ziele, QDate von,
                      QDate bis, QDate heute)
{
    // One remark for every page.
    const QStringList bemerkungen(reihenfolge.size(), l.o.bemerkung.value_or(QString()));
    QList<qsizetype> positionen;
    const QList<Schuelerbericht> berichte = schuelerberichteErstellen(statistiken, reihenfolge, von, bis, heute,
                                                                      l.o.schwellen, ziele, bemerkungen, &positionen);
    QStringList berichtsdateien;
    if (!dateien.isEmpty()) {
        for (const qsizetype i : positionen)
            berichtsdateien << dateien[i];
    }
    if (berichte.isEmpty()) {
        l.fehler << alsFehler(QStringLiteral("Kein Übungsbuch gelesen, kein Bericht geschrieben.")) + u'\n';
        return l.status ? l.status : 2;
    }
    QString meldung;
    if (l.o.pdfOrdner.isEmpty()) {
        if (!seiten(berichte, l.o.pdf, heute, meldung)) {
            l.fehler << alsFehler(QStringLiteral("Ausgabe konnte nicht geschrieben werden: %1").arg(meldung)) + u'\n';
            return 2;
        }
        return l.status;
    }
    for (qsizetype i = 0; i < berichte.size(); ++i) {
        if (!seiten({berichte[i]}, berichtsdateien[i], heute, meldung)) {
            // Which file failed, and which were written before it.
            l.fehler << alsFehler(QStringLiteral("Der Bericht \"%1\" konnte nicht geschrieben werden: %2")
                            .arg(sichtbar(QDir::toNativeSeparators(berichtsdateien[i])), meldung)) + u'\n';
            const QString zuletzt = i > 0 ? sichtbar(QDir::toNativeSeparators(berichtsdateien[i - 1])) : QString();
            if (i == 1)
                l.fehler << QStringLiteral("Der Bericht davor, \"%1\", ist geschrieben.\n").arg(zuletzt);
            else if (i > 1)
                l.fehler << QStringLiteral("Die %1 Berichte davor sind geschrieben, zuletzt \"%2\".\n").arg(i).arg(zuletzt);
            return 2;
        }
    }
    return l.status;
}

// The class report as pages, or its rows as a table.
int klasseSchreiben(Lauf& l, const Klassenseitenschreiber& seiten, const Statistiken& statistiken,
                    const Wochenziele& ziele, const Besprechungen& besprechungen, QDate von, QDate bis,
                    const Uhrzeit& zeit)
{
    if (l.o.klassenbericht) {
        const Klassenbericht bericht =
            klassenberichtErstellen(statistiken, von, bis, zeit.heute, l.o.schwellen, ziele, besprechungen, zeit.stand);
        QString meldung;
        if (!seiten(bericht, l.o.pdf, zeit.heute, meldung)) {
            l.fehler << alsFehler(QStringLiteral("Ausgabe konnte nicht geschrieben werden: %1").arg(meldung)) + u'\n';
            return 2;
        }
        return l.status;
    }
    const bool deutsch = l.o.format != QLatin1String("csv");
    const Klassenbericht bericht = klassenberichtErstellen(statistiken, von, bis, zeit.heute, l.o.schwellen, ziele,
                                                          besprechungen, zeit.stand, deutsch ? u',' : u'.');
    Datentabelle tabelle = klassenTabelle(bericht, deutsch);
    // Names and notes with control characters are escaped where a person
    // reads them.
    if (l.o.format == QLatin1String("text") || standardausgabeIstTerminal()) {
        for (auto& zeile : tabelle.zeilen) {
            for (QVariant& zelle : zeile) {
                if (zelle.typeId() == QMetaType::QString)
                    zelle = sichtbar(zelle.toString());
            }
        }
    }
    if (l.o.format == QLatin1String("text")) {
        tabellenText(tabelle, l.aus);
    } else {
        if (l.o.format == QLatin1String("csv-de"))
            l.aus << QChar(QChar::ByteOrderMark);
        alsCsvZeilen(tabelle, l.o.format == QLatin1String("csv-de") ? CsvVariante::Deutsch : CsvVariante::Standard,
                     [&](const QString& zeile) { l.aus << zeile; });
    }
    return l.status;
}

// The marks of who was talked to and the notes, where the attention table
// is printed; a file that cannot be read shows them as "?".
Besprechungen besprechungenLesen(Lauf& l, const Registrierung& registrierung)
{
    Besprechungen besprechungen;
    if (l.o.tabelle != QLatin1String("hilfe") && !l.klasse())
        return besprechungen;
    QString meldung;
    auto gelesen = std::make_shared<std::pair<Besprechungen, QString>>();
    if (mitFrist(
            [registrierung, gelesen] {
                gelesen->first.unlesbar = !registrierung.besprechungenLaden(gelesen->first.eintraege, gelesen->second);
            },
            kFrist)) {
        besprechungen = gelesen->first;
        meldung = gelesen->second;
    } else {
        besprechungen.unlesbar = true;
        meldung =
            QStringLiteral("Die Datei der Besprechungen antwortet nicht (%1 s ohne Antwort)").arg(kFrist.count() / 1000);
    }
    if (besprechungen.unlesbar) {
        l.fehler << alsWarnung(QStringLiteral("%1.").arg(sichtbar(meldung))) + u'\n';
        l.status = std::max(l.status, 1);
    }
    return besprechungen;
}

// The tables asked for (without --table: the three tabs), in the format
// asked.
int tabellenSchreiben(Lauf& l, SchuelerVerzeichnis schueler, Statistiken statistiken, Wochenziele ziele,
                      Besprechungen besprechungen, QDate heute)
{
    const Reportoptionen& o = l.o;
    // A registered name or path may hold control characters (an escape
    // sequence would retitle or clear the terminal): escaped in the text
    // format, and in CSV where it goes to a terminal; a CSV for a file or a
    // pipe keeps the registry's text as it is.
    if (o.format == QLatin1String("text") || standardausgabeIstTerminal()) {
        SchuelerVerzeichnis gezeigt;
        for (const QString& name : schueler.namen())
            gezeigt.setzen(sichtbar(name), sichtbar(schueler.pfad(name)));
        schueler = gezeigt;
        for (auto& eintrag : statistiken)
            eintrag.first = sichtbar(eintrag.first);
        QHash<QString, qint64> gezeigteZiele;
        for (auto it = ziele.ziele.cbegin(); it != ziele.ziele.cend(); ++it)
            gezeigteZiele.insert(sichtbar(it.key()), it.value());
        ziele.ziele = gezeigteZiele;
        QHash<QString, Besprechung> gezeigteBesprechungen;
        for (auto it = besprechungen.eintraege.cbegin(); it != besprechungen.eintraege.cend(); ++it)
            gezeigteBesprechungen.insert(sichtbar(it.key()), {it.value().am, sichtbar(it.value().notiz)});
        besprechungen.eintraege = gezeigteBesprechungen;
    }

    struct Tabelle
    {
        QString schluessel;
        QString titel;
        std::function<Datentabelle()> bauen;
        bool nurMitTable = false; // not among the tabs printed without --table
    };
    const bool deutsch = o.format == QLatin1String("csv-de");
    const QList<Tabelle> tabellen{
        {QStringLiteral("tagebuch"), tagebuchTitel(), [&] { return tagebuchTabelle(imZeitraum(statistiken, o.zeitraum)); }},
        {QStringLiteral("kennzahlen"), kennzahlenTitel(), [&] { return kennzahlenTabelle(statistiken); }},
        {QStringLiteral("schueler"), einstellungenTitel(), [&] { return schuelerTabelle(schueler); }},
        {QStringLiteral("tage"), QString(), [&] { return tageLangform(imZeitraum(statistiken, o.zeitraum), deutsch); },
         true},
        // Who needs help is written to be read: German but in plain CSV.
        {QStringLiteral("hilfe"), QString(),
         [&] {
             return hilfeTabelle(statistiken, heute, o.schwellen, o.format != QLatin1String("csv"), ziele, besprechungen);
         },
         true},
        {QStringLiteral("kennzahlen-je-schueler"), QString(), [&] { return kennzahlenJeSchueler(statistiken, deutsch); },
         true},
    };
    bool erste = true;
    for (const Tabelle& t : tabellen) {
        if (o.tabelle.isEmpty() ? t.nurMitTable : o.tabelle != t.schluessel)
            continue;
        if (o.format != QLatin1String("text")) {
            // The byte order mark would be taken for a header by the decoder;
            // the text stream writes it as a character of its own.
            if (deutsch)
                l.aus << QChar(QChar::ByteOrderMark);
            alsCsvZeilen(t.bauen(), deutsch ? CsvVariante::Deutsch : CsvVariante::Standard,
                         [&](const QString& zeile) { l.aus << zeile; });
        } else if (o.tabelle.isEmpty()) {
            l.aus << (erste ? "" : "\n") << t.titel << "\n" << QString(t.titel.size(), u'=') << "\n";
            tabellenText(t.bauen(), l.aus);
        } else {
            tabellenText(t.bauen(), l.aus);
        }
        erste = false;
    }
    l.aus.flush();
    return l.status;
}

} // namespace

int reportAusfuehren(const QStringList& argumente, const QString& startordner, QTextStream& aus,
                     QTextStream& fehler, const Uhr& uhr, const Seitenschreiber& seiten,
                     const Klassenseitenschreiber& klassenseiten)
{
    Reportoptionen o;
    QString meldung;
    if (!optionenLesen(argumente, o, meldung)) {
        fehler << alsFehler(meldung) << "\n" << "Hilfe: korvanta-report --help\n";
        return 2;
    }
    if (o.aufrufhilfe) {
        aus << QString::fromUtf8(kAufrufhilfe);
        return 0;
    }
    if (o.version) {
        aus << KORVANTA_VERSION << "\n";
        return 0;
    }
    Lauf l{o, aus, fehler};
    if ((l.berichte() && !seiten) || (o.klassenbericht && !klassenseiten)) {
        fehler << alsFehler(QStringLiteral("Berichte kann dieser Aufruf nicht zeichnen.")) + u'\n';
        return 2;
    }
    // --ordner: as if started there, relative book paths included.
    QString ordner = startordner;
    if (!o.ordner.isEmpty() || o.benutzerordner) {
        // The report creates nothing: the folder must be there.
        if (!inOrdnerWechseln(o.benutzerordner ? benutzerordner() : o.ordner, meldung, false)) {
            fehler << alsFehler(meldung) << "\n";
            return 2;
        }
        ordner = QDir::currentPath();
    }
    const Registrierung registrierung(ordner);
    SchuelerVerzeichnis schueler;
    QStringList reihenfolge;
    if (!registerLesen(l, registrierung, ordner, schueler))
        return l.ende;
    const QStringList eingetragen = schueler.namen();
    if (!berichtsschuelerWaehlen(l, schueler, reihenfolge))
        return l.ende;
    // One clock reading for the books and for what "today" means; the
    // period is checked before anything is read. The reports' period: the
    // last 4 weeks, or what --von and --bis say (a missing end is today, a
    // missing start 4 weeks before the end).
    // The class report's: the last 7 days, or what they say.
    const Uhrzeit zeit = uhrzeitLesen(uhr);
    const QDate bis = o.zeitraum.bis.value_or(zeit.heute);
    const QDate von = o.zeitraum.von.value_or(
        *zeitraumFuer(l.klasse() ? Zeitraumwahl::Letzte7Tage : Zeitraumwahl::Letzte4Wochen, bis).von);
    QStringList dateien;
    if (!berichtszeitraumPruefen(l, von, bis) || !ausgabenPruefen(l, reihenfolge, eingetragen, bis, dateien))
        return l.ende;
    const Statistiken statistiken = buecherLesen(l, schueler, zeit.jetzt, !reihenfolge.isEmpty());
    const Wochenziele ziele = zieleLesen(l, registrierung, !reihenfolge.isEmpty());
    int status;
    if (!reihenfolge.isEmpty())
        status = berichteSchreiben(l, seiten, statistiken, reihenfolge, dateien, ziele, von, bis, zeit.heute);
    else if (l.klasse())
        status = klasseSchreiben(l, klassenseiten, statistiken, ziele, besprechungenLesen(l, registrierung), von, bis,
                                 zeit);
    else
        status = tabellenSchreiben(l, schueler, statistiken, ziele, besprechungenLesen(l, registrierung), zeit.heute);
    // After the output, which waits for nothing: the store learns what was
    // read anew (a store that does not answer is not waited for long).
    if (l.speicher) {
        l.aus.flush();
        l.fehler.flush();
        mitFrist([speicher = l.speicher] { speicher->sichern(); }, Buchspeicher::kAblagefrist);
    }
    return status;
}

Ausgabedatei::Ausgabedatei(std::FILE* datei)
    : m_datei(datei)
{
    // QTextStream hands over large pieces; each goes out at once, so a
    // failure is seen with its reason at the write that failed.
    std::setvbuf(m_datei, nullptr, _IONBF, 0);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 Ausgabedatei::writeData(const char* daten, qint64 laenge)
{
    if (m_fehler)
        return -1;
    errno = 0;
    if (std::fwrite(daten, 1, size_t(laenge), m_datei) != size_t(laenge)) {
        m_fehler = errno ? errno : EIO;
        return -1;
    }
    return laenge;
}

bool Ausgabedatei::abschliessen(QString& grund)
{
    errno = 0;
    // Closing tells of errors a network file system keeps until then.
    if (std::fclose(m_datei) != 0 && !m_fehler)
        m_fehler = errno ? errno : EIO;
    if (!m_fehler)
        return true;
    grund = systemgrund(m_fehler);
    return false;
}
