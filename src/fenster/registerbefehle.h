#pragma once

#include "fenster/registerzugang.h"
#include "register/schueler.h"

#include <QDate>
#include <QObject>

#include <functional>
#include <optional>

class Dialoge;

// The commands that change the registry: a new student, several at once, a
// student deleted, weekly goals, and the offer to remove a student whose
// book is gone. Each goes through Registrierung (checked, all or nothing),
// every look at the registry or a book beside the window's thread
// (Registerzugang, ohneZuWarten: a share that stops answering never freezes
// the window, and each step goes on from the event loop), and each ends
// alike: refused, a box says why and the window is brought in line with the
// file; done, the window is made anew and then a box says so. What the
// window has to do the commands say by signals.
class Registerbefehle : public QObject
{
    Q_OBJECT

public:
    // schueler: the registry as the window shows it; heute: today by the
    // window's clock, the day a goal is set on.
    Registerbefehle(const Registerzugang& zugang, const SchuelerVerzeichnis& schueler, std::function<QDate()> heute,
                    QObject* eltern = nullptr);

    void neuerSchueler();
    // vorschlag: the name the question offers (the one chosen in the list).
    void schuelerLoeschen(const QString& vorschlag);
    // "Mehrere Schüler anlegen …": several books chosen at once, named in a
    // table, registered in one write.
    void mehrereSchuelerAnlegen();
    // Sets the weekly goal of the students to text (empty: none), asking for
    // it where there is none (bisher: the goal the question offers); false
    // when nothing is written (cancelled or refused at once).
    bool wochenzielSetzen(const QStringList& namen, std::optional<QString> text, qint64 bisher);
    // Offers to remove a student whose book is missing; the program ends
    // then.
    void fehlendesBuch(const QString& name);

signals:
    // The registry changed, or may differ from what the window shows: the
    // window is made anew from the file, then meldung (if any) is said in a
    // box under titel.
    void registerGeaendert(const QString& titel, const QString& meldung);
    // The goals file changed (or a change of it was refused).
    void zieleGeaendert();
    // The program ends (after the missing-book offer).
    void beendenVerlangt();

private:
    void aenderungBeenden(const QString& titel, const Registerantwort& antwort, const QString& erfolg);
    void buchGeprueft(const QString& name, const QString& pfad, bool vorhanden, bool lesbar, const QString& grund);
    void abgelehnt(const QString& titel, const QString& grund);
    void registerAbgleichen();

    const Registerzugang& m_zugang;
    const SchuelerVerzeichnis& m_schueler;
    std::function<QDate()> m_heute;
    Dialoge& m_dialoge;
};

