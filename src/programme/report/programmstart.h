#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>

// What korvanta-report and korvanta-report-seiten do alike around a run.

// Before the application object: Qt's own messages are kept off standard
// error, and a closed standard output is refused (exit status 2) before any
// file is opened, since the next file opened would take its place: false
// when the program has to end (with kStatusAufruf), the reason said.
constexpr int kStatusAufruf = 2;
[[nodiscard]] bool programmstartPruefen();

// Runs lauf on the program's arguments (startargumente(): none of them is
// handed to Qt, whose own options such as "-platform" must never act) with
// a checked standard output and returns the exit status (2 when the output
// could not be written), ending at once when readers were left behind on a
// share that stopped answering.
using Lauf = std::function<int(const QStringList& argumente, QTextStream& aus, QTextStream& fehler)>;
int programmLaufen(const QStringList& argumente, const Lauf& lauf);
