#pragma once

#include "fenster/dialoge/nebenarbeit.h"

#include <QString>

#include <functional>

class Dialoge;
class QObject;
class QWidget;

// Runs arbeit, which touches the storage (the registry, a book, a file to
// save), beside the window (see Nebenarbeit) and returns at once; dann
// learns from the event loop how the wait ended, unless kontext is gone.
// After half a second a dialog says what is waited for ("taetigkeit") and
// offers "Abbrechen". When the user stopped waiting or closed the window,
// arbeit is left behind where it waits and its result is never used, so it
// must own what it touches.
void ohneZuWarten(QWidget* fenster, QObject* kontext, const QString& taetigkeit, std::function<void()> arbeit,
                  std::function<void(Abgewartet)> dann);

// Why nothing came when the user stopped waiting for was ("die
// Registrierungsdatei"), said as an error; aenderung: the work was to change a file, which may
// still happen once the storage answers.
QString nichtAbgewartet(const QString& was, bool aenderung);

// ohneZuWarten with the box under titel when the user stopped waiting for
// was (see nichtAbgewartet, then zusatz); nothing is said when the window
// was closed. dann runs once arbeit is done, and only then.
void abwarten(QWidget* fenster, QObject* kontext, Dialoge& dialoge, const QString& titel, const QString& taetigkeit,
              const QString& was, bool aenderung, std::function<void()> arbeit, std::function<void()> dann,
              const QString& zusatz = {});
