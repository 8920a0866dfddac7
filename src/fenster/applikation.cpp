#include "fenster/applikation.h"

#include "ausgabe/ausgabeschutz.h"
#include "auswertung/tabellenmodell.h"
#include "auswertung/uebersichten.h"
#include "fenster/bericht/berichtsausgabe.h"
#include "fenster/dialoge/nebenarbeit.h"
#include "fenster/dialoge/dialoge.h"
#include "fenster/einstellungsseite.h"
#include "fenster/handbuch/handbuchfenster.h"
#include "fenster/hilfeseite.h"
#include "fenster/reiterfuehrung.h"
#include "fenster/reiterseite.h"
#include "fenster/tabellen/tabellenansicht.h"
#include "fenster/uebersichtsseiten.h"
#include "dateien/mitfrist.h"
#include "lesen/alle_schueler.h"
#include "lesen/buchspeicher.h"
#include "start/zeitmarken.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace {

// What the attention tab keeps beside the registry: the weekly goals and
// the marks of who was talked to (unreadable: "?" each, with the reason).
// Read beside the window's thread.
struct Begleitdaten
{
    Wochenziele ziele;
    QString zielfehler;
    Besprechungen besprechungen;
    QString besprechungsfehler;
};

Begleitdaten begleitdatenLesen(const Registrierung& registrierung)
{
    Begleitdaten d;
    d.ziele.unlesbar = !registrierung.zieleLaden(d.ziele.ziele, d.zielfehler, &d.ziele.seit);
    d.besprechungen.unlesbar = !registrierung.besprechungenLaden(d.besprechungen.eintraege, d.besprechungsfehler);
    return d;
}

} // namespace

