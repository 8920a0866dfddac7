#include "auswertung/hilfe.h"

#include "formate/codepunkt.h"
#include "auswertung/tabellenzeile.h"
#include "auswertung/tagesreihe.h"
#include "auswertung/uebersichten.h"
#include "auswertung/zeitraum.h"

#include <algorithm>
#include <optional>

QString hilfeTitel()
{
    return QStringLiteral("Wer braucht Hilfe?");
}


QString hilfeSpaltenerklaerung(const QString& spalte)
{
    static const QHash<QString, QString> erklaerungen{
        {QStringLiteral("Schüler"), QStringLiteral("Der Anzeigename des Schülers")},
        {QStringLiteral("Hinweise"),
         QStringLiteral("Was die Lehrkraft ansehen sollte (die Schwellen stehen über der Tabelle); „(seit …)“: der "
                        "erste Tag, von dem an der Hinweis jeden Tag bis heute galt (höchstens 84 Tage zurück, jeder "
                        "Tag so beurteilt, wie er damals aussah); bei einem nicht lesbaren Übungsbuch der Grund; "
                        "danach, ohne als Hinweis zu zählen, „wieder da seit …“ (nach mindestens 14 Tagen ohne "
                        "Übung; in der ersten Woche danach ohne die Hinweise, die diese 7 Tage mit den Wochen davor "
                        "vergleichen) oder „neu seit …“ (erster Übungstag in den letzten 28 Tagen). Hinweise, die "
                        "alle schon besprochen sind, stehen blass und weiter unten")},
        {QStringLiteral("Besprochen am"),
         QStringLiteral("Der Tag, an dem der Schüler als besprochen markiert wurde (Strg+M, Kontextmenü „Als "
                        "besprochen markieren“; Strg+Umschalt+M entfernt die Markierung): Hinweise, die bis zu "
                        "diesem Tag begonnen haben, gelten als besprochen, später begonnene als neu")},
        {QStringLiteral("Notiz"),
         QStringLiteral("Eine Zeile für die Lehrkraft (F2 oder Doppelklick, Eingabe übernimmt; höchstens 200 "
                        "Zeichen); sie bleibt, auch wenn die Hinweise enden oder die Markierung entfernt wird")},
        {QStringLiteral("Letzte Übung"), QStringLiteral("Der letzte Tag mit mindestens einer Aufgabe")},
        {QStringLiteral("Tage ohne Übung"),
         QStringLiteral("Tage seit dem letzten Tag mit Aufgaben (heute geübt: 0); ein Hinweis ab der Schwelle, "
                        "wenn es länger ist als die übliche Pause")},
        {QStringLiteral("Übliche Pause (Tage)"),
         QStringLiteral("Die Abstände zwischen den Übungstagen der 84 Tage bis heute (1: täglich): ab drei "
                        "Abständen der zweitgrößte (ein Urlaub bestimmt den Rhythmus nicht), sonst \"-\"")},
        {QStringLiteral("Aufgaben 7 Tage"), QStringLiteral("Aufgaben heute und an den sechs Tagen davor")},
        {QStringLiteral("Wochenziel (Aufgaben)"),
         QStringLiteral("Die mit dem Schüler vereinbarten Aufgaben je Woche (F2 oder Doppelklick ändert es, "
                        "„Wochenziel …“ im Kontextmenü für alle gewählten Schüler); ein Hinweis, wenn die 7 Tage "
                        "darunter bleiben")},
        {QStringLiteral("Aufgaben je Woche davor"),
         QStringLiteral("Aufgaben der 28 Tage vor diesen 7 je Woche, gezählt ab dem ersten Übungstag (mindestens "
                        "eine Woche); \"-\" für einen Schüler, der erst danach angefangen hat")},
        {QStringLiteral("Aufgaben je Woche (4 Wochen)"), QStringLiteral("Aufgaben der 28 Tage bis heute, geteilt durch 4")},
        {QStringLiteral("Aufgaben je Woche (8 Wochen davor)"),
         QStringLiteral("Aufgaben der 56 Tage vor diesen 28 je Woche, gezählt ab dem ersten Übungstag (mindestens "
                        "eine Woche; \"-\" für einen Schüler, der erst danach angefangen hat); der Hinweis "
                        "„Aufgaben je Woche −X %“ braucht hier mindestens 20")},
        {QStringLiteral("Anteil richtig 7 Tage (%)"), QStringLiteral("Richtige Antworten je Aufgabe in den 7 Tagen")},
        {QStringLiteral("Anteil richtig davor (%)"),
         QStringLiteral("Richtige Antworten je Aufgabe in den 28 Tagen vor diesen 7")},
        {QStringLiteral("Änderung Anteil (Punkte)"),
         QStringLiteral("Anteil der 7 Tage minus Anteil davor; der Hinweis braucht mindestens 10 Aufgaben in beiden "
                        "Zeiträumen")},
        {QStringLiteral("Zeit 7 Tage (Minuten)"), QStringLiteral("Übungszeit der 7 Tage")},
        {QStringLiteral("Zeit je Woche davor (Minuten)"),
         QStringLiteral("Übungszeit der 28 Tage vor diesen 7 je Woche, gezählt ab dem ersten Übungstag (mindestens "
                        "eine Woche; \"-\" für einen Schüler, der erst danach angefangen hat); der Hinweis braucht "
                        "hier mindestens 30 Minuten")},
    };
    return erklaerungen.value(spalte);
}

