/*
 * Makes a relative path absolute against the working directory, without resolving symbolic links.
 */
#include "dateien/pfadanzeige.h"

#include <QDir>
#include <QFileInfo>

QString pfadFuerAnzeige(const QString& pfad)
{
    return QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath());
}
