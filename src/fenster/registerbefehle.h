#pragma once

#include "daten/besprechung.h"
#include "fenster/registerzugang.h"
#include "register/schueler.h"

#include <QDate>
#include <QObject>

#include <functional>
#include <optional>

class Dialoge;

// The commands that change the registry: a new student, several at once, a
// student deleted, renamed or given another book, weekly goals, marks of who
// was talked to and notes, and the offer to remove a student whose book is
// gone. Each goes through Registrierung (checked, all or nothing),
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
    // "Als besprochen markieren" (today) or "Markierung entfernen" for the
    // students; the note stays either way.
    void markieren(const QStringList& namen, bool besprochen);
    // The note typed into its cell (empty: none); false when it is refused
    // at once.
    bool notizSetzen(const QString& name, const QString& text);
    // "Umbenennen …" and "Übungsbuch ändern …" for one student (none given:
    // a box asks to choose one first).
    void umbenennen(const QString& name);
    void buchAendern(const QString& name);

signals:
    // The registry changed, or may differ from what the window shows: the
    // window is made anew from the file, then meldung (if any) is said in a
    // box under titel.
    void registerGeaendert(const QString& titel, const QString& meldung);
    // The goals file or the marks' file changed (or a change was refused).
    void zieleGeaendert();
    // The program ends (after the missing-book offer).
    void beendenVerlangt();

private:
    void aenderungBeenden(const QString& titel, const Registerantwort& antwort, const QString& erfolg);
    // Opens the chosen book as the reading will, beside the window's thread,
    // then runs weiter unless it is missing or no exercise book (a box under
    // titel says so, ending in nachsatz).
    void buchPruefen(const QString& titel, const QString& pfad, const QString& nachsatz,
                     std::function<void()> weiter);
    void besprechungAendern(const QStringList& namen, std::function<void(Besprechung&)> aenderung);
    void abgelehnt(const QString& titel, const QString& grund);
    void registerAbgleichen();

    const Registerzugang& m_zugang;
    const SchuelerVerzeichnis& m_schueler;
    std::function<QDate()> m_heute;
    Dialoge& m_dialoge;
};