namespace {

const QChar kMinus(0x2212); // the signals are text to read: a real minus sign

// The figures of day tag (the last 7 days up to it, the 28 before them, the
// last 4 weeks and the 8 before, the usual pause, the story), from what was
// known on that day.
void zahlenAm(Hilfeauswertung& w, const Tagesreihe& reihe, QDate tag, bool mitGeschichte)
{
    w.letzteUebung = reihe.letzteUebung(tag);
    w.tageOhneUebung = w.letzteUebung ? w.letzteUebung->daysTo(tag) : 0;
    w.ersterUebungstag = reihe.ersteUebung(tag);
    const Tagesreihe::Summe sieben = reihe.summe(tag.addDays(-6), tag);
    const Tagesreihe::Summe davor = reihe.summe(tag.addDays(-34), tag.addDays(-7));
    w.aufgaben7 = sieben.aufgaben;
    w.richtig7 = sieben.richtig;
    w.sekunden7 = sieben.sekunden;
    w.aufgaben28 = davor.aufgaben;
    w.richtig28 = davor.richtig;
    w.sekunden28 = davor.sekunden;
    w.aufgaben4Wochen = reihe.summe(tag.addDays(-27), tag).aufgaben;
    w.aufgaben8WochenDavor = reihe.summe(tag.addDays(-83), tag.addDays(-28)).aufgaben;
    w.pause = reihe.ueblichePause(tag.addDays(-(kHilfePausenTage - 1)), tag, kHilfeMindestLuecken);
    // The weeks before count from the first practice day: a student who
    // began two weeks into them practised for two weeks, not eight.
    const auto tageAb = [&](qint64 vonZurueck, qint64 bisZurueck) {
        const QDate von = tag.addDays(-vonZurueck), bis = tag.addDays(-bisZurueck);
        const QDate ab = w.ersterUebungstag && *w.ersterUebungstag > von ? *w.ersterUebungstag : von;
        return std::max<qint64>(7, ab.daysTo(bis) + 1);
    };
    w.tage28Davor = tageAb(34, 7);
    w.tage8WochenDavor = tageAb(83, 28);
    w.begonnen28Davor = w.ersterUebungstag && *w.ersterUebungstag <= tag.addDays(-7);
    w.begonnen8WochenDavor = w.ersterUebungstag && *w.ersterUebungstag <= tag.addDays(-28);
    // The story: new when the first practice day lies within
    // kHilfeGeschichteTage days; back after a break when the last 7 days
    // hold practice and the latest break of at least kHilfeLangePauseTage
    // days ended within them.
    w.neuSeit.reset();
    w.wiederDaSeit.reset();
    w.pauseVorher = 0;
    if (!mitGeschichte || !w.ersterUebungstag)
        return;
    if (w.ersterUebungstag->daysTo(tag) < kHilfeGeschichteTage) {
        w.neuSeit = w.ersterUebungstag;
        return;
    }
    if (w.letzteUebung->daysTo(tag) > 6)
        return;
    for (QDate d = tag; d.daysTo(tag) < kHilfeGeschichteTage; d = d.addDays(-1)) {
        if (!reihe.geuebt(d))
            continue;
        const std::optional<QDate> vorher = reihe.vorigeUebung(d);
        if (!vorher)
            return;
        const qint64 ohne = vorher->daysTo(d) - 1;
        if (ohne >= kHilfeLangePauseTage) {
            w.wiederDaSeit = d;
            w.pauseVorher = ohne;
            return;
        }
    }
}

// The signals the figures of day tag give, in their order (a book that
// could not be read at all gives its reason alone).
QList<Hilfesignal> signaleVon(const Hilfeauswertung& w, QDate tag, const Hilfeschwellen& schwellen)
{
    if (w.unlesbar)
        return {Hilfesignal::Buch};
    QList<Hilfesignal> signale;
    if (!w.letzteUebung)
        signale << Hilfesignal::NieGeuebt;
    else if (w.tageOhneUebung >= schwellen.tageOhneUebung && (!w.pause || w.tageOhneUebung > *w.pause))
        signale << Hilfesignal::OhneUebung; // a pause no longer than the student's own rhythm is none
    // Back within the last 7 days: they still hold the break, and a
    // comparison of them with the weeks before says nothing but that (the
    // note "wieder da seit …" says what is going on).
    const bool geradeWiederDa = w.wiederDaSeit && *w.wiederDaSeit > tag.addDays(-7);
    // The slow decline: tasks a week of the last 4 weeks (A4 / 4) against a
    // week of the 8 before, counted from the first practice day (W8 = 7 ×
    // A8 / D8 with D8 days): W4 <= (100 - D) % of W8, with W8 >= 20. It
    // must hold now as well: the last 7 days at most (100 - D) % of a week
    // before (A7 <= (100 - D) % of W8), so that a student who is back from a
    // break with as much work as before is no decline.
    const __int128 a4 = w.aufgaben4Wochen, a8 = w.aufgaben8WochenDavor, d8 = w.tage8WochenDavor;
    const __int128 bleibt = 100 - schwellen.abnahmeProzent;
    if (!geradeWiederDa && 7 * a8 >= kHilfeMindestAufgabenJeWoche * d8 && 100 * a4 * d8 <= bleibt * 28 * a8
        && 100 * w.aufgaben7 * d8 <= bleibt * 7 * a8)
        signale << Hilfesignal::Abnahme;
    // The fall of the share, in points: 100 * (r28/a28 - r7/a7).
    if (!geradeWiederDa && w.aufgaben7 >= kHilfeMindestAufgaben && w.aufgaben28 >= kHilfeMindestAufgaben
        && 100 * (w.richtig28 * w.aufgaben7 - w.richtig7 * w.aufgaben28)
               >= __int128(schwellen.anteilPunkte) * w.aufgaben7 * w.aufgaben28)
        signale << Hilfesignal::Anteil;
    // The week's time against a week before (7 × S28 / D28).
    const __int128 s28 = w.sekunden28, d28 = w.tage28Davor;
    if (!geradeWiederDa && 7 * s28 >= kHilfeMindestSekundenJeWoche * d28
        && 100 * w.sekunden7 * d28 <= schwellen.zeitProzent * 7 * s28)
        signale << Hilfesignal::Zeit;
    // A goal is missed in a whole week of practice after it was agreed:
    // the last 7 days must lie after the day it was set and after the
    // first practice day.
    const QDate wochenanfang = tag.addDays(-6);
    const bool ganzeZielwoche = (!w.wochenzielSeit || *w.wochenzielSeit <= wochenanfang) && w.ersterUebungstag
                             && *w.ersterUebungstag <= wochenanfang;
    if (w.wochenziel && ganzeZielwoche && w.aufgaben7 < *w.wochenziel)
        signale << Hilfesignal::Wochenziel;
    if (!w.fehler.isEmpty())
        signale << Hilfesignal::Buch;
    return signale;
}

// Whether a signal's text names the day it began: not where the text says
// it already ("noch nie geübt", "seit N Tagen nicht geübt") or it is a
// book's reason.
bool nenntSeit(Hilfesignal signal)
{
    return signal != Hilfesignal::NieGeuebt && signal != Hilfesignal::OhneUebung && signal != Hilfesignal::Buch;
}

} // namespace

