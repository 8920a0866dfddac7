#pragma once

#include "overview/datentabelle.h"

#include <QWidget>

class Dialoge;
class QLabel;
class QTableView;
class QToolBar;
class Tabellenmodell;

// The spreadsheet-style view of a data table with its own toolbar (copy the
// selection, save as CSV) and a status bar. Used by all three tabs.
class TabellenAnsicht : public QWidget
{
    Q_OBJECT

public:
    struct Einstellungen
    {
        int breite = 0;              // pixels; 0 leaves the width to the layout
        int maximaleZellbreite = 0;  // pixels; 0 for Qt's default
        QList<QPair<int, int>> spaltenbreiten; // column -> preset width
        bool hoeheNachInhalt = false; // tall enough for every row (short tables)
    };

    TabellenAnsicht(const Datentabelle& tabelle, const Einstellungen& einstellungen, Dialoge& dialoge,
                    const QString& titel, QWidget* eltern = nullptr);

    QTableView* tabelle() const { return m_ansicht; }
    Tabellenmodell* modell() const { return m_modell; }
    QString statusText() const;

    // The selected cells as tab-separated lines, as spreadsheets paste them.
    QString auswahlAlsTsv() const;
    void auswahlKopieren();
    void alsCsvSpeichern();

private:
    void spaltenbreitenSetzen(const Einstellungen& einstellungen);
    int inhaltsbreite(int spalte) const;

    Dialoge& m_dialoge;
    QString m_titel;
    Tabellenmodell* m_modell;
    QTableView* m_ansicht;
    QToolBar* m_werkzeuge;
    QLabel* m_status;
};
