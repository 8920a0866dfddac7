#pragma once

#include <QString>
#include <QHashFunctions>

// Which file a path names, whatever the path: the device (volume) and the
// file's number on it, equal for every link and second name (hard link) of
// the same file. False when there is no such file.
struct Dateinummer
{
    quint64 geraet = 0;
    quint64 nummer = 0;
    friend bool operator==(const Dateinummer&, const Dateinummer&) = default;
};
bool dateinummer(const QString& pfad, Dateinummer& kennung);

inline size_t qHash(const Dateinummer& k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.geraet, k.nummer);
}