Hilfeauswertung hilfeAuswerten(const QString& name, const Schuelerstatistik& s, QDate heute,
                               const Hilfeschwellen& schwellen, const Wochenziele& ziele, QChar komma,
                               const Besprechungen& besprechungen, qint64 seitTage)
{
    Hilfeauswertung w;
    w.name = name;
    if (!ziele.unlesbar && ziele.ziele.contains(name)) {
        w.wochenziel = ziele.ziele.value(name);
        if (ziele.seit.contains(name))
            w.wochenzielSeit = ziele.seit.value(name);
    }
    if (!besprechungen.unlesbar && besprechungen.eintraege.contains(name))
        w.besprechung = besprechungen.eintraege.value(name);
    w.fehler = spaltenwarnung(s);
    w.unlesbar = s.nichtsGelesen();
    // What each of the days back to kHilfeSeitTage needs: the figures of
    // its 84 days.
    const Tagesreihe reihe(s.Ergebnisse_alle_list, heute, kHilfePausenTage + seitTage);
    // A book read only in part has days before the failure that are not
    // known: no story of it is told.
    const bool mitGeschichte = s.Warnung.isEmpty();
    zahlenAm(w, reihe, heute, mitGeschichte);
    w.signale = signaleVon(w, heute, schwellen);

    // Since when each signal stands: the first day of its unbroken run, each
    // day evaluated from what was known then (the goal as it is now).
    w.seit = QList<QDate>(w.signale.size(), heute.addDays(-seitTage));
    QList<bool> offen(w.signale.size(), true);
    qsizetype nochOffen = w.signale.size();
    Hilfeauswertung damals = w;
    for (qint64 zurueck = 1; zurueck <= seitTage && nochOffen > 0; ++zurueck) {
        const QDate tag = heute.addDays(-zurueck);
        zahlenAm(damals, reihe, tag, mitGeschichte);
        const QList<Hilfesignal> signale = signaleVon(damals, tag, schwellen);
        for (qsizetype i = 0; i < w.signale.size(); ++i) {
            if (offen[i] && !signale.contains(w.signale[i])) {
                w.seit[i] = tag.addDays(1);
                offen[i] = false;
                --nochOffen;
            }
        }
    }
    // Talked about: a signal whose run began on or before the day of the
    // mark; one that began after it is new.
    for (qsizetype i = 0; i < w.signale.size(); ++i)
        w.neu << !(w.besprechung && w.besprechung->am.isValid() && w.seit[i] <= w.besprechung->am);

    // Numbers in the signals: for reading in the German table ("4.927",
    // "46,9"), plain in machine style.
    const bool deutsch = komma == u',';
    const auto ganz = [deutsch](__int128 n) { return deutsch ? lesbareZahl(n, 1, 0) : QString::number(qint64(n)); };
    const auto zehntel = [deutsch, komma](__int128 z, __int128 n) {
        return deutsch ? lesbareZahl(z, n, 1) : eineNachkommastelle(z, n, false, komma);
    };
    for (qsizetype i = 0; i < w.signale.size(); ++i) {
        QString text;
        switch (w.signale[i]) {
        case Hilfesignal::NieGeuebt:
            text = QStringLiteral("noch nie geübt");
            break;
        case Hilfesignal::OhneUebung:
            text = QStringLiteral("seit %1 Tagen nicht geübt").arg(ganz(w.tageOhneUebung));
            if (w.pause)
                text += *w.pause == 1 ? QStringLiteral(" (sonst täglich)")
                                      : QStringLiteral(" (sonst höchstens alle %1 Tage)").arg(ganz(*w.pause));
            break;
        case Hilfesignal::Abnahme: {
            const __int128 a4 = w.aufgaben4Wochen, a8 = w.aufgaben8WochenDavor, d8 = w.tage8WochenDavor;
            text = QStringLiteral("Aufgaben je Woche %1%2 %").arg(kMinus).arg(zehntel(100 * (28 * a8 - a4 * d8), 28 * a8));
            break;
        }
        case Hilfesignal::Anteil:
            text = QStringLiteral("Anteil richtig %1%2 Punkte")
                       .arg(kMinus)
                       .arg(zehntel(100 * (w.richtig28 * w.aufgaben7 - w.richtig7 * w.aufgaben28),
                                    w.aufgaben7 * w.aufgaben28));
            break;
        case Hilfesignal::Zeit: {
            const __int128 s28 = w.sekunden28, d28 = w.tage28Davor;
            text = QStringLiteral("Übungszeit %1%2 %").arg(kMinus).arg(zehntel(100 * (7 * s28 - w.sekunden7 * d28), 7 * s28));
            break;
        }
        case Hilfesignal::Wochenziel:
            text = QStringLiteral("Wochenziel verfehlt: %1 von %2 Aufgaben").arg(ganz(w.aufgaben7), ganz(*w.wochenziel));
            break;
        case Hilfesignal::Buch:
            text = w.fehler;
            break;
        }
        if (nenntSeit(w.signale[i]))
            text += QStringLiteral(" (seit %1)")
                        .arg(deutsch ? deutschesDatum(w.seit[i]) : w.seit[i].toString(Qt::ISODate));
        w.hinweise << text;
    }
    if (w.unlesbar)
        return w;
    if (w.wiederDaSeit)
        w.notizen << QStringLiteral("wieder da seit %1 (nach %2 %3 ohne Übung)")
                         .arg(deutschesDatum(*w.wiederDaSeit), ganz(w.pauseVorher),
                              w.pauseVorher == 1 ? QStringLiteral("Tag") : QStringLiteral("Tagen"));
    if (w.neuSeit)
        w.notizen << QStringLiteral("neu seit %1").arg(deutschesDatum(*w.neuSeit));
    return w;
}

