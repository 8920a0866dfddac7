/*
 * Turns a student's day records into the figures of a report, and gives each report a file name of
 * its own. schuelerberichteErstellen pairs names with statistics and hands each match to
 * schuelerberichtErstellen, which loads the records into one Tagebuch and draws its sums and day
 * lists from there. Sums over a span come from the hash by date, while finished counts come from
 * the list, which has to be ordered newest first. berichtsdateinamen stands apart and needs only
 * the names and the last day.
 */
#include "auswertung/schuelerbericht.h"

#include <algorithm>

#include <QHash>
#include <QSet>

int Schuelerbericht::zielwochenErreicht() const
{
    // An empty optional must not be dereferenced in the count below. A week that just reaches the
    // goal counts: goal 20 with weeks of 20, 19 and 35 tasks gives 2.
    if (!wochenziel)
        return 0;
    return int(std::count_if(wochenaufgaben.cbegin(), wochenaufgaben.cend(),
                             [this](qint64 aufgaben) { return aufgaben >= *wochenziel; }));
}

namespace {

// The records by date, and the finished count as it stood on a day (that of
// the newest record up to it).
struct Tagebuch
{
    QHash<QDate, Tagesergebnis> tage;
    QList<Tagesergebnis> neuesteZuerst;

    explicit Tagebuch(const Schuelerstatistik& s) : neuesteZuerst(s.Ergebnisse_alle_list)
    {
        // insert replaces an earlier entry, so if a date occurs twice the record later in the list
        // is the one that the sums and day lists use.
        for (const Tagesergebnis& t : s.Ergebnisse_alle_list)
            tage.insert(t.Datum, t);
    }

    qint64 fertigAm(QDate tag) const
    {
        // Stops at the first record not after tag, so the result depends on the newest-first
        // order. With records of 3 and 7 May, 5 May gets the count of 3 May, and a day before the
        // oldest record gets 0.
        for (const Tagesergebnis& t : neuesteZuerst) {
            if (t.Datum <= tag)
                return t.Fertig;
        }
        return 0;
    }

    QList<Tagesergebnis> tageVon(QDate von, QDate bis) const
    {
        QList<Tagesergebnis> liste;
        // A day without a record gets zeros and the finished count carried forward from the last
        // record before it. The braces fill the fields by position, the count last.
        for (QDate d = von; d <= bis; d = d.addDays(1))
            liste << tage.value(d, Tagesergebnis{d, 0, 0, 0, 0, fertigAm(d)});
        return liste;
    }

    Berichtszahlen zahlen(QDate von, QDate bis) const
    {
        Berichtszahlen z;
        // The hash has no order, which does not matter for sums. Both von and bis belong to the
        // span.
        for (const Tagesergebnis& t : tage) {
            if (t.Datum < von || t.Datum > bis)
                continue;
            z.uebungstage += t.AZAufg > 0 ? 1 : 0;
            z.aufgaben += t.AZAufg;
            z.richtig += t.AZrichtig;
            z.sekunden += t.Minuten * 60 + t.Sekunden;
        }
        z.fertigAmEnde = fertigAm(bis);
        // The count is a running total, so the day before von is the baseline: 33 finished then
        // and 40 on bis makes 7 new. If the total has dropped, the result is negative.
        z.fertigNeu = z.fertigAmEnde - fertigAm(von.addDays(-1));
        return z;
    }
};

} // namespace

