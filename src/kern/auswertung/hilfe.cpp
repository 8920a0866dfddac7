#include "auswertung/hilfe.h"

#include "formate/codepunkt.h"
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
         QStringLiteral("Was die Lehrkraft ansehen sollte (die Schwellen stehen über der Tabelle); bei einem nicht "
                        "lesbaren Übungsbuch der Grund; danach, ohne als Hinweis zu zählen, „wieder da seit …“ "
                        "(nach mindestens 14 Tagen ohne Übung) oder „neu seit …“ (erster Übungstag in den letzten "
                        "28 Tagen)")},
        {QStringLiteral("Letzte Übung"), QStringLiteral("Der letzte Tag mit mindestens einer Aufgabe")},
        {QStringLiteral("Tage ohne Übung"),
         QStringLiteral("Tage seit dem letzten Tag mit Aufgaben (heute geübt: 0); ein Hinweis ab der Schwelle, "
                        "wenn es länger ist als die übliche Pause")},
        {QStringLiteral("Übliche Pause (Tage)"),
         QStringLiteral("Die Lücken zwischen den Übungstagen der 84 Tage bis heute: ab drei Lücken die "
                        "zweitgrößte (ein Urlaub bestimmt den Rhythmus nicht), sonst \"-\"")},
        {QStringLiteral("Aufgaben 7 Tage"), QStringLiteral("Aufgaben heute und an den sechs Tagen davor")},
        {QStringLiteral("Wochenziel (Aufgaben)"),
         QStringLiteral("Die mit dem Schüler vereinbarten Aufgaben je Woche (F2 oder Doppelklick ändert es, "
                        "„Wochenziel …“ im Kontextmenü für alle gewählten Schüler); ein Hinweis, wenn die 7 Tage "
                        "darunter bleiben")},
        {QStringLiteral("Aufgaben je Woche davor"), QStringLiteral("Aufgaben der 28 Tage vor diesen 7, geteilt durch 4")},
        {QStringLiteral("Aufgaben je Woche (4 Wochen)"), QStringLiteral("Aufgaben der 28 Tage bis heute, geteilt durch 4")},
        {QStringLiteral("Aufgaben je Woche (8 Wochen davor)"),
         QStringLiteral("Aufgaben der 56 Tage vor diesen 28, geteilt durch 8; der Hinweis „Aufgaben je Woche −X %“ "
                        "braucht hier mindestens 20")},
        {QStringLiteral("Anteil richtig 7 Tage (%)"), QStringLiteral("Richtige Antworten je Aufgabe in den 7 Tagen")},
        {QStringLiteral("Anteil richtig davor (%)"),
         QStringLiteral("Richtige Antworten je Aufgabe in den 28 Tagen vor diesen 7")},
        {QStringLiteral("Änderung Anteil (Punkte)"),
         QStringLiteral("Anteil der 7 Tage minus Anteil davor; der Hinweis braucht mindestens 10 Aufgaben in beiden "
                        "Zeiträumen")},
        {QStringLiteral("Zeit 7 Tage (Minuten)"), QStringLiteral("Übungszeit der 7 Tage")},
        {QStringLiteral("Zeit je Woche davor (Minuten)"),
         QStringLiteral("Übungszeit der 28 Tage vor diesen 7, geteilt durch 4; der Hinweis braucht hier mindestens 30 "
                        "Minuten")},
    };
    return erklaerungen.value(spalte);
}

std::optional<qint64> ueblichePause(const QList<QDate>& uebungstage)
{
    QList<qint64> luecken;
    for (qsizetype i = 1; i < uebungstage.size(); ++i)
        luecken << uebungstage[i - 1].daysTo(uebungstage[i]);
    if (luecken.size() < kHilfeMindestLuecken)
        return std::nullopt;
    std::sort(luecken.begin(), luecken.end(), std::greater<>());
    return luecken[1];
}

namespace {

// The story of the practice days (ascending, up to heute): back after a
// break when the last 7 days hold practice and the latest break of at least
// kHilfeLangePauseTage days ended within kHilfeGeschichteTage days; new when
// the first practice day lies within them.
void geschichteFinden(Hilfeauswertung& w, const QList<QDate>& tage, QDate heute)
{
    if (tage.isEmpty())
        return;
    if (tage.first().daysTo(heute) < kHilfeGeschichteTage) {
        w.neuSeit = tage.first();
        return;
    }
    if (tage.last().daysTo(heute) > 6)
        return;
    for (qsizetype i = tage.size() - 1; i > 0; --i) {
        if (tage[i].daysTo(heute) >= kHilfeGeschichteTage)
            return;
        const qint64 ohne = tage[i - 1].daysTo(tage[i]) - 1;
        if (ohne >= kHilfeLangePauseTage) {
            w.wiederDaSeit = tage[i];
            w.pauseVorher = ohne;
            return;
        }
    }
}

} // namespace

