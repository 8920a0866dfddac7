#pragma once

#include <QIcon>
#include <QString>
#include <QStyle>

// A toolbar picture by its standard name in the desktop's icon theme
// ("edit-copy", "document-save", "document-print", "application-pdf",
// "x-office-spreadsheet", "zoom-in", "zoom-out", "office-chart-bar",
// "edit-find"). Where the theme has none, or there is no desktop theme, the
// program's own: Tango pictures shipped in its resources, or for the last few
// a small drawing.
// Looked up once while the program runs (per icon theme).
QIcon symbol(const QString& name);

// The application style's standard picture, looked up once per style and
// theme: Qt searches the theme's folders anew at each call, a thousand file
// checks and more where the theme's cache is missing or stale, and each table
// view asks for several.
QIcon standardsymbol(QStyle::StandardPixmap bild);
