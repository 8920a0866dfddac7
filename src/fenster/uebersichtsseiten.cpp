/*
 * Fills the frames of the two overview tabs, the diary and the key figures. Both public fill
 * functions build their own table and title, then pass through one shared helper, whose tagebuch
 * flag picks sorting, height, long-form export and period options. The helper adds a table view to
 * the frame's layout, or the starting hint if the table has no columns.
 */
#include "fenster/uebersichtsseiten.h"

#include "fenster/diagramme/diagrammfenster.h"
#include "fenster/tabellen/tabellenansicht.h"
#include "auswertung/uebersichten.h"
#include "auswertung/zeitraum.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

QString ohneSchuelerLeertext()
{
    return QStringLiteral("Noch keine Schüler eingetragen. Unter „Einstellungen“ legt „Neuer Schüler“ einen an, "
                          "„Mehrere Schüler anlegen …“ eine ganze Klasse auf einmal.");
}

void ohneSchuelerZeigen(QWidget* rahmen)
{
    auto* hinweis = new QLabel(ohneSchuelerLeertext(), rahmen);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setWordWrap(true);
    rahmen->layout()->addWidget(hinweis);
    // The stretch takes the spare height, so the hint stays at the top. The cast is unchecked: the
    // frame must already have a QVBoxLayout.
    static_cast<QVBoxLayout*>(rahmen->layout())->addStretch(1);
}

namespace {

TabellenAnsicht* fuellen(QWidget* rahmen, const Datentabelle& tabelle, const QString& titel, int bildschirmbreite,
             Dialoge& dialoge, const Statistiken& statistiken, bool tagebuch, QDate heute = {},
             Benutzereinstellungen* benutzereinstellungen = nullptr, const Berichtsaufruf& bericht = {})
{
    // A table without columns counts as having no students; callers then get a null pointer
    // instead of a view.
    if (tabelle.spaltenzahl() == 0) {
        ohneSchuelerZeigen(rahmen);
        return nullptr;
    }
    TabellenAnsicht::Optionen e;
    e.breite = bildschirmbreite - 250;
    // The diary sorts by date or by a student's tasks; the key-figure rows
    // have their fixed order and show all ten rows.
    e.sortierbar = tagebuch;
    e.spaltenJeSchueler = true;
    e.hoeheNachInhalt = !tagebuch;
    if (tagebuch) {
        e.druckErlaeuterung = QStringLiteral("Aufgaben (Anteil richtig, Zeit mm:ss)");
        // The statistics are captured by value because the view calls this after fuellen has
        // returned. The period is applied at each call, so the export follows the current choice.
        e.langform = [statistiken](bool dezimalkomma, const Zeitraum& zeitraum) {
            return tageLangform(imZeitraum(statistiken, zeitraum), dezimalkomma);
        };
        e.heute = heute;
        e.benutzereinstellungen = benutzereinstellungen;
    } else {
        // The period is ignored here: key figures cover all the statistics passed in.
        e.langform = [statistiken](bool dezimalkomma, const Zeitraum&) {
            return kennzahlenJeSchueler(statistiken, dezimalkomma);
        };
        e.langformName = QStringLiteral("Kennzahlen je Schüler");
        e.langformTipp = QStringLiteral("Eine Zeile je Schüler, jede Kennzahl als Zahl in einer Spalte, als "
                                        "CSV-Datei speichern");
    }
    // dialoge is captured by reference and must outlive the view. show() returns at once, so
    // several chart windows can be open together.
    e.diagramm = [statistiken, &dialoge](QWidget* eltern, const QStringList& namen, const Zeitraum& zeitraum) {
        auto* fenster = new Diagrammfenster(imZeitraum(statistiken, zeitraum), namen, dialoge, eltern);
        fenster->show();
    };
    e.schuelerbericht = bericht;
    auto* ansicht = new TabellenAnsicht(tabelle, e, dialoge, titel, rahmen);
    rahmen->layout()->addWidget(ansicht);
    return ansicht;
}

} // namespace

TabellenAnsicht* tagebuchFuellen(QWidget* rahmen, const Statistiken& statistiken, int bildschirmbreite, Dialoge& dialoge,
                                 QDate heute, Benutzereinstellungen* benutzereinstellungen, const Berichtsaufruf& bericht)
{
    // The default argument is an invalid date, which becomes today's.
    return fuellen(rahmen, tagebuchTabelle(statistiken), tagebuchTitel(), bildschirmbreite, dialoge, statistiken, true,
            heute.isValid() ? heute : QDate::currentDate(), benutzereinstellungen, bericht);
}

TabellenAnsicht* kennzahlenFuellen(QWidget* rahmen, const Statistiken& statistiken, int bildschirmbreite,
                                   Dialoge& dialoge, const Berichtsaufruf& bericht)
{
    // The empty date and null settings are not read when tagebuch is false.
    return fuellen(rahmen, kennzahlenTabelle(statistiken), kennzahlenTitel(), bildschirmbreite, dialoge, statistiken, false,
            {}, nullptr, bericht);
}
