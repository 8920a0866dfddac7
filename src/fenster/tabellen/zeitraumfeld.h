#pragma once

#include "auswertung/zeitraum.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class Benutzereinstellungen;

// The diary's choice of period: "Alle Tage" (the default), the last 7 days,
// 4 weeks, 3 months, this year, or "Von … bis …" with two dates that open a
// calendar. The choice is kept in the user's settings, when given.
class Zeitraumfeld : public QWidget
{
    Q_OBJECT

public:
    Zeitraumfeld(QDate heute, Benutzereinstellungen* einstellungen, QWidget* eltern = nullptr);

    Zeitraum zeitraum() const;
    QComboBox* auswahl() const { return m_wahl; }
    QDateEdit* vonFeld() const { return m_von; }
    QDateEdit* bisFeld() const { return m_bis; }

signals:
    void geaendert();

private:
    void uebernehmen();

    QDate m_heute;
    Benutzereinstellungen* m_benutzereinstellungen;
    QComboBox* m_wahl;
    QDateEdit* m_von;
    QDateEdit* m_bis;
};
