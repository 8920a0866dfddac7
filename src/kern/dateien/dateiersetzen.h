#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QDir>
#include <QString>

#include <functional>
#include <memory>

// Wraps the device that the new content is written to. The program writes
// straight to the file; tests put a device in between that fails or drops
// bytes after a given count, as a full disk does, or return nothing to let
// the bytes go straight to the file (and only count the writes).
using Schreibgeraet = std::function<std::unique_ptr<QIODevice>(QIODevice& datei)>;

// The file that a change of pfad has to replace: the real file, every
// symbolic link followed (at pfad and in its folders). False with a German reason when pfad
// (or what it leads to) exists and is not a regular file (a folder, a FIFO, a
// device), or is a link that leads nowhere: such a thing is never written to.
[[nodiscard]] bool ersetzbareDatei(const QString& pfad, QString& echt, QString& grund);

// Whether dateiErsetzen() may replace the file at pfad: ersetzbareDatei(),
// and the file (where there is one) not marked read-only.
[[nodiscard]] bool ersetzenMoeglich(const QString& pfad, QString& echt, QString& grund);

// Replaces the file at pfad by exactly these bytes, or leaves it byte for
// byte as it was. The bytes go to a new file beside it: every write and the
// flush are checked, the data is synced to disk, the new file is read back
// and compared, and only then is it renamed over the old one. The new file
// keeps the old one's permissions. A file without write permission (marked
// read-only) is refused, also for root. On failure, grund tells why (German).
[[nodiscard]] bool dateiErsetzen(const QString& pfad, const QByteArray& bytes, QString& grund,
                   const Schreibgeraet& geraet = {});

// The names in the folder that begin with anfang (without case on Windows),
// of the kinds filter gives. Not a name filter of QDir: that takes a regular
// expression, and a MinGW program's thread that ran one may crash when it
// ends (the expression's thread-local stack).
QStringList namenMitAnfang(const QDir& ordner, const QString& anfang, QDir::Filters filter);

// Removes the new files that writers of echt left behind when they died
// ("<echt>.neu-<process>-<random>" whose process no longer runs); a file
// still being written is left alone. Returns how many went.
int verwaisteNeueDateienEntfernen(const QString& echt);