bool Hilfeauswertung::neueHinweise() const
{
    return neu.contains(true);
}

QStringList Hilfeauswertung::neueHinweisTexte() const
{
    QStringList texte;
    for (qsizetype i = 0; i < hinweise.size(); ++i) {
        if (neu.value(i, true))
            texte << hinweise[i];
    }
    return texte;
}

QList<Hilfeauswertung> hilfeAuswertungen(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                                         const Wochenziele& ziele, QChar komma, const Besprechungen& besprechungen,
                                         qint64 seitTage)
{
    QList<Hilfeauswertung> alle;
    for (const auto& [name, s] : nachNamenSortiert(statistiken))
        alle << hilfeAuswerten(name, s, heute, schwellen, ziele, komma, besprechungen, seitTage);
    std::stable_sort(alle.begin(), alle.end(), [](const Hilfeauswertung& a, const Hilfeauswertung& b) {
        if (a.neueHinweise() != b.neueHinweise())
            return a.neueHinweise(); // what has not been talked about first
        if (a.hinweise.size() != b.hinweise.size())
            return a.hinweise.size() > b.hinweise.size();
        if (a.letzteUebung.has_value() != b.letzteUebung.has_value())
            return !a.letzteUebung.has_value(); // never practised: the most days
        return a.tageOhneUebung > b.tageOhneUebung;
    });
    return alle;
}

