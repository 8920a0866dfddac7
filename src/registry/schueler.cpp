/*
 * Holds name and path pairs in the order they were added and finds them by linear, case-sensitive
 * comparison; setzen keeps each name unique.
 */
#include "schueler.h"

#include <QStringList>

void SchuelerVerzeichnis::setzen(const QString& name, const QString& pfad)
{
    for (auto& e : m_eintraege) {
        if (e.first == name) {
            // A known name keeps its position and only its path changes.
            e.second = pfad;
            return;
        }
    }
    m_eintraege.append({name, pfad});
}

bool SchuelerVerzeichnis::enthaelt(const QString& name) const
{
    for (const auto& e : m_eintraege) {
        if (e.first == name)
            return true;
    }
    return false;
}

QString SchuelerVerzeichnis::pfad(const QString& name) const
{
    for (const auto& e : m_eintraege) {
        if (e.first == name)
            return e.second;
    }
    // An entry with an empty path looks the same; enthaelt tells them apart.
    return QString();
}

void SchuelerVerzeichnis::entfernen(const QString& name)
{
    m_eintraege.removeIf([&](const auto& e) { return e.first == name; });
}

QStringList SchuelerVerzeichnis::namen() const
{
    QStringList n;
    for (const auto& e : m_eintraege)
        n << e.first;
    return n;
}
