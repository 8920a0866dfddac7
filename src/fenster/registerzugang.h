#pragma once

#include "register/registrierung.h"
#include "fenster/dialoge/nebenarbeit.h"

#include <QString>

#include <functional>

class Dialoge;
class QObject;
class QWidget;

// What a look at or change of the registry gave: whether it worked, why
// not, how many entries it concerned, a text it found.
struct Registerantwort
{
    bool ok = false;
    QString grund;
    qsizetype anzahl = 0;
    QString text;
};

// The window's way to the registry and the goals file: every look and
// change runs beside the window's thread (see Nebenarbeit) with a copy of
// the Registrierung, and what follows runs from the event loop, unless the
// kontext is gone. Used by the refresh and by the registry's commands.
class Registerzugang
{
public:
    Registerzugang(Registrierung registrierung, QWidget* fenster, QObject* kontext, Dialoge& dialoge);

    using Registerarbeit = std::function<void(const Registrierung&, Registerantwort&)>;
    // Runs arbeit, then dann with how the wait ended and the answer; when
    // the user stopped waiting, a box under titel says so first
    // (aenderung: the work was to change the registry).
    void amRegisterMitAusgang(const QString& titel, bool aenderung, Registerarbeit arbeit,
                              std::function<void(Abgewartet, const Registerantwort&)> dann) const;
    // The same, dann only once arbeit is done.
    void amRegister(const QString& titel, bool aenderung, Registerarbeit arbeit,
                    std::function<void(const Registerantwort&)> dann) const;
    // The box that says why something failed ("FEHLER: " and the reason).
    void fehlerMelden(const QString& titel, const QString& grund) const;

    Dialoge& dialoge() const { return m_dialoge; }
    QWidget* fenster() const { return m_fenster; }
    QObject* kontext() const { return m_kontext; }

private:
    Registrierung m_registrierung;
    QWidget* m_fenster;
    QObject* m_kontext;
    Dialoge& m_dialoge;
};