Applikation::Applikation(QMainWindow* fenster, Umgebung umgebung)
    : QObject(fenster)
    , m_fenster(fenster)
    , m_umgebung(std::move(umgebung))
    , m_dialoge(*m_umgebung.dialoge)
    , m_zugang(Registrierung(m_umgebung.ordner), fenster, this, *m_umgebung.dialoge)
{
    befehleVerbinden();
    if (m_umgebung.zwischenspeichern)
        m_buchspeicher = m_umgebung.ablageordner.isEmpty()
            ? std::make_shared<Buchspeicher>()
            : std::make_shared<Buchspeicher>(std::make_shared<Buchablage>(m_umgebung.ablageordner));

    // 1. The registry file is made where it is missing by the first refresh,
    // off the window's thread (its folder may be on a share that does not
    // answer).

    // 2. Maximised, titled. Without a window manager a maximised state is
    // not honoured, so the window also asks for the whole available screen.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        m_fenster->resize(s->availableGeometry().size());
    m_fenster->setWindowState(m_fenster->windowState() | Qt::WindowMaximized);
    m_fenster->setWindowTitle(QStringLiteral("Korvanta Supervisor (Version %1)").arg(version()));

    // 3. Screen size.
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    const QSize groesse = bildschirm ? bildschirm->size() : QSize(1280, 800);
    m_W = groesse.width();
    m_H = groesse.height();

    // 4. The main area, 10 pixels of padding on each side.
    m_Hauptflaeche = new QWidget(m_fenster);
    m_Hauptflaeche->setObjectName(QStringLiteral("Hauptflaeche"));
    m_Hauptflaeche->resize(m_W - 50, m_H - 150);
    auto* flaeche = new QVBoxLayout(m_Hauptflaeche);
    flaeche->setContentsMargins(10, 10, 10, 10);
    m_fenster->setCentralWidget(m_Hauptflaeche);

    // 5. The notebook with its four pages.
    m_tabControl = new QTabWidget(m_Hauptflaeche);
    m_tabControl->setObjectName(QStringLiteral("tabControl"));
    flaeche->addWidget(m_tabControl);
    // The diary fills its page; key figures in grid row 1; the student list
    // in row 2, below the buttons.
    const auto seitenAnlegen = [this](Reiter reiter, const QString& name, int inhaltszeile, const QString& titel) {
        m_seiten[int(reiter)] = new Reiterseite(name, inhaltszeile);
        m_tabControl->addTab(m_seiten[int(reiter)], titel);
    };
    seitenAnlegen(Reiter::Tagebuch, QStringLiteral("tab1"), -1, tagebuchTitel());
    seitenAnlegen(Reiter::Kennzahlen, QStringLiteral("tab2"), 1, kennzahlenTitel());
    seitenAnlegen(Reiter::Einstellungen, QStringLiteral("tab3"), 2, einstellungenTitel());
    // "Wer braucht Hilfe?" after the key figures; the settings stay last.
    m_benutzereinstellungen = std::make_unique<Benutzereinstellungen>(m_umgebung.benutzereinstellungen);
    m_seiten[int(Reiter::Hilfe)] = new Reiterseite(QStringLiteral("tabHilfe"), 2);
    m_schwellen = new Hilfeschwellenzeile(*m_benutzereinstellungen, [this] { hilfeAnzeigen(); });
    m_seiten[int(Reiter::Hilfe)]->kopfzeileSetzen(m_schwellen);
    m_tabControl->insertTab(int(Reiter::Hilfe), m_seiten[int(Reiter::Hilfe)], hilfeTitel());
    // A tab not shown since the refresh gets its content as it is shown,
    // before it is drawn (and before its table gets the focus below).
    connect(m_tabControl, &QTabWidget::currentChanged, this, [this](int i) {
        if (i >= 0 && i < kReiterzahl && wartet(Reiter(i)))
            inhaltMachen(Reiter(i));
    });

    // The tabs' keys and the focus in the shown tab's table.
    m_reiterfuehrung = new Reiterfuehrung(
        m_fenster, m_tabControl, [this](int i) { return i < kReiterzahl ? ansicht(Reiter(i)) : nullptr; },
        [this](int i) { return seite(Reiter(i)); });
    auto* beenden = new QAction(QStringLiteral("Beenden"), m_fenster);
    beenden->setObjectName(QStringLiteral("beenden"));
    beenden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    beenden->setShortcutContext(Qt::WindowShortcut);
    connect(beenden, &QAction::triggered, m_fenster, &QWidget::close);
    m_fenster->addAction(beenden);
    auto* handbuch = new QAction(QStringLiteral("Handbuch"), m_fenster);
    handbuch->setObjectName(QStringLiteral("handbuch"));
    handbuch->setShortcut(QKeySequence::HelpContents);
    handbuch->setShortcutContext(Qt::WindowShortcut);
    connect(handbuch, &QAction::triggered, this, &Applikation::handbuchZeigen);
    m_fenster->addAction(handbuch);

    // 6. The settings tab's buttons.
    Knoepfe knoepfe;
    knoepfe.neuerSchueler = [this] { Neuer_Schueler(); };
    knoepfe.schuelerLoeschen = [this] { Schueler_loeschen(); };
    knoepfe.mehrereAnlegen = [this] { mehrereSchuelerAnlegen(); };
    knoepfe.umbenennen = [this] { m_befehle->umbenennen(ausgewaehlterSchueler()); };
    knoepfe.buchAendern = [this] { m_befehle->buchAendern(ausgewaehlterSchueler()); };
    m_seiten[int(Reiter::Einstellungen)]->kopfzeileSetzen(knopfzeile(knoepfe));

    // 7. The first refresh.
    if (!m_umgebung.ersterRefreshSpaeter)
        _refresh();
}

// The registry's commands say what the window has to do: the window made
// anew from the file (then their box), the goals read again, the end.
void Applikation::befehleVerbinden()
{
    m_befehle = new Registerbefehle(m_zugang, m_schueler, [this] { return uhrzeitLesen(m_umgebung.uhr).heute; }, this);
    connect(m_befehle, &Registerbefehle::registerGeaendert, this, [this](const QString& titel, const QString& meldung) {
        _refresh([this, titel, meldung] {
            if (!meldung.isEmpty())
                m_dialoge.information(titel, meldung);
        });
    });
    connect(m_befehle, &Registerbefehle::zieleGeaendert, this, &Applikation::zieleNeuLaden);
    connect(m_befehle, &Registerbefehle::beendenVerlangt, this, &Applikation::programmBeenden);
}

QWidget* Applikation::seite(Reiter reiter) const
{
    return m_seiten[int(reiter)];
}

