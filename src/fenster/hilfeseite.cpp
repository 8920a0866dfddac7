/*
 * Loads, stores and edits the four thresholds for hints, and builds the table of students who may
 * need help. Hilfeschwellenzeile starts from the stored numbers; a change in a field goes into
 * m_schwellen, then to the settings, then out through m_geaendert. hilfeFuellen takes no
 * thresholds: it shows evaluations made beforehand, so a new limit reaches the table only when the
 * caller evaluates and fills again.
 */
#include "fenster/hilfeseite.h"

#include "fenster/dialoge/benutzereinstellungen.h"
#include "fenster/tabellen/tabellenansicht.h"
#include "fenster/uebersichtsseiten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Keys under which the numbers are stored. With a key changed, loading no longer finds what users
// have set.
const QString kTage = QStringLiteral("hilfe/tageOhneUebung");
const QString kPunkte = QStringLiteral("hilfe/anteilPunkte");
const QString kZeit = QStringLiteral("hilfe/zeitProzent");
const QString kAbnahme = QStringLiteral("hilfe/abnahmeProzent");

int ganzzahl(const Benutzereinstellungen& e, const QString& schluessel, int vorgabe, Schwellenbereich bereich)
{
    bool ok = false;
    const int wert = e.wert(schluessel, vorgabe).toInt(&ok);
    // A value that is no number or lies out of range is replaced by the default, not moved to the
    // nearest limit: were the range 1 to 100, a stored 250 would give vorgabe, not 100.
    return ok && wert >= bereich.von && wert <= bereich.bis ? wert : vorgabe;
}

} // namespace

Hilfeschwellen hilfeschwellenLaden(const Benutzereinstellungen& e)
{
    // A fresh Hilfeschwellen supplies the defaults, so they are not repeated here.
    const Hilfeschwellen v;
    // The values are matched by position, so their order must follow that of Hilfeschwellen.
    return Hilfeschwellen{ganzzahl(e, kTage, v.tageOhneUebung, kSchwelleTage),
                          ganzzahl(e, kPunkte, v.anteilPunkte, kSchwelleProzent),
                          ganzzahl(e, kZeit, v.zeitProzent, kSchwelleProzent),
                          ganzzahl(e, kAbnahme, v.abnahmeProzent, kSchwelleProzent)};
}

void hilfeschwellenSpeichern(Benutzereinstellungen& e, const Hilfeschwellen& s)
{
    // All four are written together: the first change to one field also stores the other three,
    // defaults included.
    e.setzen({{kTage, s.tageOhneUebung}, {kPunkte, s.anteilPunkte}, {kZeit, s.zeitProzent}, {kAbnahme, s.abnahmeProzent}});
}

// m_schwellen is loaded before the body runs, because the fields take their starting numbers from
// it.
Hilfeschwellenzeile::Hilfeschwellenzeile(Benutzereinstellungen& einstellungen, std::function<void()> geaendert, QWidget* eltern)
    : QWidget(eltern)
    , m_benutzereinstellungen(einstellungen)
    , m_geaendert(std::move(geaendert))
    , m_schwellen(hilfeschwellenLaden(einstellungen))
{
    setObjectName(QStringLiteral("hilfeschwellen"));
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(10, 10, 10, 0);
    zeile->addWidget(new QLabel(QStringLiteral("Hinweis, wenn:"), this));
    // The threshold is given twice, as the number to start with and as the member that later
    // changes go to; both must name the same one.
    feld(QStringLiteral("schwelleTage"), QStringLiteral("seit"), QStringLiteral("Tagen nicht geübt;"), kSchwelleTage,
         m_schwellen.tageOhneUebung, &Hilfeschwellen::tageOhneUebung)
        ->setToolTip(QStringLiteral("Hinweis, wenn seit so vielen Tagen keine Aufgabe gemacht wurde und das länger "
                                    "ist als die übliche Pause des Schülers"));
    feld(QStringLiteral("schwellePunkte"), QStringLiteral("Anteil richtig um"), QStringLiteral("Punkte gefallen;"),
         kSchwelleProzent, m_schwellen.anteilPunkte, &Hilfeschwellen::anteilPunkte)
        ->setToolTip(QStringLiteral("Hinweis, wenn der Anteil richtig der letzten 7 Tage so viele Punkte unter dem "
                                    "der 28 Tage davor liegt (mit mindestens 10 Aufgaben in beiden)"));
    feld(QStringLiteral("schwelleZeit"), QStringLiteral("Übungszeit höchstens"), QStringLiteral("% einer Woche davor;"),
         kSchwelleProzent, m_schwellen.zeitProzent, &Hilfeschwellen::zeitProzent)
        ->setToolTip(QStringLiteral("Hinweis, wenn die Übungszeit der letzten 7 Tage höchstens so viel Prozent einer "
                                    "Woche der 28 Tage davor ist (wenn die mindestens 30 Minuten hatte)"));
    feld(QStringLiteral("schwelleAbnahme"), QStringLiteral("Übung gesunken um mindestens"), QStringLiteral("%"), kSchwelleProzent,
         m_schwellen.abnahmeProzent, &Hilfeschwellen::abnahmeProzent)
        ->setToolTip(QStringLiteral("Hinweis, wenn die Aufgaben je Woche der letzten 4 Wochen mindestens so viel "
                                    "Prozent unter denen der 8 Wochen davor liegen (wenn das mindestens 20 je Woche "
                                    "waren)"));
    zeile->addStretch(1);
}

