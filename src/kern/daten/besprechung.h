#pragma once

#include <QDate>
#include <QString>

// What the tutor keeps of a student in "Wer braucht Hilfe?": the day he
// marked him as talked to ("Besprochen am"), and a note of one line.
struct Besprechung
{
    QDate am;      // invalid: not marked
    QString notiz; // empty: none

    bool leer() const { return !am.isValid() && notiz.isEmpty(); }
    bool operator==(const Besprechung&) const = default;
};
