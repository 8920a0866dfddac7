#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

// The command line of both programs, read with Qt's parser from option
// definitions they share. A word with one dash is one option ("-style", as
// Qt's own options are written), not a row of letters.
class Kommandozeile
{
public:
    // The options both programs know.
    static QCommandLineOption ordner();         // --ordner ORDNER
    static QCommandLineOption benutzerordner(); // --benutzerordner
    static QCommandLineOption aufrufhilfe();    // --help, -h
    static QCommandLineOption version();        // --version
    static QCommandLineOption ohneZwischenspeicher(); // --ohne-zwischenspeicher

    // Reads the arguments (without the program's name). False with the
    // reason for an option without its value, with an empty value, or given twice (unless named in wiederholbar). Options and other arguments the
    // definitions do not know are not an error here: unbekannt() names them
    // as they were written, and the caller decides.
    [[nodiscard]] bool lesen(const QStringList& argumente, const QList<QCommandLineOption>& optionen, QString& grund,
               const QStringList& wiederholbar = {});
    QStringList werte(const QCommandLineOption& option) const { return m_parser.values(option); }

    bool gesetzt(const QCommandLineOption& option) const { return m_parser.isSet(option); }
    QString wert(const QCommandLineOption& option) const { return m_parser.value(option); }
    const QStringList& unbekannt() const { return m_unbekannt; }

private:
    QCommandLineParser m_parser;
    QStringList m_unbekannt;
};
