#pragma once

#include "auswertung/datentabelle.h"
#include "auswertung/tabellenexport.h"
#include "auswertung/zeitraum.h"

#include <QHash>
#include <QKeySequence>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class Dialoge;
class FesteSpalte;
class QAction;
class QLabel;
class QLineEdit;
class QPrinter;
class QTableView;
class QMenu;
class QPoint;
class Benutzereinstellungen;
class Zeitraumfeld;
class QToolBar;
class Tabellenfilter;
class Tabellenmodell;

// What the tutor made of a view that its table does not say: the sort, the
// search, the selected cells and the current one, the scroll position and
// the column widths set by hand. A tab made anew at a refresh takes it over
// from the view before. Rows are known by their first cell (a day, a figure,
// a student), columns by their titles, so what was chosen stays chosen
// wherever the new table puts it.
struct Ansichtszustand
{
    QString sortiertNach; // the column's title; empty: the table's own order
    Qt::SortOrder folge = Qt::AscendingOrder;
    QString suchtext;
    // A rectangle of selected cells; one over every row (or column) covers
    // every row (column) of the new table too.
    struct Auswahlblock
    {
        QStringList zeilen, spalten;
        bool alleZeilen = false, alleSpalten = false;
    };
    QList<Auswahlblock> auswahl;
    std::optional<QPair<QString, QString>> aktuell; // the current cell: row, column
    QPoint aktuellGezeigt;                          // where it stood (column, row)
    bool aktuellSichtbar = false;                   // and whether it was in view
    int waagerecht = 0, senkrecht = 0; // the scroll bars
    QHash<QString, int> breiten;       // column title -> width dragged by hand
};

// The spreadsheet-style view of a data table, used by every tab, with
// its own toolbar (copy, save as CSV, print and PDF, search, text size, and a
// chart where the tab offers one) and a status bar (rows and columns; for a
// selection its size and the sum and average of its numbers). Copying,
// saving and printing take the rows as shown: filtered and sorted.
class TabellenAnsicht : public QWidget
{
    Q_OBJECT

public:
    // How a tab uses the view (its user settings are benutzereinstellungen).
    struct Optionen
    {
        int breite = 0;              // pixels; 0 leaves the width to the layout
        int maximaleZellbreite = 0;  // pixels; 0 for Qt's default
        QList<QPair<int, int>> spaltenbreiten; // column -> preset width
        bool hoeheNachInhalt = false; // tall enough for every row (short tables)
        bool sortierbar = false;     // sort by clicking a column header
        bool spaltenJeSchueler = false; // a column per student: the search also finds names
        QString leertext;         // shown in the table while it has no rows
        QString druckErlaeuterung;   // printed under the title: what a cell says
        // The daily figures of the period in long form (decimal comma when
        // asked); no button for them without it.
        std::function<Datentabelle(bool dezimalkomma, const Zeitraum& zeitraum)> langform;
        QString langformName = QStringLiteral("Tageswerte");
        QString langformTipp = QStringLiteral(
            "Eine Zeile je Schüler und Übungstag, mit Zahlen zum Rechnen, als CSV-Datei speichern");
        // Opens a chart of the named students over the period; no chart
        // button without it.
        std::function<void(QWidget* eltern, const QStringList& namen, const Zeitraum& zeitraum)> diagramm;
        // Opens the student report of the named students; no button for it
        // without it. The students are the selected columns' titles, or with
        // schuelerJeZeile the selected rows' first cells (none selected: all).
        std::function<void(const QStringList& namen)> schuelerbericht;
        bool schuelerJeZeile = false;
        // Opens the class report; no button for it without it.
        std::function<void()> klassenbericht;
        // Numbers with a decimal point in the cells (values that are real
        // numbers): written with a comma in the German CSV.
        bool dezimalkommaImDeutschenCsv = false;
        // Said in the status bar after the counts (what could not be read).
        QString statushinweis;
        // One column whose cells are edited (F2, a double click), and a
        // command for the selected rows' students, both going to
        // bearbeiten(names, text) (see Tabellenmodell::setBearbeitbar).
        int bearbeitbareSpalte = -1;
        QString bearbeitenBefehl; // the context menu's entry, e.g. "Wochenziel …"
        std::function<bool(const QStringList& namen, const std::optional<QString>& text)> bearbeiten;
        // Further columns whose cells are edited the same way (the row's
        // student and the text typed).
        QList<QPair<int, std::function<bool(const QString& name, const QString& text)>>> weitereBearbeitbare;
        // Commands for the students of the selected rows (einzeln: for the
        // student of the current row alone), in the context menu after the
        // tools and by their keys from every widget of the tab.
        struct Befehl
        {
            QString text;
            QString name; // the action's object name
            QKeySequence taste = {};
            std::function<void(const QStringList& namen)> ausfuehren = {};
            bool einzeln = false;
        };
        QList<Befehl> befehle;
        // A valid day: the table's rows are days, and the toolbar offers a
        // period counted back from it (kept in benutzereinstellungen).
        QDate heute;
        Benutzereinstellungen* benutzereinstellungen = nullptr;
    };