QWidget* Applikation::inhalt(Reiter reiter)
{
    if (wartet(reiter))
        inhaltMachen(reiter);
    return m_seiten[int(reiter)]->inhalt();
}

TabellenAnsicht* Applikation::ansicht(Reiter reiter)
{
    if (wartet(reiter))
        inhaltMachen(reiter);
    return m_ansichten[int(reiter)];
}

// Whether the tab's content waits to be made and can be made now.
bool Applikation::wartet(Reiter reiter) const
{
    return m_vorgemerkt[int(reiter)] && !m_liestBuecher;
}

// What the tutor made of the tab's view (sort, search, choice, scroll,
// widths), to carry into the next one; a state still waiting for its view
// is kept.
void Applikation::zustandMerken(Reiter reiter)
{
    const int i = int(reiter);
    if (m_vorgemerkt[i])
        return;
    const TabellenAnsicht* alte = m_ansichten[i];
    m_zustand[i] = alte ? std::optional(alte->zustand()) : std::nullopt;
}

void Applikation::inhaltVormerken(Reiter reiter)
{
    const int i = int(reiter);
    // The old content goes now: it shows the reading before.
    neuerRahmen(reiter);
    m_vorgemerkt[i] = true;
}

// The tab's content frame made anew, what the tutor made of the old view
// kept; the old view's keys leave the page with it.
QWidget* Applikation::neuerRahmen(Reiter reiter)
{
    const int i = int(reiter);
    zustandMerken(reiter);
    if (const TabellenAnsicht* alte = m_ansichten[i]) {
        for (QAction* taste : alte->actions())
            m_seiten[i]->removeAction(taste);
    }
    m_ansichten[i] = nullptr;
    return m_seiten[i]->neuerInhalt();
}

// What is shown comes wholly from the registry and the books; only what the
// tutor made of each view carries over into the new one.
void Applikation::inhaltMachen(Reiter reiter)
{
    const int i = int(reiter);
    QWidget* rahmen = neuerRahmen(reiter);
    m_vorgemerkt[i] = false;
    const auto bericht = [this](const QStringList& namen) { berichtAnbieten(namen); };
    TabellenAnsicht* neue = nullptr;
    switch (reiter) {
    case Reiter::Tagebuch:
        neue = tagebuchFuellen(rahmen, m_statistiken, m_W, m_dialoge, m_heute, m_benutzereinstellungen.get(), bericht);
        break;
    case Reiter::Kennzahlen:
        neue = kennzahlenFuellen(rahmen, m_statistiken, m_W, m_dialoge, bericht);
        break;
    case Reiter::Hilfe: {
        Hilfebefehle befehle;
        befehle.zielSetzen = [this](const QStringList& namen, const std::optional<QString>& text) {
            return m_befehle->wochenzielSetzen(namen, text, namen.size() == 1 ? m_ziele.ziele.value(namen.first()) : 0);
        };
        befehle.notizSetzen = [this](const QString& name, const QString& text) {
            return m_befehle->notizSetzen(name, text);
        };
        befehle.markieren = [this](const QStringList& namen, bool besprochen) { m_befehle->markieren(namen, besprochen); };
        befehle.umbenennen = [this](const QString& name) { m_befehle->umbenennen(name); };
        befehle.buchAendern = [this](const QString& name) { m_befehle->buchAendern(name); };
        befehle.bericht = bericht;
        befehle.klassenbericht = [this] {
            klassenberichtAnbieten(m_fenster, m_dialoge, m_statistiken, m_heute, m_schwellen->schwellen(), m_ziele,
                                   m_besprechungen, m_stand);
        };
        neue = hilfeFuellen(rahmen, m_auswertungen, m_ziele.unlesbar, m_zielfehler, m_besprechungen.unlesbar,
                            m_besprechungsfehler, m_dialoge, befehle);
        break;
    }
    case Reiter::Einstellungen:
        neue = schuelerlisteFuellen(rahmen, m_schueler, m_W, m_dialoge, bericht,
                                    [this](const QString& name) { m_befehle->umbenennen(name); },
                                    [this](const QString& name) { m_befehle->buchAendern(name); });
        break;
    }
    static constexpr std::array<const char*, kReiterzahl> gebaut = {"Tagebuch gebaut", "Kennzahlen gebaut",
                                                                    "Hilfe gebaut", "Schülerliste gebaut"};
    zeitmarke(gebaut.at(std::size_t(i)));
    m_ansichten[i] = neue;
    if (neue) {
        if (m_zustand[i])
            neue->zustandUebernehmen(*m_zustand[i]);
        if (reiter == Reiter::Tagebuch || reiter == Reiter::Kennzahlen)
            spaltenhinweiseSetzen(*neue);
        neue->setStand(m_stand);
        neue->handbuchAnbieten([this] { handbuchZeigen(); });
        // The table's keys work from every widget of its tab (the buttons of
        // the settings tab and the thresholds of the attention tab included).
        m_seiten[i]->addActions(neue->actions());
    }
    // Shown with its page at once (the layout would show it only once the
    // events waiting are done, after the page may have been drawn).
    rahmen->show();
}

