/*
 * Keeps the registered students as a list in insertion order, with a hash from name to list index
 * for exact lookups. setzen() and entfernen() change both together, since a stale index would
 * reach the wrong student's path. Searches by look try the exact name first, then compare keys
 * over the whole list.
 */
#include "register/schueler.h"

#include "register/namensregeln.h"

#include <QStringList>

void SchuelerVerzeichnis::setzen(const QString& name, const QString& pfad)
{
    const auto it = m_position.constFind(name);
    if (it != m_position.cend()) {
        m_eintraege[*it].second = pfad;
        return;
    }
    // The size before the append is the new entry's index: 2 for the third student.
    m_position.insert(name, m_eintraege.size());
    m_eintraege.append({name, pfad});
}

bool SchuelerVerzeichnis::enthaelt(const QString& name) const
{
    return m_position.contains(name);
}

bool SchuelerVerzeichnis::namensgleich(const QString& name) const
{
    if (enthaelt(name))
        return true;
    const QString schluessel = namensschluessel(name);
    for (const auto& e : m_eintraege) {
        if (namensschluessel(e.first) == schluessel)
            return true;
    }
    return false;
}

std::optional<QString> SchuelerVerzeichnis::gleichnamig(const QString& name) const
{
    if (enthaelt(name))
        return name;
    // Another Unicode form, or the shortened form a name too long to show
    // whole is shown in.
    const QString schluessel = namensschluessel(name);
    std::optional<QString> gefunden;
    for (const auto& e : m_eintraege) {
        if (namensschluessel(e.first) != schluessel && namensschluessel(namensanzeige(e.first)) != schluessel)
            continue;
        if (gefunden)
            return std::nullopt; // two that look alike: neither is meant surely
        gefunden = e.first;
    }
    return gefunden;
}

QString SchuelerVerzeichnis::pfad(const QString& name) const
{
    const auto it = m_position.constFind(name);
    // Unknown names give a null string; enthaelt() tells them from a stored empty path.
    return it == m_position.cend() ? QString() : m_eintraege[*it].second;
}

void SchuelerVerzeichnis::entfernen(const QString& name)
{
    const auto it = m_position.constFind(name);
    if (it == m_position.cend())
        return;
    m_eintraege.removeAt(*it);
    // Entries behind the removed one move down (without index 1, the old 2 becomes 1), so the
    // positions are built anew.
    m_position.clear();
    for (qsizetype i = 0; i < m_eintraege.size(); ++i)
        m_position.insert(m_eintraege[i].first, i);
}

QStringList SchuelerVerzeichnis::namen() const
{
    QStringList n;
    n.reserve(m_eintraege.size());
    for (const auto& e : m_eintraege)
        n << e.first;
    return n;
}
