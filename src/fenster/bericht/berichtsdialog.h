#pragma once

#include "fenster/bericht/berichtswahl.h"

#include <QDate>

#include <QDialog>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QDateEdit;

// "Schülerbericht": which students (said, not chosen here), the period (the
// last 4 weeks by default, the last month, the last 3 months or from … to
// …, each with its dates), a remark per student, and where the pages go: a
// PDF file (or one per student), the printer, or a preview first.
// "Klassenbericht" (klasse): the class's students, the period (the last 7
// days by default, last week from Monday to Sunday, the last month or from
// … to …) and where the pages go.
class Berichtsdialog : public QDialog
{
    Q_OBJECT

public:
    Berichtsdialog(const QStringList& namen, QDate heute, QWidget* eltern = nullptr, bool klasse = false);

    Berichtswahl wahl() const;
    QComboBox* zeitraumwahl() const { return m_wahl; }

private:
    void fertig(Berichtswahl::Ausgabe ausgabe);
    void knoepfeAnlegen(QBoxLayout* haupt);

    QDate m_heute;
    QList<QPair<QString, Zeitraumwahl>> m_wahlen; // the periods offered
    QComboBox* m_wahl;
    QDateEdit* m_von;
    QDateEdit* m_bis;
    QList<QPlainTextEdit*> m_bemerkungen;
    QCheckBox* m_jeSchueler = nullptr;
    Berichtswahl::Ausgabe m_ausgabe = Berichtswahl::Ausgabe::Pdf;
};
