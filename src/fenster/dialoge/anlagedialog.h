#pragma once

#include "register/anlageliste.h"
#include "register/schueler.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "Mehrere Schüler anlegen": the chosen books in a table, each with its name
// to edit and a box to leave it out. A row that cannot be registered as it
// stands is marked with its reason, and "Anlegen" is only enabled while
// every chosen row can be.
class Anlagedialog : public QDialog
{
    Q_OBJECT

public:
    Anlagedialog(QList<Anlagezeile> zeilen, SchuelerVerzeichnis vorhanden, QWidget* eltern = nullptr);

    QList<Anlagezeile> zeilen() const { return m_zeilen; }
    QTableWidget* raster() const { return m_tabelle; }
    QPushButton* anlegenKnopf() const { return m_anlegen; }

private:
    void zeileGeaendert(int zeile);
    void pruefen();
    void namensspalteAnpassen();

    QList<Anlagezeile> m_zeilen;
    SchuelerVerzeichnis m_vorhanden;
    QTableWidget* m_tabelle = nullptr;
    QLabel* m_zusammenfassung = nullptr;
    QPushButton* m_anlegen = nullptr;
    bool m_fuellen = false;
};