// Every student evaluated once, from the last reading and the thresholds
// and goals as they are now: the attention tab and the column marks of the
// diary and the key figures come from the same evaluations.
void Applikation::auswerten()
{
    m_auswertungen = hilfeAuswertungen(m_statistiken, m_heute, m_schwellen->schwellen(), m_ziele, u',', m_besprechungen);
    m_hinweise = hilfeHinweise(m_auswertungen);
}

// The students with signals marked in the column titles.
void Applikation::spaltenhinweiseSetzen(TabellenAnsicht& uebersicht)
{
    Datentabelle markiert = uebersicht.modell()->tabelle();
    hinweiseSetzen(markiert, m_hinweise);
    uebersicht.modell()->setSpaltenhinweise(markiert.spaltenhinweise);
}

// The weekly goals and the marks beside the registry, read off the
// window's thread; the students evaluated anew with them.
void Applikation::zieleNeuLaden()
{
    auto daten = std::make_shared<Begleitdaten>();
    m_zugang.amRegisterMitAusgang(
        QStringLiteral("Wer braucht Hilfe?"), false,
        [daten](const Registrierung& r, Registerantwort&) { *daten = begleitdatenLesen(r); },
        [this, daten](Abgewartet abgewartet, const Registerantwort&) {
            if (abgewartet == Abgewartet::FensterGeschlossen)
                return;
            if (abgewartet != Abgewartet::Ja) {
                *daten = {};
                daten->ziele.unlesbar = daten->besprechungen.unlesbar = true;
                daten->zielfehler = QStringLiteral("Das Warten auf die Datei der Wochenziele wurde abgebrochen");
                daten->besprechungsfehler = QStringLiteral("Das Warten auf die Datei der Besprechungen wurde abgebrochen");
            }
            begleitdatenUebernehmen(daten->ziele, daten->zielfehler, daten->besprechungen, daten->besprechungsfehler);
            hilfeAnzeigen();
        });
}

void Applikation::begleitdatenUebernehmen(const Wochenziele& ziele, const QString& zielfehler,
                                          const Besprechungen& besprechungen, const QString& besprechungsfehler)
{
    m_ziele = ziele;
    m_zielfehler = zielfehler;
    m_besprechungen = besprechungen;
    m_besprechungsfehler = besprechungsfehler;
}

// The attention tab and the marks of the students with signals in the column
// titles of the diary and the key figures, from the statistics of the last
// refresh and the thresholds as they are now.
void Applikation::hilfeAnzeigen()
{
    if (m_liestBuecher)
        return; // the refresh evaluates every student once its reading is done
    auswerten();
    for (Reiter reiter : {Reiter::Tagebuch, Reiter::Kennzahlen}) {
        if (TabellenAnsicht* uebersicht = m_ansichten[int(reiter)])
            spaltenhinweiseSetzen(*uebersicht);
    }
    if (m_tabControl->currentWidget() != hilfeseite()) {
        inhaltVormerken(Reiter::Hilfe);
        return;
    }
    // Made anew from the figures, the focus kept.
    m_reiterfuehrung->neuMachenMitFokus(int(Reiter::Hilfe), [this] { inhaltMachen(Reiter::Hilfe); });
}

bool Applikation::beschaeftigt() const
{
    return m_refreshLaeuft || Nebenarbeit::laeuft();
}

