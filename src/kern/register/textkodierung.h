#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <optional>

// How a text file of the program (the registry, the goals) is encoded, so
// that a rewrite keeps it. A file is in the system's encoding, as the trainer
// program writes it (UTF-8 on Linux, the ANSI code page on Windows), unless it
// is recognisably UTF-8: it begins with a byte order mark, or it is valid
// UTF-8 and holds letters beyond ASCII. A registry copied from Linux to
// Windows is such a file; a code-page file with umlauts is practically never
// valid UTF-8 (and if it were, the read-back check of a change would refuse
// to write it).
struct Textkodierung
{
    QStringConverter::Encoding kodierung = QStringConverter::System;
    bool byteOrderMark = false;
};

// The text of the bytes and the encoding they were read in; nothing when
// they are not valid in it. system stands for the system's encoding (tests
// give another one to try what Windows does).
std::optional<QString> textLesen(const QByteArray& bytes, Textkodierung& kodierung,
                                 QStringConverter::Encoding system = QStringConverter::System);

// The bytes of the text in that encoding; nothing when it cannot represent
// every character.
std::optional<QByteArray> textSchreiben(const QString& text, const Textkodierung& kodierung);