    TabellenAnsicht(const Datentabelle& tabelle, const Optionen& optionen, Dialoge& dialoge,
                    const QString& titel, QWidget* eltern = nullptr);
    ~TabellenAnsicht() override;

    // The grid of cells (the QTableView) that shows the table.
    QTableView* raster() const { return m_raster; }
    // The first column, kept in view while the table scrolls sideways.
    QTableView* festeSpalte() const;
    Tabellenmodell* modell() const { return m_modell; }
    Tabellenfilter* filter() const { return m_filter; }
    QLineEdit* suchfeld() const { return m_suche; }
    // The period choice of a table of days; none elsewhere.
    Zeitraumfeld* zeitraumfeld() const { return m_zeitraum; }
    Zeitraum zeitraum() const;
    QString statusText() const;
    // When the shown figures were read ("Stand: 15.12.2026 14:03"), first in
    // the status bar; empty: not said.
    void setStand(const QString& stand);
    // What the empty table says: the hint where to start, or that the search
    // found nothing; empty while rows are shown.
    QString leerText() const;

    // The selected cells as tab-separated lines, as spreadsheets paste them.
    QString auswahlAlsTsv() const;
    void auswahlKopieren();
    void alsCsvSpeichern();
    void tageswerteSpeichern();
    void drucken();
    void druckvorschau();
    void alsPdfSpeichern();
    void aufDruckerAusgeben(QPrinter& drucker) const;
    void kopfGeklickt(int spalte);
    void diagrammOeffnen();
    void schuelerberichtOeffnen();
    // The context menu of a cell: the toolbar's tools and, where the column
    // may be sorted, "Aufsteigend / Absteigend sortieren nach dieser Spalte".
    // It lives until the next one is made (or the view goes).
    QMenu* kontextmenue(const QModelIndex& zelle);
    void sortieren(int spalte, Qt::SortOrder folge);
    // The students a report or chart is for: selected, else every one shown.
    QStringList gewaehlteSchueler() const;
    // The student of the current row (rows of students only), or none.
    QString aktuellerSchueler() const;
    // "Handbuch" ("?") at the toolbar's end, which runs oeffnen.
    void handbuchAnbieten(std::function<void()> oeffnen);
    // The view's state, and taking over that of a view of the same tab
    // (columns matched by their titles, students by name; what the new
    // table lacks is left out).
    Ansichtszustand zustand() const;
    void zustandUebernehmen(const Ansichtszustand& zustand);

    // Larger or smaller text in every table view, kept for the session.
    static void schriftAendern(int schritte);
    static int schriftzusatz();

private:
    void kontextmenueZeigen(QTableView* tabelle, const QPoint& punkt);
    QAction* aktion(const QString& text, const QString& name, const QString& tipp, const QKeySequence& taste,
                    void (TabellenAnsicht::*slot)());
    void schriftAnwenden();
    void csvSpeichern(const QString& titel, const QString& vorschlag,
                      const std::function<QByteArray(CsvVariante)>& inhalt);
    void spaltenbreitenSetzen();
    void breitenVonHandAnwenden();
    QString zeilenschluessel(int zeile) const;
    QStringList gezeigteTitel() const;
    int inhaltsbreite(int spalte) const;
    void statusAktualisieren();

    Dialoge& m_dialoge;
    QString m_titel;
    Optionen m_optionen;
    Tabellenmodell* m_modell;
    Tabellenfilter* m_filter;
    QTableView* m_raster;
    FesteSpalte* m_festeSpalte;
    QToolBar* m_werkzeuge;
    QLineEdit* m_suche;
    Zeitraumfeld* m_zeitraum = nullptr;
    QLabel* m_status;
    QString m_stand;
    QLabel* m_leer;
    QPointer<QMenu> m_kontextmenue;
    QList<QAction*> m_befehle; // the commands for students
    QHash<QString, int> m_vonHandBreiten; // column title -> width dragged by hand
    bool m_breitenSetzen = false;         // the program sizes the columns
    int m_sortierspalte = -1;
    Qt::SortOrder m_sortierfolge = Qt::AscendingOrder;
};