void Applikation::_refresh(std::function<void()> danach)
{
    if (danach)
        m_nachDemRefresh << std::move(danach);
    if (m_refreshLaeuft) {
        m_refreshNochmal = true;
        return;
    }
    m_refreshLaeuft = true;
    refreshBeginnen();
}

// The registry and the goals are read off the window's thread, as the books
// are: a share that does not answer leaves the window answering.
void Applikation::refreshBeginnen()
{
    auto schueler = std::make_shared<SchuelerVerzeichnis>();
    auto daten = std::make_shared<Begleitdaten>();
    auto anlegefehler = std::make_shared<QString>();
    // The first one may make the file: stopped, it may still be made later.
    const bool anlegen = !m_registerAngelegt;
    m_zugang.amRegisterMitAusgang(
        QStringLiteral("Korvanta Supervisor"), anlegen,
        [schueler, daten, anlegefehler, anlegen](const Registrierung& r, Registerantwort& a) {
            // No output of the program may land on it, its goals or its books.
            registrierungSchuetzen(r.dateipfad());
            // Once, at start: the file exists from then on.
            QString grund;
            if (anlegen && !r.sicherstellen(grund))
                *anlegefehler = grund; // said after the wait; the reading goes on
            a.ok = r.laden(*schueler, a.grund);
            *daten = begleitdatenLesen(r);
        },
        [this, schueler, daten, anlegefehler](Abgewartet abgewartet, const Registerantwort& antwort) {
            if (abgewartet == Abgewartet::FensterGeschlossen)
                return refreshBeendet(false);
            if (abgewartet == Abgewartet::Abgebrochen)
                return refreshBeendet(true); // the window shows what it showed before
            m_registerAngelegt = true;
            if (!anlegefehler->isEmpty())
                m_zugang.fehlerMelden(QStringLiteral("Korvanta Supervisor"), *anlegefehler);
            if (!antwort.ok)
                m_zugang.fehlerMelden(QStringLiteral("Korvanta Supervisor"), antwort.grund);
            begleitdatenUebernehmen(daten->ziele, daten->zielfehler, daten->besprechungen, daten->besprechungsfehler);
            registerGelesen(*schueler);
        });
}

// What the reading of the books gave: the first missing book, or the
// students' figures as of one clock reading.
struct Applikation::Lesung
{
    QString fehlend;
    Uhrzeit zeit;
    Statistiken statistiken;
};

void Applikation::registerGelesen(const SchuelerVerzeichnis& schueler)
{
    // From here until the views are made anew the registry is new and the
    // reading not yet done: a tab not made since the last refresh is not
    // made now, should it be shown meanwhile (it would show a half reading).
    m_liestBuecher = true;
    m_schueler = schueler;
    m_statistiken.clear();
    zeitmarke("Registrierung gelesen");

    // Every look at the books happens beside this thread: it stays free for
    // the window, however long a share takes to answer.
    auto lesung = std::make_shared<Lesung>();
    Nebenarbeit::Auftrag auftrag;
    auftrag.buecher = int(schueler.size());
    auftrag.haeltAn = true; // "Abbrechen" shows what was read
    Nebenarbeit::starten(
        m_fenster, this, auftrag,
        [lesung, schueler, speicher = m_buchspeicher, uhr = m_umgebung.uhr](Arbeitsstand& stand) {
            Lesebegleiter begleiter;
            begleiter.speicher = speicher.get(); // none: every book is read
            begleiter.zwischendurch = [&stand](int fertig, int, const QString& name) {
                stand.melden(fertig, name);
                return !stand.anhalten;
            };
            // A missing book ends the program: the first in name order is
            // offered for removal before any book is read.
            const QStringList fehlend = fehlendeBuecher(schueler, begleiter, &begleiter.ohneAntwort);
            if (!fehlend.isEmpty()) {
                lesung->fehlend = fehlend.first();
                return;
            }
            // One clock reading: the books' day walks and "today" of the
            // attention tab are the same moment (read at start and after
            // each change only: every tab says when).
            lesung->zeit = uhrzeitLesen(uhr);
            const QString jetzt = lesung->zeit.jetzt;
            lesung->statistiken = alleSchuelerLesen(schueler, [jetzt] { return jetzt; }, begleiter);
            leseresteFreigeben();
        },
        [this, lesung](Abgewartet abgewartet) {
            if (abgewartet == Abgewartet::FensterGeschlossen) {
                // The window was closed while the books were read: the
                // program ends, nothing more is built.
                m_liestBuecher = false;
                return refreshBeendet(false);
            }
            buecherGelesen(*lesung);
        });
}

