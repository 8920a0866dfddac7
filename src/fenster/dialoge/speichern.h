#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class Dialoge;
class QObject;
class QWidget;

// "Save as …": the chosen path with the extension added when missing; empty
// when cancelled. The suggested name holds no character that Windows refuses.
QString speicherzielWaehlen(Dialoge& dialoge, const QString& titel, const QString& vorschlag, const QString& filter,
                            const QString& endung, QString* gewaehlterFilter = nullptr);

// The error box that a file could not be written, with the reason where
// known.
void schreibfehlerMelden(Dialoge& dialoge, const QString& titel, const QString& pfad, const QString& grund = {});

// Writes each output (a path and its bytes) as every output is written
// (checked, whole or not at all, never onto a file the program reads; see
// ausgabeErsetzen), beside the window's thread so that a share that takes
// its time never freezes the window (see ohneZuWarten), and returns at once.
// Once written, a box under titel says why for each that was not (or that
// the wait was stopped), and dann learns how many were written. fenster: the
// window the progress dialog belongs to; kontext: gone, nothing follows.
using Ausgaben = QList<QPair<QString, QByteArray>>;
void ausgabenSpeichern(QWidget* fenster, QObject* kontext, Dialoge& dialoge, const QString& titel,
                       const Ausgaben& ausgaben, std::function<void(qsizetype geschrieben)> dann = {});
void ausgabeSpeichern(QWidget* fenster, QObject* kontext, Dialoge& dialoge, const QString& titel, const QString& pfad,
                      const QByteArray& bytes);
