#pragma once

#include <QString>

// The short label of a book (a student's Filename): the last path component
// up to its first ".", with the two long names of the German mixed-exercise
// books abbreviated. Made from the path alone; the book is not opened.
QString uebungsbuchLabel(const QString& pfad);
