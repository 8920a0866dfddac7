#pragma once

#include <QIcon>
#include <QString>

// A toolbar picture by its standard name in the desktop's icon theme
// ("edit-copy", "document-save", "document-print", "application-pdf",
// "x-office-spreadsheet", "zoom-in", "zoom-out", "office-chart-bar",
// "edit-find"). Where the theme has none, the program's own: Tango pictures
// shipped in its resources, or for the last few a small drawing.
QIcon symbol(const QString& name);