// Appends a label, a number field and a second label to the row, and ties the number to one member
// of m_schwellen through schwelle. The layout must exist by then. The field is returned so that
// the caller can add its tooltip.
QSpinBox* Hilfeschwellenzeile::feld(const QString& name, const QString& vorher, const QString& nachher,
                                     Schwellenbereich bereich, int wert, int Hilfeschwellen::*schwelle)
{
    auto* davor = new QLabel(vorher, this);
    auto* zahl = new QSpinBox(this);
    zahl->setObjectName(name);
    // The range has to come before the value: a new QSpinBox reaches only to 99 and would cut 100
    // down to that.
    zahl->setRange(bereich.von, bereich.bis);
    zahl->setValue(wert);
    // Joins the texts on both sides, as in "seit Tagen nicht geübt;", since the label before the
    // field says too little alone.
    zahl->setAccessibleName(vorher + u' ' + nachher);
    davor->setBuddy(zahl);
    layout()->addWidget(davor);
    layout()->addWidget(zahl);
    layout()->addWidget(new QLabel(nachher, this));
    // Connected after setValue, so building the row neither saves nor calls m_geaendert. Later
    // this runs for every new value, even while typing: 14 typed over an old number is reported as
    // 1, if that is in range, and then as 14.
    connect(zahl, &QSpinBox::valueChanged, this, [this, schwelle](int neu) {
        m_schwellen.*schwelle = neu;
        hilfeschwellenSpeichern(m_benutzereinstellungen, m_schwellen);
        if (m_geaendert)
            m_geaendert();
    });
    return zahl;
}

QKeySequence besprochenTaste()
{
    return QKeySequence(Qt::CTRL | Qt::Key_M);
}

// Must differ from besprochenTaste, here by Shift: Qt treats one key sequence on two active
// shortcuts as ambiguous and triggers neither.
QKeySequence unbesprochenTaste()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M);
}

TabellenAnsicht* hilfeFuellen(QWidget* rahmen, const QList<Hilfeauswertung>& auswertungen, bool zieleUnlesbar,
                              const QString& zielfehler, bool besprechungenUnlesbar, const QString& besprechungsfehler,
                              Dialoge& dialoge, const Hilfebefehle& befehle)
{
    const Datentabelle tabelle = hilfeTabelle(auswertungen, true, zieleUnlesbar, besprechungenUnlesbar);
    // A table without columns stands for having no students: rahmen gets the notice instead, and
    // callers must be ready for nullptr.
    if (tabelle.spaltenzahl() == 0) {
        ohneSchuelerZeigen(rahmen);
        return nullptr;
    }
    // The whole window wide: the signals come second and show whole.
    TabellenAnsicht::Optionen e;
    e.sortierbar = true;
    e.druckErlaeuterung = QStringLiteral("7 Tage: heute und die sechs Tage davor; davor: die 28 Tage vor diesen");
    e.schuelerbericht = befehle.bericht;
    e.klassenbericht = befehle.klassenbericht;
    e.schuelerJeZeile = true;
    e.dezimalkommaImDeutschenCsv = true;
    // Found by its heading, so the text must match the one in hilfeTabelle letter for letter;
    // otherwise indexOf gives -1.
    e.bearbeitbareSpalte = int(tabelle.spalten.indexOf(QStringLiteral("Wochenziel (Aufgaben)")));
    e.bearbeitenBefehl = QStringLiteral("Wochenziel …");
    e.bearbeiten = befehle.zielSetzen;
    // While the discussions cannot be read, the note column is not offered for editing, even if
    // notizSetzen is set.
    if (befehle.notizSetzen && !besprechungenUnlesbar)
        e.weitereBearbeitbare.append({int(tabelle.spalten.indexOf(QStringLiteral("Notiz"))), befehle.notizSetzen});
    if (befehle.markieren) {
        // Copied, since befehle may be gone when an entry is chosen. Both entries share this
        // callback and differ in the flag, true to mark and false to unmark; they pass on the
        // whole list of names.
        const auto markieren = befehle.markieren;
        e.befehle.append({QStringLiteral("Als besprochen markieren"), QStringLiteral("besprochen"), besprochenTaste(),
                          [markieren](const QStringList& namen) { markieren(namen, true); }});
        e.befehle.append({QStringLiteral("Markierung entfernen"), QStringLiteral("unbesprochen"), unbesprochenTaste(),
                          [markieren](const QStringList& namen) { markieren(namen, false); }});
    }
    // Takes a single student: the first name is used, or an empty string if there is none.
    if (befehle.umbenennen)
        e.befehle.append({QStringLiteral("Umbenennen …"), QStringLiteral("umbenennen"), {},
                          [f = befehle.umbenennen](const QStringList& namen) { f(namen.value(0)); }, true});
    if (befehle.buchAendern)
        e.befehle.append({QStringLiteral("Übungsbuch ändern …"), QStringLiteral("buchAendern"), {},
                          [f = befehle.buchAendern](const QStringList& namen) { f(namen.value(0)); }, true});
    // The text on new hints comes first in any case; a read error follows only if it has a text.
    // With zielfehler alone, the status has two parts with one dot between them.
    QStringList status{neueHinweiseText(mitNeuenHinweisen(auswertungen))};
    if (!zielfehler.isEmpty())
        status << QStringLiteral("Wochenziele \"?\": ") + zielfehler;
    if (!besprechungsfehler.isEmpty())
        status << QStringLiteral("Besprechungen \"?\": ") + besprechungsfehler;
    e.statushinweis = status.join(QStringLiteral("  ·  "));
    auto* ansicht = new TabellenAnsicht(tabelle, e, dialoge, hilfeTitel(), rahmen);
    // Only appends to the layout that rahmen must already have. Nothing here removes an earlier
    // table, so filling the same frame twice would show two.
    rahmen->layout()->addWidget(ansicht);
    return ansicht;
}