QHash<QString, QStringList> hilfeHinweise(const QList<Hilfeauswertung>& auswertungen)
{
    QHash<QString, QStringList> hinweise;
    for (const Hilfeauswertung& w : auswertungen) {
        if (const QStringList neue = w.neueHinweisTexte(); !neue.isEmpty())
            hinweise.insert(w.name, neue);
    }
    return hinweise;
}

// Uses the default decimal comma, so the texts are German whatever style a table has.
QHash<QString, QStringList> hilfeHinweise(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                                          const Wochenziele& ziele)
{
    return hilfeHinweise(hilfeAuswertungen(statistiken, heute, schwellen, ziele));
}

qsizetype mitNeuenHinweisen(const QList<Hilfeauswertung>& auswertungen)
{
    return std::count_if(auswertungen.cbegin(), auswertungen.cend(),
                         [](const Hilfeauswertung& w) { return w.neueHinweise(); });
}

QString neueHinweiseText(qsizetype anzahl)
{
    if (anzahl == 0)
        return QStringLiteral("Keine neuen Hinweise");
    return anzahl == 1 ? QStringLiteral("1 Schüler mit neuen Hinweisen")
                       : QStringLiteral("%1 Schüler mit neuen Hinweisen").arg(lesbareGanzzahl(anzahl));
}

