#pragma once

#include <QtGlobal>

// Whether a process with this number runs on this computer. A process that
// exists but belongs to another user counts as running.
bool prozessLaeuft(qint64 pid);