static const QChar kMinus(0x2212); // the signals are text to read: a real minus sign

Hilfeauswertung hilfeAuswerten(const QString& name, const Schuelerstatistik& s, QDate heute,
                               const Hilfeschwellen& schwellen, const Wochenziele& ziele, QChar komma)
{
    Hilfeauswertung w;
    const auto signal = [&w](Hilfesignal art, const QString& text) {
        w.signale << art;
        w.hinweise << text;
    };
    w.name = name;
    if (!ziele.unlesbar && ziele.ziele.contains(name)) {
        w.wochenziel = ziele.ziele.value(name);
        if (ziele.seit.contains(name))
            w.wochenzielSeit = ziele.seit.value(name);
    }
    w.fehler = spaltenwarnung(s);
    QList<QDate> uebungstage; // of the days the usual pause is taken from
    QList<QDate> alleTage;    // every practice day up to today
    for (const Tagesergebnis& tag : s.Ergebnisse_alle_list) {
        if (tag.AZAufg > 0 && (!w.letzteUebung || tag.Datum > *w.letzteUebung))
            w.letzteUebung = tag.Datum;
        if (tag.AZAufg > 0 && tag.Datum <= heute)
            alleTage << tag.Datum;
        const qint64 zurueck = tag.Datum.daysTo(heute);
        if (zurueck >= 0 && zurueck < kHilfePausenTage && tag.AZAufg > 0)
            uebungstage << tag.Datum;
        if (zurueck >= 0 && zurueck < 28)
            w.aufgaben4Wochen += tag.AZAufg;
        else if (zurueck >= 28 && zurueck < 84)
            w.aufgaben8WochenDavor += tag.AZAufg;
        const __int128 sekunden = __int128(tag.Minuten) * 60 + tag.Sekunden;
        if (zurueck >= 0 && zurueck <= 6) {
            w.aufgaben7 += tag.AZAufg;
            w.richtig7 += tag.AZrichtig;
            w.sekunden7 += sekunden;
        } else if (zurueck >= 7 && zurueck <= 34) {
            w.aufgaben28 += tag.AZAufg;
            w.richtig28 += tag.AZrichtig;
            w.sekunden28 += sekunden;
        }
    }
    if (w.letzteUebung)
        w.tageOhneUebung = w.letzteUebung->daysTo(heute);
    std::sort(uebungstage.begin(), uebungstage.end());
    w.pause = ueblichePause(uebungstage);
    // A book read only in part has days before the failure that are not
    // known: no story of it is told.
    std::sort(alleTage.begin(), alleTage.end());
    if (!alleTage.isEmpty())
        w.ersterUebungstag = alleTage.first();
    if (s.Warnung.isEmpty())
        geschichteFinden(w, alleTage, heute);

    // A book that could not be read at all tells nothing but why.
    if (!s.Fehler.isEmpty()) {
        w.unlesbar = true;
        signal(Hilfesignal::Buch, w.fehler);
        return w;
    }
    if (!w.letzteUebung) {
        signal(Hilfesignal::NieGeuebt, QStringLiteral("noch nie geübt"));
    } else if (w.tageOhneUebung >= schwellen.tageOhneUebung && (!w.pause || w.tageOhneUebung > *w.pause)) {
        // A pause no longer than the student's own rhythm is no signal.
        QString text = QStringLiteral("seit %1 Tagen nicht geübt").arg(w.tageOhneUebung);
        if (w.pause)
            text += QStringLiteral(" (sonst höchstens %1 %2)")
                        .arg(*w.pause)
                        .arg(*w.pause == 1 ? QStringLiteral("Tag") : QStringLiteral("Tage"));
        signal(Hilfesignal::OhneUebung, text);
    }
    // The slow decline: tasks a week of the last 4 weeks (A4 / 4) against
    // the 8 weeks before (A8 / 8): W4 <= (100 - D) % of W8, with W8 >= 20.
    const __int128 a4 = w.aufgaben4Wochen, a8 = w.aufgaben8WochenDavor;
    // It must hold now as well: the last 7 days at most (100 - D) % of a
    // week of the 8 (A7 <= (100 - D) % of A8 / 8), so that a student who is
    // back from a break with as much work as before is no decline.
    const __int128 bleibt = 100 - schwellen.abnahmeProzent;
    if (a8 >= 8 * kHilfeMindestAufgabenJeWoche && 200 * a4 <= bleibt * a8 && 800 * w.aufgaben7 <= bleibt * a8) {
        signal(Hilfesignal::Abnahme, QStringLiteral("Aufgaben je Woche %1%2 %").arg(kMinus).arg(eineNachkommastelle(100 * (a8 - 2 * a4), a8, false, komma)));
    }
    // The fall of the share, in points: 100 * (r28/a28 - r7/a7).
    if (w.aufgaben7 >= kHilfeMindestAufgaben && w.aufgaben28 >= kHilfeMindestAufgaben) {
        const __int128 fall = 100 * (w.richtig28 * w.aufgaben7 - w.richtig7 * w.aufgaben28);
        const __int128 nenner = w.aufgaben7 * w.aufgaben28;
        if (fall >= __int128(schwellen.anteilPunkte) * nenner)
            signal(Hilfesignal::Anteil,
                   QStringLiteral("Anteil richtig %1%2 Punkte").arg(kMinus).arg(eineNachkommastelle(fall, nenner, false, komma)));
    }
    // The week's time against a week before (a quarter of the 28 days).
    if (w.sekunden28 >= 4 * kHilfeMindestSekundenJeWoche && 400 * w.sekunden7 <= schwellen.zeitProzent * w.sekunden28) {
        signal(Hilfesignal::Zeit, QStringLiteral("Übungszeit %1%2 %")
                                      .arg(kMinus)
                                      .arg(eineNachkommastelle(100 * (w.sekunden28 - 4 * w.sekunden7), w.sekunden28, false, komma)));
    }
    // A goal is missed in a whole week of practice after it was agreed:
    // the last 7 days must lie after the day it was set and after the
    // first practice day.
    const QDate wochenanfang = heute.addDays(-6);
    const bool ganzeZielwoche = (!w.wochenzielSeit || *w.wochenzielSeit <= wochenanfang)
                             && w.ersterUebungstag && *w.ersterUebungstag <= wochenanfang;
    if (w.wochenziel && ganzeZielwoche && w.aufgaben7 < *w.wochenziel) {
        signal(Hilfesignal::Wochenziel, QStringLiteral("Wochenziel verfehlt: %1 von %2 Aufgaben")
                                            .arg(static_cast<qint64>(w.aufgaben7))
                                            .arg(*w.wochenziel));
    }
    if (!w.fehler.isEmpty())
        signal(Hilfesignal::Buch, w.fehler);
    if (w.wiederDaSeit)
        w.notizen << QStringLiteral("wieder da seit %1 (nach %2 %3 Pause)")
                         .arg(deutschesDatum(*w.wiederDaSeit))
                         .arg(w.pauseVorher)
                         .arg(w.pauseVorher == 1 ? QStringLiteral("Tag") : QStringLiteral("Tagen"));
    if (w.neuSeit)
        w.notizen << QStringLiteral("neu seit %1").arg(deutschesDatum(*w.neuSeit));
    return w;
}

