#pragma once

#include "register/textkodierung.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The registered students: display name -> exercise-book path, in file order.
// Setting a name that is already present replaces its path and keeps its
// position, as a later duplicate entry in the registry file does.
class SchuelerVerzeichnis
{
public:
    void setzen(const QString& name, const QString& pfad);
    bool enthaelt(const QString& name) const;
    // Whether a registered name is name, in this or another Unicode form
    // (composed or not, see namensschluessel()): the same to the eye.
    bool namensgleich(const QString& name) const;
    // The registered name meant by name: itself, else the one name that is
    // it in another Unicode form or is shown as it (cut, see
    // namensanzeige()); none when there is none, or several.
    std::optional<QString> gleichnamig(const QString& name) const;
    QString pfad(const QString& name) const;
    void entfernen(const QString& name);

    bool isEmpty() const { return m_eintraege.isEmpty(); }
    qsizetype size() const { return m_eintraege.size(); }
    const QList<QPair<QString, QString>>& eintraege() const { return m_eintraege; }
    QStringList namen() const;

    // The encoding of the file the students were read from (the system's
    // for a file not yet written): what a name must fit into to be stored.
    const Textkodierung& kodierung() const { return m_kodierung; }
    void setKodierung(const Textkodierung& kodierung) { m_kodierung = kodierung; }

private:
    QList<QPair<QString, QString>> m_eintraege;
    QHash<QString, qsizetype> m_position; // name -> index in m_eintraege
    Textkodierung m_kodierung;
};
