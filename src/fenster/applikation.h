#pragma once

#include "auswertung/hilfe.h"
#include "daten/statistik.h"
#include "fenster/dialoge/benutzereinstellungen.h"
#include "fenster/registerbefehle.h"
#include "fenster/registerzugang.h"
#include "fenster/tabellen/tabellenansicht.h"
#include "lesen/buchspeicher.h"
#include "lesen/uhr.h"
#include "register/schueler.h"
#include "version.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class Dialoge;
class Handbuchfenster;
class Hilfeschwellenzeile;
class QMainWindow;
class QTabWidget;
class QWidget;
class Reiterfuehrung;
class Reiterseite;
class TabellenAnsicht;

// The tabs in the order of the tab bar. The first three are made first
// (tab1, tab2, tab3: diary, key figures, student list); the attention tab is
// put between the key figures and the settings.
enum class Reiter { Tagebuch, Kennzahlen, Hilfe, Einstellungen };
constexpr int kReiterzahl = 4;

// The program: the main window with its four tabs and the refresh that
// rebuilds them from the registry file and the exercise books. The commands
// that change the registry are Registerbefehle's; the buttons call them
// through here.
class Applikation : public QObject
{
    Q_OBJECT

public:
    struct Umgebung
    {
        Dialoge* dialoge = nullptr;
        QString ordner;              // where the registry file lives
        Uhr uhr = korvanta::_jetzt;
        // Ends the program at once with exit status 0 (after the missing-book
        // flow). By default it closes the window and leaves the event loop.
        std::function<void()> beenden;
        // The first refresh is left to the caller (the program shows the
        // window first and refreshes once it is on screen).
        bool ersterRefreshSpaeter = false;
        // The user's own settings (thresholds and the like): an INI file, or
        // empty for the user's usual place.
        QString benutzereinstellungen;
        // What books held is kept for the session (a refresh reads only the
        // books that changed) and, in this folder, from one start to the
        // next (empty: for the session only); zwischenspeichern false: every
        // refresh reads every book.
        bool zwischenspeichern = true;
        QString ablageordner;
    };

    Applikation(QMainWindow* fenster, Umgebung umgebung);

    static QString version() { return QStringLiteral(KORVANTA_VERSION); }

    // True once the program has to end (the missing-book flow ran); no
    // further box is shown then.
    bool beendet() const { return m_beendet; }

    // Rebuilds every tab: the one shown at once, the others from the same
    // reading when they are first shown or asked for. The registry and the
    // books are read beside the window's thread; the tabs are made, and then
    // danach runs, from the event loop once the reading is done (danach does
    // not run when the program ends instead). A refresh asked for while one
    // reads runs after it.
    void _refresh(std::function<void()> danach = {});
    // Whether a refresh or a command still waits for the storage.
    bool beschaeftigt() const;
    void Neuer_Schueler();
    void Schueler_loeschen();
    // "Mehrere Schüler anlegen …": several books chosen at once, named in a
    // table, registered in one write.
    void mehrereSchuelerAnlegen();