void hinweiseSetzen(Datentabelle& tabelle, const QHash<QString, QStringList>& hinweise)
{
    // Starts again with one empty text per column, which drops older hints and makes the indexed
    // assignment below valid.
    tabelle.spaltenhinweise = QStringList(tabelle.spaltenzahl());
    // Column 0 is left out; the others are looked up by their title, which has to equal the
    // student's name in the hash.
    for (qsizetype s = 1; s < tabelle.spaltenzahl(); ++s) {
        QStringList eigene = hinweise.value(tabelle.spalten[s]);
        eigene.removeAll(tabelle.spaltenwarnungen.value(s)); // said by the warning already
        if (!eigene.isEmpty())
            tabelle.spaltenhinweise[s] = QStringLiteral("Hinweise: ") + eigene.join(QStringLiteral("; "));
    }
}

Datentabelle hilfeTabelle(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                          bool dezimalkomma, const Wochenziele& ziele, const Besprechungen& besprechungen)
{
    return hilfeTabelle(hilfeAuswertungen(statistiken, heute, schwellen, ziele, dezimalkomma ? u',' : u'.', besprechungen),
                        dezimalkomma, ziele.unlesbar, besprechungen.unlesbar);
}

namespace {

// What the cell "Hinweise" says in its tooltip: which signals are new, which
// were talked about and when.
QString hinweistipp(const Hilfeauswertung& w, bool deutsch)
{
    if (w.hinweise.isEmpty())
        return {};
    const auto datum = [deutsch](QDate d) { return deutsch ? deutschesDatum(d) : d.toString(Qt::ISODate); };
    QStringList neue, alte;
    for (qsizetype i = 0; i < w.hinweise.size(); ++i)
        (w.neu.value(i, true) ? neue : alte) << w.hinweise[i];
    QStringList zeilen;
    if (!neue.isEmpty())
        zeilen << (w.besprechung && w.besprechung->am.isValid()
                       ? QStringLiteral("Neu seit der Besprechung am %1: ").arg(datum(w.besprechung->am))
                       : QStringLiteral("Neu: "))
                          + neue.join(QStringLiteral("; "));
    if (!alte.isEmpty())
        zeilen << QStringLiteral("besprochen am %1: ").arg(datum(w.besprechung->am)) + alte.join(QStringLiteral("; "));
    return zeilen.join(u'\n');
}

} // namespace

