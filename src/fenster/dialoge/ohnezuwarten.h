#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Dialoge;
class QWidget;

// Runs arbeit, which touches the storage (the registry, a book, a file to
// save), on a thread of its own, so that the window never waits for a share
// that takes its time or stops answering: it stays painted and can be
// closed. After half a second a dialog says what is waited for ("taetigkeit")
// and offers "Abbrechen". When the user stopped waiting or closed the
// window, arbeit is left behind where it waits and its result is never used,
// so it must own what it touches.
enum class Abgewartet { Ja, Abgebrochen, FensterGeschlossen };
Abgewartet ohneZuWarten(QWidget* fenster, const QString& taetigkeit, std::function<void()> arbeit);

// Why nothing came when the user stopped waiting for was ("die
// Registrierungsdatei"), said as an error; aenderung: the work was to change a file, which may
// still happen once the storage answers.
QString nichtAbgewartet(const QString& was, bool aenderung);

// ohneZuWarten with the box under titel when the user stopped waiting for
// was (see nichtAbgewartet, then zusatz); nothing is said when the window
// was closed. True once arbeit is done.
bool abwarten(QWidget* fenster, Dialoge& dialoge, const QString& titel, const QString& taetigkeit, const QString& was,
              bool aenderung, std::function<void()> arbeit, const QString& zusatz = {});
