#pragma once

#include "daten/statistik.h"
#include "auswertung/diagrammdaten.h"
#include "fenster/diagramme/diagrammbild.h"
#include "zeichnen/diagrammstil.h"
#include "zeichnen/tagesdiagramm.h"

#include <QColor>
#include <QDialog>

class Dialoge;
class Diagrammansicht;
class QComboBox;
class QListWidget;
class QTabWidget;
class QVBoxLayout;

// "Diagramm": per chosen student the tasks per day (bars or lines), the share
// of right answers per day and the time per day over the last 7, 30, 90 days
// or every walked day, and a calendar of the past year; saved as PNG. The
// figures are the refresh's statistics, never read anew.
class Diagrammfenster : public QDialog
{
    Q_OBJECT

public:
    enum Zeitraum { Tage7, Tage30, Tage90, Alles };
    enum Reiter { Aufgaben, Anteil, Zeit, Kalender };

    Diagrammfenster(const Statistiken& statistiken, const QStringList& gewaehlt, Dialoge& dialoge,
                    QWidget* eltern = nullptr);

    void setZeitraum(Zeitraum z);
    void setLinien(bool linien);
    void setGewaehlt(const QStringList& namen);
    QStringList gewaehlt() const;
    int tage() const;

    Diagrammansicht* aufgaben() const { return m_aufgaben; }
    Diagrammansicht* anteil() const { return m_anteil; }
    Diagrammansicht* zeit() const { return m_zeit; }
    QTabWidget* reiter() const { return m_reiter; }
    QListWidget* schuelerliste() const { return m_schueler; }
    // Says how many of the students are shown while not all are ticked.
    QString hinweis() const;

    // "Als PNG speichern …": the shown tab as a picture with a head (title,
    // students, period) and, for the charts, every student's colour.
    void alsPngSpeichern();
    QImage bild() const;
    Bildkopf bildkopf() const;

private:
    void neuZeichnen();
    Tagesdiagramm diagramm(int reiter, const QList<Diagrammreihe>& reihen) const;
    QDate kalenderBis() const;
    Bildkopf bildkopf(const QList<Diagrammreihe>& reihen) const;

    Statistiken m_statistiken;
    Dialoge& m_dialoge;
    QListWidget* m_schueler;
    QComboBox* m_zeitraum;
    QComboBox* m_darstellung;
    class QLabel* m_hinweis;
    QTabWidget* m_reiter;
    Diagrammansicht* m_aufgaben;
    Diagrammansicht* m_anteil;
    Diagrammansicht* m_zeit;
    QWidget* m_kalender;
    QVBoxLayout* m_kalenderLayout;
};
