#pragma once

#include "register/registrierung.h"
#include "register/schueler.h"
#include "fenster/dialoge/ohnezuwarten.h"

#include <QDate>

#include <functional>
#include <optional>

class Dialoge;
class QMainWindow;

// What a look at or change of the registry gave: whether it worked, why
// not, how many entries it concerned, a text it found.
struct Registerantwort
{
    bool ok = false;
    QString grund;
    qsizetype anzahl = 0;
    QString text;
};

// The commands that change the registry: a new student, several at once, a
// student deleted, weekly goals, and the offer to remove a student whose
// book is gone. Each goes through Registrierung (checked, all or nothing),
// every look at the registry or a book beside the window's thread
// (ohneZuWarten: a share that stops answering never freezes the window, and
// each step goes on from the event loop), and each ends alike: refused, a
// box says why and the window is brought in line with the file; done, the
// tabs are made anew and then a box says so.
class Registerbefehle
{
public:
    // What the commands need of the window.
    struct Fenster
    {
        QMainWindow* fenster = nullptr;
        // What the commands' steps belong to: gone, no step follows.
        QObject* kontext = nullptr;
        Dialoge* dialoge = nullptr;
        // The registry as the window shows it.
        std::function<const SchuelerVerzeichnis&()> schueler;
        // Makes the tabs anew from the file, then runs danach (not when the
        // program ends instead).
        std::function<void(std::function<void()> danach)> refresh;
        // The goals file changed (or a change of it was refused).
        std::function<void()> zieleGeaendert;
        // Ends the program (after the missing-book offer).
        std::function<void()> beenden;
        // Today, by the window's clock: the day a goal is set on.
        std::function<QDate()> heute;
    };

    Registerbefehle(Registrierung registrierung, Fenster fenster);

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

    // Runs arbeit with a copy of the registry beside the window's thread
    // (see ohneZuWarten), then dann with how the wait ended and the answer;
    // when the user stopped waiting, a box under titel says so first
    // (aenderung: the work was to change the registry).
    using Registerarbeit = std::function<void(const Registrierung&, Registerantwort&)>;
    void amRegisterMitAusgang(const QString& titel, bool aenderung, Registerarbeit arbeit,
                              std::function<void(Abgewartet, const Registerantwort&)> dann) const;
    // The same, dann only once arbeit is done.
    void amRegister(const QString& titel, bool aenderung, Registerarbeit arbeit,
                    std::function<void(const Registerantwort&)> dann) const;
    // The box that says why something failed ("FEHLER: " and the reason).
    void fehlerMelden(const QString& titel, const QString& grund) const;

private:
    void aenderungBeenden(const QString& titel, const Registerantwort& antwort, const QString& erfolg);
    void buchGeprueft(const QString& name, const QString& pfad, bool vorhanden, bool lesbar, const QString& grund);
    void abgelehnt(const QString& titel, const QString& grund);
    void registerAbgleichen();

    Registrierung m_registrierung;
    Fenster m_fenster;
    Dialoge& m_dialoge;
};
