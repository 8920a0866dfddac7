#pragma once

#include <QModelIndexList>

#include <set>

// The rows and the columns that a selection touches, in order.
struct Umfang
{
    std::set<int> zeilen, spalten;
};

inline Umfang umfangVon(const QModelIndexList& auswahl)
{
    Umfang u;
    for (const QModelIndex& i : auswahl) {
        u.zeilen.insert(i.row());
        u.spalten.insert(i.column());
    }
    return u;
}

