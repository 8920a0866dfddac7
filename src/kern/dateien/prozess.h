#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Whether a process with this number runs on this computer. A process that
// exists but belongs to another user counts as running; a number no process
// can have (0, negative, beyond the system's range) never runs.
bool prozessLaeuft(qint64 pid);

// When the process with this number started, in the system's own measure
// (clock ticks since boot on Linux, a FILETIME on Windows): the same number
// for as long as the process runs, another for a later process that gets
// the same number. None when no such process runs or it cannot be told.
std::optional<quint64> prozessStart(qint64 pid);

// A process number as written in a file name or a mark: decimal digits
// only, no sign, no leading zero, within the system's range; none for
// anything else ("4294967296" would wrap to 0, which names every process of
// the group).
std::optional<qint64> prozessnummer(QStringView text);