Datentabelle hilfeTabelle(const QList<Hilfeauswertung>& auswertungen, bool dezimalkomma, bool zieleUnlesbar,
                          bool besprechungenUnlesbar)
{
    Datentabelle t;
    if (auswertungen.isEmpty())
        return t;
    t.spalteHinzufuegen(QStringLiteral("Schüler"), true);
    t.spalteHinzufuegen(QStringLiteral("Hinweise"), true);
    t.namensspalte = 0;
    t.notizspalte = 1;
    t.spalteHinzufuegen(QStringLiteral("Besprochen am"));
    t.spalteHinzufuegen(QStringLiteral("Notiz"), true);
    t.spalteHinzufuegen(QStringLiteral("Letzte Übung"));
    for (const char* titel : {"Tage ohne Übung", "Übliche Pause (Tage)", "Aufgaben 7 Tage", "Wochenziel (Aufgaben)",
                              "Aufgaben je Woche davor",
                              "Aufgaben je Woche (4 Wochen)", "Aufgaben je Woche (8 Wochen davor)",
                              "Anteil richtig 7 Tage (%)", "Anteil richtig davor (%)", "Änderung Anteil (Punkte)",
                              "Zeit 7 Tage (Minuten)", "Zeit je Woche davor (Minuten)"})
        t.spalteHinzufuegen(QString::fromUtf8(titel));
    for (const QString& spalte : t.spalten)
        t.spaltenerklaerungen << hilfeSpaltenerklaerung(spalte);

    // German: numbers for reading ("4.927", "−3,1"), which files and the
    // clipboard get as a spreadsheet reads them.
    t.lesbareZahlen = dezimalkomma;
    const QString strich = QStringLiteral("-");
    for (const Hilfeauswertung& w : auswertungen) {
        Tabellenzeile zeile(dezimalkomma);
        zeile.text(w.name);
        // The story after the signals, set apart: it is no signal. Signals
        // that were all talked about are drawn as quietly.
        QString hinweise = w.hinweise.join(QStringLiteral("; "));
        const bool besprochen = !w.hinweise.isEmpty() && !w.neueHinweise();
        qsizetype notiz = besprochen ? 0 : -1;
        if (!w.notizen.isEmpty()) {
            if (!hinweise.isEmpty())
                hinweise += kNotiztrenner;
            if (!besprochen)
                notiz = hinweise.size();
            hinweise += w.notizen.join(QStringLiteral("; "));
        }
        zeile.text(hinweise);
        t.notizanfaenge << notiz;
        t.notiztipps << hinweistipp(w, dezimalkomma);
        // The mark and the note: "?" each where their file cannot be read.
        if (besprechungenUnlesbar) {
            zeile.text(QStringLiteral("?"));
            zeile.text(QStringLiteral("?"));
        } else {
            const QDate am = w.besprechung ? w.besprechung->am : QDate();
            if (am.isValid()) {
                zeile.zelle(dezimalkomma ? deutschesDatum(am) : am.toString(Qt::ISODate), am.toString(Qt::ISODate));
            } else {
                zeile.text(strich);
            }
            zeile.text(w.besprechung ? w.besprechung->notiz : QString());
        }
        if (w.unlesbar) {
            // A book that could not be read has no figures: a "-" each,
            // none a number that a sum or an average would count.
            while (zeile.zellen.size() < t.spaltenzahl())
                zeile.text(strich);
            zeile.anhaengen(t);
            continue;
        }
        // German "11.12.2026" or machine "2026-12-11"; sorted by the latter.
        if (w.letzteUebung) {
            zeile.zelle(dezimalkomma ? deutschesDatum(*w.letzteUebung) : w.letzteUebung->toString(Qt::ISODate),
                        w.letzteUebung->toString(Qt::ISODate));
        } else {
            zeile.text(strich);
        }
        w.letzteUebung ? zeile.ganz(w.tageOhneUebung) : zeile.text(strich);
        w.pause ? zeile.ganz(*w.pause) : zeile.text(strich);
        zeile.ganz(static_cast<qint64>(w.aufgaben7));
        zieleUnlesbar ? zeile.text(QStringLiteral("?")) : w.wochenziel ? zeile.ganz(*w.wochenziel) : zeile.text(strich);
        w.begonnen28Davor ? zeile.zahl(7 * w.aufgaben28, w.tage28Davor) : zeile.text(strich);
        zeile.zahl(w.aufgaben4Wochen, 4);
        w.begonnen8WochenDavor ? zeile.zahl(7 * w.aufgaben8WochenDavor, w.tage8WochenDavor) : zeile.text(strich);
        w.aufgaben7 > 0 ? zeile.zahl(100 * w.richtig7, w.aufgaben7) : zeile.text(strich);
        w.aufgaben28 > 0 ? zeile.zahl(100 * w.richtig28, w.aufgaben28) : zeile.text(strich);
        if (w.aufgaben7 > 0 && w.aufgaben28 > 0)
            zeile.zahl(100 * (w.richtig7 * w.aufgaben28 - w.richtig28 * w.aufgaben7), w.aufgaben7 * w.aufgaben28, true);
        else
            zeile.text(strich);
        zeile.zahl(w.sekunden7, 60);
        w.begonnen28Davor ? zeile.zahl(7 * w.sekunden28, 60 * w.tage28Davor) : zeile.text(strich);
        zeile.anhaengen(t);
    }
    return t;
}
