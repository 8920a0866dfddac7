#pragma once

#include <QByteArray>
#include <QString>

class Dialoge;
class QWidget;

// "Save as …": the chosen path with the extension added when missing; empty
// when cancelled. The suggested name holds no character that Windows refuses.
QString speicherzielWaehlen(Dialoge& dialoge, const QString& titel, const QString& vorschlag, const QString& filter,
                            const QString& endung, QString* gewaehlterFilter = nullptr);

// The error box that a file could not be written, with the reason where
// known.
void schreibfehlerMelden(Dialoge& dialoge, const QString& titel, const QString& pfad, const QString& grund = {});

// Writes bytes to pfad as every output is written (checked, whole or not at
// all, never onto a file the program reads; see ausgabeErsetzen), off the
// window's thread so that a share that takes its time never freezes the
// window (see ohneZuWarten). False, after a box under titel that says why
// (or that the wait was stopped), when it was not written. fenster: the
// window the progress dialog belongs to.
bool ausgabeSpeichern(QWidget* fenster, Dialoge& dialoge, const QString& titel, const QString& pfad,
                      const QByteArray& bytes);