Schuelerbericht schuelerberichtErstellen(const QString& name, const Schuelerstatistik& s, QDate von, QDate bis,
                                         QDate heute, const Hilfeschwellen& schwellen,
                                         std::optional<qint64> wochenziel)
{
    Schuelerbericht b;
    b.name = name;
    b.uebungsbuch = s.Fehler.isEmpty() ? s.Filename : QString();
    b.unlesbar = !s.Fehler.isEmpty();
    b.teilweise = !b.unlesbar && !s.Warnung.isEmpty();
    b.lesegrund = b.unlesbar ? s.Fehler : s.Warnung;
    b.von = von;
    b.bis = bis;
    // daysTo leaves out one end, hence the 1. For 1 to 7 May the length is 7, and the period
    // before runs from 24 to 30 April.
    const qint64 laenge = von.daysTo(bis) + 1;
    b.vorherBis = von.addDays(-1);
    b.vorherVon = von.addDays(-laenge);
    const Tagebuch tagebuch(s);
    b.zahlen = tagebuch.zahlen(von, bis);
    b.vorher = tagebuch.zahlen(b.vorherVon, b.vorherBis);
    // Needs practice within the period as well as none before it; earlier records without tasks do
    // not count as practice.
    b.neuImZeitraum = b.zahlen.uebungstage > 0
                      && std::none_of(s.Ergebnisse_alle_list.cbegin(), s.Ergebnisse_alle_list.cend(),
                                      [von](const Tagesergebnis& t) { return t.Datum < von && t.AZAufg > 0; });
    b.tage = tagebuch.tageVon(von, bis);
    // Going back 83 days gives 84 with bis itself, which is 12 weeks whatever the length of the
    // period.
    b.kalender = tagebuch.tageVon(bis.addDays(-12 * 7 + 1), bis);
    // A report for a past period says what the tutor saw on its last day.
    b.stichtag = heute.isValid() ? std::min(bis, heute) : bis;
    // hilfeAuswerten takes a set of goals by name, so this one holds just this student's goal, or
    // stays empty without one.
    Wochenziele ziele;
    if (wochenziel)
        ziele.ziele.insert(name, *wochenziel);
    b.aufmerksamkeit = hilfeAuswerten(name, s, b.stichtag, schwellen, ziele);
    b.wochenziel = wochenziel;
    // Steps back in blocks of seven days as long as a whole block fits. For 1 to 17 May that gives
    // 11 to 17 and 4 to 10; 1 to 3 May belong to no week. Prepending puts the oldest week first.
    for (QDate ende = bis; ende.addDays(-6) >= von; ende = ende.addDays(-7))
        b.wochenaufgaben.prepend(tagebuch.zahlen(ende.addDays(-6), ende).aufgaben);
    return b;
}

QList<Schuelerbericht> schuelerberichteErstellen(const Statistiken& statistiken, const QStringList& namen, QDate von,
                                                 QDate bis, QDate heute, const Hilfeschwellen& schwellen,
                                                 const Wochenziele& ziele, const QStringList& bemerkungen,
                                                 QList<qsizetype>* positionen)
{
    QList<Schuelerbericht> berichte;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        // The outer loop over namen sets the order of the reports. A name listed twice gets a
        // report for each place, which positionen and the remarks keep apart.
        for (const auto& [name, s] : statistiken) {
            if (name != namen[i])
                continue;
            const auto wochenziel = !ziele.unlesbar && ziele.ziele.contains(name)
                                  ? std::optional<qint64>(ziele.ziele.value(name))
                                  : std::nullopt;
            berichte << schuelerberichtErstellen(name, s, von, bis, heute, schwellen, wochenziel);
            // value() yields an empty remark when bemerkungen is shorter than namen.
            berichte.last().bemerkung = bemerkungen.value(i);
            if (positionen)
                positionen->append(i);
        }
    }
    return berichte;
}

namespace {

// The longest file name most file systems take is 255 bytes; the stem
// leaves room for " (9999)" and ".pdf".
constexpr qsizetype kBerichtsstammBytes = 255 - 11;

} // namespace

QStringList berichtsdateinamen(const QStringList& namen, QDate bis)
{
    QStringList dateien;
    // Compared as a Windows or SMB share does: without case, and "ö" typed
    // as one character or as "o" and a combining mark are one name there.
    QSet<QString> vergeben;
    for (const QString& name : namen) {
        QString sicher;
        for (const QChar c : name)
            sicher += (c.unicode() < 0x20 || c == u'\x7f' || QStringLiteral("/\\:*?\"<>|").contains(c)) ? u'_' : c;
        const auto stammVon = [&](const QString& teil) {
            return QStringLiteral("Übungsbericht %1 %2").arg(teil, bis.toString(Qt::ISODate));
        };
        // A long name is cut to fit a file name.
        while (!sicher.isEmpty() && stammVon(sicher).toUtf8().size() > kBerichtsstammBytes) {
            // The limit is measured in UTF-8 bytes but the cut is made in UTF-16 units. When the
            // second half of a surrogate pair goes, the first half has to go too, or a broken
            // character would stay at the end.
            sicher.chop(1);
            if (!sicher.isEmpty() && sicher.back().isHighSurrogate())
                sicher.chop(1);
        }
        const QString stamm = stammVon(sicher);
        QString datei = stamm + QStringLiteral(".pdf");
        const auto schluessel = [](const QString& d) { return d.normalized(QString::NormalizationForm_C).toCaseFolded(); };
        // Counts on until the whole name is free, so a third namesake passes over (2) and gets
        // (3). The key, not the name as written, is what gets remembered.
        for (int n = 2; vergeben.contains(schluessel(datei)); ++n)
            datei = QStringLiteral("%1 (%2).pdf").arg(stamm).arg(n);
        vergeben.insert(schluessel(datei));
        dateien << datei;
    }
    return dateien;
}