void Applikation::buecherGelesen(const Lesung& lesung)
{
    m_liestBuecher = false;
    if (!lesung.fehlend.isEmpty()) {
        m_befehle->fehlendesBuch(lesung.fehlend);
        return refreshBeendet(false);
    }
    zeitmarke("Bücher gelesen");
    // What was read anew goes to the store on disk beside the window, after
    // the figures: the next start reads only what changed from then on.
    if (m_buchspeicher && m_buchspeicher->mitAblage())
        nebenherStarten([speicher = m_buchspeicher] { speicher->sichern(); });
    // After "Abbrechen" the books not read are marked as such.
    m_heute = lesung.zeit.heute;
    m_stand = lesung.zeit.stand;
    m_statistiken = lesung.statistiken;
    // The tab shown is made now, the others when they are first shown: the
    // first picture shows the figures and waits for no tab out of sight.
    auswerten();
    const int gezeigt = m_tabControl->currentIndex();
    for (int i = 0; i < kReiterzahl; ++i) {
        if (i == gezeigt)
            inhaltMachen(Reiter(i));
        else
            inhaltVormerken(Reiter(i));
    }
    m_reiterfuehrung->fokusInDieTabelle();
    refreshBeendet(true);
}

// A refresh asked for meanwhile runs now; else what waited for this one.
void Applikation::refreshBeendet(bool programmLaeuft)
{
    m_refreshLaeuft = false;
    if (!programmLaeuft || m_beendet) {
        m_nachDemRefresh.clear();
        m_refreshNochmal = false;
        return;
    }
    if (m_refreshNochmal) {
        m_refreshNochmal = false;
        m_refreshLaeuft = true;
        refreshBeginnen();
        return;
    }
    const auto danach = std::exchange(m_nachDemRefresh, {});
    for (const auto& f : danach)
        f();
}

void Applikation::Neuer_Schueler()
{
    m_befehle->neuerSchueler();
}

void Applikation::Schueler_loeschen()
{
    m_befehle->schuelerLoeschen(ausgewaehlterSchueler());
}

void Applikation::mehrereSchuelerAnlegen()
{
    m_befehle->mehrereSchuelerAnlegen();
}

void Applikation::programmBeenden()
{
    m_beendet = true;
    if (m_umgebung.beenden) {
        m_umgebung.beenden();
        return;
    }
    m_fenster->close();
    QCoreApplication::exit(0);
}

// "Schülerbericht …" from any tab: the refresh's statistics and day, the
// thresholds as they are now.
void Applikation::berichtAnbieten(const QStringList& namen)
{
    schuelerberichtAnbieten(m_fenster, m_dialoge, m_statistiken, namen, m_heute, m_schwellen->schwellen(), m_ziele);
}

QString Applikation::handbuchAbschnitt(Reiter reiter)
{
    switch (reiter) {
    case Reiter::Tagebuch:
        return tagebuchTitel();
    case Reiter::Kennzahlen:
        return kennzahlenTitel();
    case Reiter::Hilfe:
        return hilfeTitel();
    case Reiter::Einstellungen:
        return einstellungenTitel();
    }
    return {};
}

void Applikation::handbuchZeigen()
{
    if (!m_handbuch)
        m_handbuch = new Handbuchfenster(m_fenster);
    const int gezeigt = m_tabControl->currentIndex();
    m_handbuch->zeigen(gezeigt >= 0 && gezeigt < kReiterzahl ? handbuchAbschnitt(Reiter(gezeigt)) : QString());
}

// The name in the student list's row that holds the current selection.
QString Applikation::ausgewaehlterSchueler()
{
    const TabellenAnsicht* liste = ansicht(Reiter::Einstellungen);
    if (!liste)
        return {};
    const QModelIndexList auswahl = liste->raster()->selectionModel()->selectedIndexes();
    if (auswahl.isEmpty())
        return {};
    return auswahl.first().siblingAtColumn(0).data(Tabellenmodell::WertRolle).toString();
}