    const SchuelerVerzeichnis& Schueler() const { return m_schueler; }
    const Statistiken& statistiken() const { return m_statistiken; }
    QTabWidget* tabControl() const { return m_tabControl; }
    // A tab's page, its content frame (made anew at each refresh) and the
    // table view in it (none while it shows only a hint). The content of a
    // tab not yet shown since the refresh is made when asked for.
    QWidget* seite(Reiter reiter) const;
    QWidget* inhalt(Reiter reiter);
    TabellenAnsicht* ansicht(Reiter reiter);
    // The page "Wer braucht Hilfe?", after the key figures, and its content.
    QWidget* hilfeseite() const { return seite(Reiter::Hilfe); }
    QWidget* hilfeInhalt() { return inhalt(Reiter::Hilfe); }
    QDate heute() const { return m_heute; }
    // The handbook, at the section of the tab shown (F1, "Handbuch" on every
    // toolbar); made when first asked for.
    void handbuchZeigen();
    Handbuchfenster* handbuch() const { return m_handbuch; }
    // The handbook's section of each tab: its title.
    static QString handbuchAbschnitt(Reiter reiter);
    // The user's own settings (thresholds, period, folders of the dialogs).
    Benutzereinstellungen& benutzereinstellungen() const { return *m_benutzereinstellungen; }
    int W() const { return m_W; }
    int H() const { return m_H; }

private:
    void befehleVerbinden();
    // The students evaluated anew (the thresholds or goals changed, or the
    // books were read): the attention tab made anew, the column marks of the
    // diary and the key figures set.
    void hilfeAnzeigen();
    // A tab's content from the last reading: made now, or (for a tab not
    // shown) marked to be made when it is shown; what the tutor made of its
    // view so far carries over either way.
    void inhaltMachen(Reiter reiter);
    void inhaltVormerken(Reiter reiter);
    bool wartet(Reiter reiter) const;
    void zustandMerken(Reiter reiter);
    QWidget* neuerRahmen(Reiter reiter);
    void auswerten();
    void spaltenhinweiseSetzen(TabellenAnsicht& uebersicht);
    // Reads the weekly goals and the marks beside the registry (unreadable:
    // "?"), then evaluates the students anew.
    void zieleNeuLaden();
    // The refresh's steps: the registry and goals read, then the books.
    void refreshBeginnen();
    void registerGelesen(const SchuelerVerzeichnis& schueler);
    void begleitdatenUebernehmen(const Wochenziele& ziele, const QString& zielfehler, const Besprechungen& besprechungen,
                                 const QString& besprechungsfehler);
    struct Lesung;
    void buecherGelesen(const Lesung& lesung);
    void refreshBeendet(bool programmLaeuft);
    void berichtAnbieten(const QStringList& namen);
    void programmBeenden();
    QString ausgewaehlterSchueler();

    QMainWindow* m_fenster;
    Umgebung m_umgebung;
    Dialoge& m_dialoge;
    Registerzugang m_zugang;
    Registerbefehle* m_befehle = nullptr;
    int m_W = 0;
    int m_H = 0;
    QWidget* m_Hauptflaeche = nullptr;
    QTabWidget* m_tabControl = nullptr;
    Reiterfuehrung* m_reiterfuehrung = nullptr;
    Reiterseite* m_seiten[kReiterzahl] = {};
    QPointer<TabellenAnsicht> m_ansichten[kReiterzahl]; // the views made from the last reading
    bool m_vorgemerkt[kReiterzahl] = {};                 // a tab's content waits until it is shown
    bool m_liestBuecher = false;                         // a refresh reads: no tab is made meanwhile
    std::optional<Ansichtszustand> m_zustand[kReiterzahl]; // what the tutor made of its last view
    std::unique_ptr<Benutzereinstellungen> m_benutzereinstellungen;
    Hilfeschwellenzeile* m_schwellen = nullptr;
    QDate m_heute;
    SchuelerVerzeichnis m_schueler;
    Statistiken m_statistiken;
    Wochenziele m_ziele;
    QList<Hilfeauswertung> m_auswertungen;         // every student evaluated, for the attention tab
    QHash<QString, QStringList> m_hinweise;        // the column marks of the diary and the key figures
    QString m_stand; // "Stand: 15.12.2026 14:03", when the books were read
    QString m_zielfehler; // why the goals file could not be read
    Besprechungen m_besprechungen;
    QString m_besprechungsfehler; // why the marks' file could not be read
    // What the books held when they were read (none: every refresh reads
    // every book).
    std::shared_ptr<Buchspeicher> m_buchspeicher;
    bool m_refreshLaeuft = false;
    bool m_refreshNochmal = false;                  // asked for while one reads
    QList<std::function<void()>> m_nachDemRefresh; // what waits for the refresh
    bool m_beendet = false;
    bool m_registerAngelegt = false; // the first refresh made the registry file where it was missing
    Handbuchfenster* m_handbuch = nullptr;
};
