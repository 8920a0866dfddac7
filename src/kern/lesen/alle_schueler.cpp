#include "lesen/alle_schueler.h"

#include "ausgabe/ausgabeschutz.h"
#include "lesen/buchspeicher.h"
#include "lesen/datenbankabfrage.h"
#include "lesen/leserei.h"
#include "dateien/mitfrist.h"
#include "formate/codepunkt.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

QStringList namenSortiert(const SchuelerVerzeichnis& schueler)
{
    QStringList namen = schueler.namen();
    std::stable_sort(namen.begin(), namen.end(), codepunktKleiner);
    return namen;
}

namespace {

const QString kFehlt = QStringLiteral("Übungsbuch existiert nicht mehr");

// Runs arbeit for books 0 … anzahl-1 side by side (see Leserei), telling
// the caller between steps how far it is; the caller may stop it there.
std::vector<Schuelerstatistik> nebeneinander(const QStringList& namen, const Lesebegleiter& begleiter,
                                             const Arbeit& arbeit)
{
    const int anzahl = int(namen.size());
    Leserei leserei(anzahl, begleiter, arbeit);
    while (leserei.weiter()) {
        if (!begleiter.zwischendurch || leserei.abgebrochen())
            continue;
        const auto [fertig, erstes] = leserei.fortschritt();
        if (!begleiter.zwischendurch(fertig, anzahl, erstes < anzahl ? namen[erstes] : QString()))
            leserei.abbrechen();
    }
    return leserei.ergebnisse();
}

QStringList pfadeVon(const SchuelerVerzeichnis& schueler, const QStringList& namen)
{
    QStringList p;
    for (const QString& name : namen)
        p << schueler.pfad(name);
    return p;
}

// A kept reading of the book as it is now, else a fresh one (then kept).
// The book is identified before it is read, so a write meanwhile makes the
// next refresh read it again.
Schuelerstatistik buchLesen(const QString& pfad, const QString& jetzt, const Auftrag& auftrag)
{
    if (!uebungsbuchVorhanden(pfad))
        return unlesbar(kFehlt);
    std::optional<qint64> gemessen;
    auftrag.speicher([&](Buchspeicher& sp) { gemessen = sp.dateiuhr(); });
    const Dateikennung kennung = dateikennung(pfad);
    auftrag.lebenszeichen();
    // What was kept is walked outside the store (and outside the lock that
    // guards the readers' hold on it): the readers walk side by side.
    std::optional<Buchspeicher::Vorrat> vorrat;
    if (gemessen)
        auftrag.speicher([&](Buchspeicher& sp) { vorrat = sp.nachsehen(pfad, kennung, jetzt); });
    if (vorrat) {
        std::optional<int> ersteSekunde;
        auto alt = Buchspeicher::vorratAuswerten(*vorrat, pfad, jetzt, ersteSekunde);
        auftrag.speicher([&](Buchspeicher& sp) { sp.merken(pfad, kennung, *vorrat, alt, ersteSekunde, jetzt); });
        if (alt)
            return *std::move(alt);
    }
    Leseauskunft auskunft;
    // The sizes just taken give the step limit: no need to look again.
    const qint64 bytes = std::max<qint64>(0, kennung.groesse) + std::max<qint64>(0, kennung.walGroesse);
    Schuelerstatistik s = Datenbankabfrage(pfad, jetzt, auftrag.weiter, leseschritteFuer(bytes), &auskunft);
    if (gemessen) {
        const QByteArray verpackt = Buchspeicher::verpackt(kennung, *gemessen, s, auskunft);
        auftrag.speicher([&](Buchspeicher& sp) { sp.ablegen(pfad, kennung, jetzt, s, auskunft, verpackt); });
    }
    return s;
}

} // namespace

int programmEnde(int status)
{
    if (zurueckgelasseneLeser() == 0 && laufendeFaeden() == 0)
        return status;
    std::fflush(nullptr);
    std::_Exit(status);
}

QStringList fehlendeBuecher(const SchuelerVerzeichnis& schueler, const Lesebegleiter& begleiter,
                            QHash<QString, QString>* ohneAntwort)
{
    const QStringList namen = namenSortiert(schueler);
    const QStringList pfade = pfadeVon(schueler, namen);
    // Copies: a reader left behind may outlive this call.
    const auto geprueft = nebeneinander(namen, begleiter, [pfade](const Auftrag& a) {
        return uebungsbuchVorhanden(pfade[a.buch]) ? Schuelerstatistik{} : unlesbar(kFehlt);
    });
    QStringList fehlend;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        // A book that does not answer, or a stop, is no missing book.
        const QString& grund = geprueft[size_t(i)].Fehler;
        buchAntwortet(pfade[i], !grund.startsWith(kAntwortetNicht));
        if (grund == kFehlt)
            fehlend << namen[i];
        else if (ohneAntwort && grund.startsWith(kAntwortetNicht))
            ohneAntwort->insert(namen[i], grund);
    }
    return fehlend;
}

Statistiken alleSchuelerLesen(const SchuelerVerzeichnis& schueler, const Uhr& uhr, const Lesebegleiter& begleiter)
{
    const QStringList namen = namenSortiert(schueler);
    const QString jetzt = uhr ? uhr() : korvanta::_jetzt();
    const QStringList pfade = pfadeVon(schueler, namen);
    if (begleiter.speicher)
        begleiter.speicher->vorbereiten(pfade);
    QStringList vorab; // the reason a book is not touched again, by position
    for (const QString& name : namen)
        vorab << begleiter.ohneAntwort.value(name);
    // Copies: a reader left behind may outlive this call.
    auto ergebnisse = nebeneinander(namen, begleiter, [pfade, jetzt, vorab](const Auftrag& a) {
        return vorab[a.buch].isEmpty() ? buchLesen(pfade[a.buch], jetzt, a) : unlesbar(vorab[a.buch]);
    });
    Statistiken statistiken;
    statistiken.reserve(namen.size());
    for (qsizetype i = 0; i < namen.size(); ++i) {
        // No output waits for a book that did not answer here.
        buchAntwortet(pfade[i], !ergebnisse[size_t(i)].Fehler.startsWith(kAntwortetNicht));
        statistiken.append({namen[i], std::move(ergebnisse[size_t(i)])});
    }
    return statistiken;
}

void leseresteFreigeben()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