QList<Hilfeauswertung> hilfeAuswertungen(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                                         const Wochenziele& ziele, QChar komma)
{
    QList<Hilfeauswertung> alle;
    for (const auto& [name, s] : nachNamenSortiert(statistiken))
        alle << hilfeAuswerten(name, s, heute, schwellen, ziele, komma);
    std::stable_sort(alle.begin(), alle.end(), [](const Hilfeauswertung& a, const Hilfeauswertung& b) {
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
        if (!w.hinweise.isEmpty())
            hinweise.insert(w.name, w.hinweise);
    }
    return hinweise;
}

QHash<QString, QStringList> hilfeHinweise(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                                          const Wochenziele& ziele)
{
    return hilfeHinweise(hilfeAuswertungen(statistiken, heute, schwellen, ziele));
}

void hinweiseSetzen(Datentabelle& tabelle, const QHash<QString, QStringList>& hinweise)
{
    tabelle.spaltenhinweise = QStringList(tabelle.spaltenzahl());
    for (qsizetype s = 1; s < tabelle.spaltenzahl(); ++s) {
        QStringList eigene = hinweise.value(tabelle.spalten[s]);
        eigene.removeAll(tabelle.spaltenwarnungen.value(s)); // said by the warning already
        if (!eigene.isEmpty())
            tabelle.spaltenhinweise[s] = QStringLiteral("Hinweise: ") + eigene.join(QStringLiteral("; "));
    }
}

Datentabelle hilfeTabelle(const Statistiken& statistiken, QDate heute, const Hilfeschwellen& schwellen,
                          bool dezimalkomma, const Wochenziele& ziele)
{
    return hilfeTabelle(hilfeAuswertungen(statistiken, heute, schwellen, ziele, dezimalkomma ? u',' : u'.'),
                        dezimalkomma, ziele.unlesbar);
}

Datentabelle hilfeTabelle(const QList<Hilfeauswertung>& auswertungen, bool dezimalkomma, bool zieleUnlesbar)
{
    Datentabelle t;
    if (auswertungen.isEmpty())
        return t;
    const QChar komma = dezimalkomma ? u',' : u'.';
    t.spalteHinzufuegen(QStringLiteral("Schüler"), true);
    t.spalteHinzufuegen(QStringLiteral("Hinweise"), true);
    t.namensspalte = 0;
    t.spalteHinzufuegen(QStringLiteral("Letzte Übung"));
    for (const char* titel : {"Tage ohne Übung", "Übliche Pause (Tage)", "Aufgaben 7 Tage", "Wochenziel (Aufgaben)",
                              "Aufgaben je Woche davor",
                              "Aufgaben je Woche (4 Wochen)", "Aufgaben je Woche (8 Wochen davor)",
                              "Anteil richtig 7 Tage (%)", "Anteil richtig davor (%)", "Änderung Anteil (Punkte)",
                              "Zeit 7 Tage (Minuten)", "Zeit je Woche davor (Minuten)"})
        t.spalteHinzufuegen(QString::fromUtf8(titel));
    for (const QString& spalte : t.spalten)
        t.spaltenerklaerungen << hilfeSpaltenerklaerung(spalte);

    const QString strich = QStringLiteral("-");
    qint64 nr = 0;
    for (const Hilfeauswertung& w : auswertungen) {
        QList<QVariant> zellen, werte;
        // A number is shown as text and kept as a number to sort by.
        const auto zahl = [&](__int128 zaehler, __int128 nenner, bool vorzeichen = false) {
            zellen << eineNachkommastelle(zaehler, nenner, vorzeichen, komma);
            werte << QVariant(double(zaehler) / double(nenner));
        };
        const auto text = [&](const QString& s) {
            zellen << s;
            werte << s;
        };
        const auto ganz = [&](qint64 n) {
            zellen << QString::number(n);
            werte << QVariant(n);
        };
        text(w.name);
        text((w.hinweise + w.notizen).join(QStringLiteral("; ")));
        if (w.unlesbar) {
            // A book that could not be read has no figures: a "-" each,
            // none a number that a sum or an average would count.
            while (zellen.size() < t.spaltenzahl())
                text(strich);
            t.zeilenschluessel << QVariant(nr++);
            t.zeilen << zellen;
            t.werte << werte;
            continue;
        }
        // German "11.12.2026" or machine "2026-12-11"; sorted by the latter.
        if (w.letzteUebung) {
            zellen << (dezimalkomma ? deutschesDatum(*w.letzteUebung) : w.letzteUebung->toString(Qt::ISODate));
            werte << w.letzteUebung->toString(Qt::ISODate);
        } else {
            text(strich);
        }
        w.letzteUebung ? ganz(w.tageOhneUebung) : text(strich);
        w.pause ? ganz(*w.pause) : text(strich);
        ganz(static_cast<qint64>(w.aufgaben7));
        zieleUnlesbar ? text(QStringLiteral("?")) : w.wochenziel ? ganz(*w.wochenziel) : text(strich);
        zahl(w.aufgaben28, 4);
        zahl(w.aufgaben4Wochen, 4);
        zahl(w.aufgaben8WochenDavor, 8);
        w.aufgaben7 > 0 ? zahl(100 * w.richtig7, w.aufgaben7) : text(strich);
        w.aufgaben28 > 0 ? zahl(100 * w.richtig28, w.aufgaben28) : text(strich);
        if (w.aufgaben7 > 0 && w.aufgaben28 > 0)
            zahl(100 * (w.richtig7 * w.aufgaben28 - w.richtig28 * w.aufgaben7), w.aufgaben7 * w.aufgaben28, true);
        else
            text(strich);
        zahl(w.sekunden7, 60);
        zahl(w.sekunden28, 4 * 60);
        t.zeilenschluessel << QVariant(nr++);
        t.zeilen << zellen;
        t.werte << werte;
    }
    return t;
}
