#include "report.h"
#include "reportoptionen.h"

#include "registry/ausgabeschutz.h"

#include "tables/hilfe.h"
#include "tables/schuelerbericht.h"
#include "tables/tabellenexport.h"
#include "tables/uebersichten.h"
#include "tables/zeitraum.h"
#include "registry/registrierung.h"
#include "dateien/mitfrist.h"
#include "reading/alle_schueler.h"
#include "start/kommandozeile.h"
#include "start/startoptionen.h"
#include "formats/sichtbar.h"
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
        if (a.startsWith(QLatin1String("--bericht")) || a.startsWith(QLatin1String("-bericht")))
            return true;
    }
    return false;
}

int reportAusfuehren(const QStringList& argumente, const QString& startordner, QTextStream& aus,
                      QTextStream& fehler, const Uhr& uhr, const Seitenschreiber& seiten)
{
    Reportoptionen o;
    QString meldung;
    if (!optionenLesen(argumente, o, meldung)) {
        fehler << meldung << "\n" << "Hilfe: korvanta-report --help\n";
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
    if ((!o.berichte.isEmpty() || o.berichteAlle) && !seiten) {
        fehler << QStringLiteral("FEHLER: Schülerberichte kann dieser Aufruf nicht zeichnen.\n");
        return 2;
    }

    // --ordner: as if started there, relative book paths included.
    QString ordner = startordner;
    if (!o.ordner.isEmpty() || o.benutzerordner) {
        // The report creates nothing: the folder must be there.
        if (!inOrdnerWechseln(o.benutzerordner ? benutzerordner() : o.ordner, meldung, false)) {
            fehler << meldung << "\n";
            return 2;
        }
        ordner = QDir::currentPath();
    }
    const Registrierung registrierung(ordner);
    // The registry is read with a book's answer period: on a share that
    // stops answering the run ends with a message instead of waiting.
    struct Registerlesung
    {
        bool da = false;
        bool gelesen = false;
        SchuelerVerzeichnis schueler;
        QString meldung;
    };
    auto lesung = std::make_shared<Registerlesung>();
    const auto frist = Lesebegleiter{}.antwortfrist;
    if (!mitFrist(
            [registrierung, lesung] {
                lesung->da = QFileInfo(registrierung.dateipfad()).isFile();
                if (lesung->da)
                    lesung->gelesen = registrierung.laden(lesung->schueler, lesung->meldung);
            },
            frist)) {
        fehler << QStringLiteral("FEHLER: Die Registrierungsdatei \"%1\" antwortet nicht (%2 s ohne Antwort).\n")
                      .arg(sichtbar(QDir::toNativeSeparators(registrierung.dateipfad())))
                      .arg(frist.count() / 1000);
        return 2;
    }
    if (!lesung->da) {
        fehler << QStringLiteral("FEHLER: Keine Registrierungsdatei \"%1\" im Ordner \"%2\".\n")
                      .arg(Registrierung::dateiname(), QFileInfo(ordner).absoluteFilePath());
        // Started from a terminal, where the window started from the menu
        // keeps its registry elsewhere.
        const Registrierung eigene(benutzerordner());
        if (o.ordner.isEmpty() && !o.benutzerordner && QFileInfo(eigene.dateipfad()).isFile())
            fehler << QStringLiteral("Der eigene Datenordner \"%1\" hat eine; mit --benutzerordner wird sie gelesen.\n")
                          .arg(QDir::toNativeSeparators(benutzerordner()));
        return 2;
    }
    SchuelerVerzeichnis schueler = lesung->schueler;
    if (!lesung->gelesen) {
        fehler << lesung->meldung << "\n";
        return 2;
    }
    QStringList reihenfolge; // the reports' students, in the order asked (all: by name)
    if (!o.berichte.isEmpty() || o.berichteAlle) {
        SchuelerVerzeichnis gewaehlt;
        reihenfolge = o.berichteAlle ? namenSortiert(schueler) : o.berichte;
        reihenfolge.removeDuplicates();
        for (const QString& name : reihenfolge) {
            if (!schueler.enthaelt(name)) {
                fehler << QStringLiteral("FEHLER: Kein Schüler \"%1\" ist eingetragen.\n").arg(sichtbar(name));
                return 2;
            }
            gewaehlt.setzen(name, schueler.pfad(name));
        }
        schueler = gewaehlt;
    }

    // One clock reading for the books and for what "today" means; the
    // period is checked before anything is read.
    const Uhrzeit zeit = uhrzeitLesen(uhr);
    const QString jetzt = zeit.jetzt;
    const QDate heute = zeit.heute;
    // The reports' period: the last 4 weeks, or what --von and --bis say (a
    // missing end is today, a missing start 4 weeks before the end).
    const QDate bis = o.zeitraum.bis.value_or(heute);
    const QDate von = o.zeitraum.von.value_or(*zeitraumFuer(Zeitraumwahl::Letzte4Wochen, bis).von);
    if (!o.berichte.isEmpty() || o.berichteAlle) {
        if (von > bis) {
            fehler << QStringLiteral("FEHLER: Der Zeitraum beginnt nach seinem Ende (--von %1, bis %2).\n")
                          .arg(von.toString(Qt::ISODate), bis.toString(Qt::ISODate));
            return 2;
        }
        if (von.daysTo(bis) + 1 > kBerichtHoechstensTage) {
            fehler << QStringLiteral("FEHLER: Der Zeitraum ist mit %1 Tagen länger als 10 Jahre; bitte --von und --bis "
                                     "enger wählen.\n")
                          .arg(von.daysTo(bis) + 1);
            return 2;
        }
    }
    // Names and paths are the user's, the reasons come from the books: all
    // of it reaches the terminal with control characters escaped.
    int status = 0;
    SchuelerVerzeichnis vorhanden = schueler;
    if (!o.pdf.isEmpty() && !ausgabeErlaubt(o.pdf, meldung)) {
        fehler << QStringLiteral("FEHLER: Ausgabe konnte nicht geschrieben werden: %1\n").arg(meldung);
        return 2;
    }
    if (!o.pdfOrdner.isEmpty() && !QFileInfo(o.pdfOrdner).isDir()) {
        fehler << QStringLiteral("FEHLER: Der Ordner \"%1\" existiert nicht.\n")
                      .arg(sichtbar(QDir::toNativeSeparators(o.pdfOrdner)));
        return 2;
    }
    // One file per student: each target is checked before any book is
    // read, and none is replaced unless asked.
    QStringList dateien;
    if (!o.pdfOrdner.isEmpty()) {
        for (const QString& datei : berichtsdateinamen(reihenfolge, bis))
            dateien << QDir(o.pdfOrdner).filePath(datei);
        for (const QString& datei : dateien) {
            const QString anzeige = sichtbar(QDir::toNativeSeparators(datei));
            if (QFileInfo(datei).exists() && !o.ueberschreiben) {
                fehler << QStringLiteral("FEHLER: \"%1\" gibt es schon; mit --ueberschreiben wird sie ersetzt.\n")
                              .arg(anzeige);
                return 2;
            }
            if (!ausgabeErlaubt(datei, meldung)) {
                fehler << QStringLiteral("FEHLER: Ausgabe konnte nicht geschrieben werden: %1\n").arg(meldung);
                return 2;
            }
        }
    }
    Lesebegleiter begleiter;
    const QStringList fehlend = fehlendeBuecher(schueler, {}, &begleiter.ohneAntwort);
    for (const QString& name : fehlend) {
        fehler << QStringLiteral("FEHLER: Datenbankfile für %1 existiert nicht.\n").arg(sichtbar(name));
        vorhanden.entfernen(name);
        status = 1;
    }
    Statistiken statistiken = o.tabelle == QLatin1String("schueler")
                                      ? Statistiken{}
                                      : alleSchuelerLesen(vorhanden, [&jetzt] { return jetzt; }, begleiter);
    for (const auto& [name, s] : statistiken) {
        const QString wer = QStringLiteral("Übungsbuch von %1 (%2)").arg(sichtbar(name), sichtbar(schueler.pfad(name)));
        if (!s.Fehler.isEmpty()) {
            fehler << QStringLiteral("FEHLER: %1: %2.\n").arg(wer, sichtbar(s.Fehler));
            status = 1;
        }
        if (!s.Warnung.isEmpty()) {
            fehler << QStringLiteral("WARNUNG: %1: %2.\n").arg(wer, sichtbar(s.Warnung));
            status = 1;
        }
    }
    // Who needs help, and a report, name a student whose book is missing
    // too: leaving the row out would hide the one who most needs a look.
    if (o.tabelle == QLatin1String("hilfe") || !reihenfolge.isEmpty()) {
        for (const QString& name : fehlend) {
            Schuelerstatistik s;
            s.Fehler = QStringLiteral("Übungsbuch nicht gefunden: %1").arg(QDir::toNativeSeparators(schueler.pfad(name)));
            s.Filename = QStringLiteral("FEHLER: ") + s.Fehler;
            statistiken.append({name, s});
        }
    }

    // The weekly goals count where the attention table is printed and on
    // the reports; a goals file that cannot be read shows each goal as "?"
    // in the table and none on a page.
    Wochenziele ziele;
    if (o.tabelle == QLatin1String("hilfe") || !reihenfolge.isEmpty()) {
        auto gelesen = std::make_shared<std::pair<Wochenziele, QString>>();
        if (mitFrist(
                [registrierung, gelesen] {
                    gelesen->first.unlesbar = !registrierung.zieleLaden(gelesen->first.ziele, gelesen->second);
                },
                frist)) {
            ziele = gelesen->first;
            meldung = gelesen->second;
        } else {
            ziele.unlesbar = true;
            meldung = QStringLiteral("Die Datei der Wochenziele antwortet nicht (%1 s ohne Antwort)").arg(frist.count() / 1000);
        }
        if (ziele.unlesbar) {
            fehler << QStringLiteral("WARNUNG: %1.\n").arg(sichtbar(meldung));
            status = std::max(status, 1);
        }
    }

    if (!reihenfolge.isEmpty()) {
        QList<Schuelerbericht> berichte;
        QStringList zieldateien;
        for (qsizetype i = 0; i < reihenfolge.size(); ++i) {
            for (const auto& [name, s] : statistiken) {
                if (name != reihenfolge[i])
                    continue;
                const auto ziel = !ziele.unlesbar && ziele.ziele.contains(name)
                                      ? std::optional<qint64>(ziele.ziele.value(name))
                                      : std::nullopt;
                berichte << schuelerberichtErstellen(name, s, von, bis, heute, o.schwellen, ziel);
                berichte.last().bemerkung = o.bemerkung.value_or(QString());
                if (!dateien.isEmpty())
                    zieldateien << dateien[i];
            }
        }
        if (berichte.isEmpty()) {
            fehler << QStringLiteral("FEHLER: Kein Übungsbuch gelesen, kein Bericht geschrieben.\n");
            return status ? status : 2;
        }
        if (o.pdfOrdner.isEmpty()) {
            if (!seiten(berichte, o.pdf, heute, meldung)) {
                fehler << QStringLiteral("FEHLER: Ausgabe konnte nicht geschrieben werden: %1\n").arg(meldung);
                return 2;
            }
            return status;
        }
        for (qsizetype i = 0; i < berichte.size(); ++i) {
            if (!seiten({berichte[i]}, zieldateien[i], heute, meldung)) {
                // Which file failed, and which were written before it.
                fehler << QStringLiteral("FEHLER: Der Bericht \"%1\" konnte nicht geschrieben werden: %2\n")
                              .arg(sichtbar(QDir::toNativeSeparators(zieldateien[i])), meldung);
                const QString zuletzt = i > 0 ? sichtbar(QDir::toNativeSeparators(zieldateien[i - 1])) : QString();
                if (i == 1)
                    fehler << QStringLiteral("Der Bericht davor, \"%1\", ist geschrieben.\n").arg(zuletzt);
                else if (i > 1)
                    fehler << QStringLiteral("Die %1 Berichte davor sind geschrieben, zuletzt \"%2\".\n").arg(i).arg(zuletzt);
                return 2;
            }
        }
        return status;
    }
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
         [&] { return hilfeTabelle(statistiken, heute, o.schwellen, o.format != QLatin1String("csv"), ziele); }, true},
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
                aus << QChar(QChar::ByteOrderMark);
            alsCsvZeilen(t.bauen(), deutsch ? CsvVariante::Deutsch : CsvVariante::Standard,
                         [&](const QString& zeile) { aus << zeile; });
        } else if (o.tabelle.isEmpty()) {
            aus << (erste ? "" : "\n") << t.titel << "\n" << QString(t.titel.size(), u'=') << "\n";
            tabellenText(t.bauen(), aus);
        } else {
            tabellenText(t.bauen(), aus);
        }
        erste = false;
    }
    aus.flush();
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
    grund = QString::fromLocal8Bit(std::strerror(m_fehler));
    return false;
}
