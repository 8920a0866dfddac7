/*
 * Defines the shared options and reads a command line against a given set of them. lesen() first
 * checks the last argument, then parses, gathers what no definition knows, and finally checks
 * counts and values per option. wert(), werte() and gesetzt() answer from the same parser, so they
 * follow a lesen() that returned true.
 */
#include "start/kommandozeile.h"

QCommandLineOption Kommandozeile::ordner()
{
    return QCommandLineOption(QStringLiteral("ordner"), QString(), QStringLiteral("ORDNER"));
}

QCommandLineOption Kommandozeile::ohneZwischenspeicher()
{
    return QCommandLineOption(QStringLiteral("ohne-zwischenspeicher"));
}

QCommandLineOption Kommandozeile::benutzerordner()
{
    return QCommandLineOption(QStringLiteral("benutzerordner"));
}

QCommandLineOption Kommandozeile::aufrufhilfe()
{
    // lesen() puts the last name into its messages and looks it up in wiederholbar, so the long
    // form stands last.
    return QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
}

QCommandLineOption Kommandozeile::version()
{
    return QCommandLineOption(QStringLiteral("version"));
}

namespace {

// "--table=x" and "-table" name the option "table".
QString optionsname(const QString& argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.left(name.indexOf(u'=') < 0 ? name.size() : name.indexOf(u'='));
}

} // namespace

bool Kommandozeile::lesen(const QStringList& argumente, const QList<QCommandLineOption>& optionen, QString& grund,
                          const QStringList& wiederholbar)
{
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    m_parser.addOptions(optionen);
    m_unbekannt.clear();

    // An option that takes a value as the last argument has none.
    if (!argumente.isEmpty() && argumente.last().startsWith(u'-') && !argumente.last().contains(u'=')) {
        for (const QCommandLineOption& o : optionen) {
            if (!o.valueName().isEmpty() && o.names().contains(optionsname(argumente.last()))) {
                grund = QStringLiteral("--%1 braucht einen Wert.").arg(o.names().last());
                return false;
            }
        }
    }
    // parse() takes the first element as the program's name, so a placeholder goes in front. Its
    // result is not used: the checks around it give the reasons.
    m_parser.parse(QStringList{QStringLiteral("programm")} + argumente);

    const QStringList unbekannteNamen = m_parser.unknownOptionNames();
    bool nachDoppelstrich = false;
    for (const QString& a : argumente) {
        if (!nachDoppelstrich && a == QLatin1String("--")) {
            nachDoppelstrich = true;
            continue;
        }
        // unknownOptionNames() has neither dashes nor values, so the arguments are walked again:
        // "--foo=3" matches as "foo" and is kept whole. A lone "-" is a positional argument.
        if (!nachDoppelstrich && a.startsWith(u'-') && a.size() > 1 && unbekannteNamen.contains(optionsname(a)))
            m_unbekannt << a;
    }
    m_unbekannt << m_parser.positionalArguments();

    const QStringList gefunden = m_parser.optionNames();
    for (const QCommandLineOption& o : optionen) {
        // optionNames() lists each occurrence, so "-h --help" counts 2 for one option and is
        // refused.
        const auto anzahl = std::count_if(gefunden.begin(), gefunden.end(),
                                          [&](const QString& n) { return o.names().contains(n); });
        const QString name = QStringLiteral("--") + o.names().last();
        if (anzahl > 1 && !wiederholbar.contains(o.names().last())) {
            grund = QStringLiteral("%1 ist mehrfach angegeben.").arg(name);
            return false;
        }
        const QStringList werte = m_parser.values(o);
        // values() gives the defaults for an option that is not set, hence the count.
        if (anzahl >= 1 && !o.valueName().isEmpty()
            && std::any_of(werte.begin(), werte.end(), [](const QString& w) { return w.trimmed().isEmpty(); })) {
            grund = QStringLiteral("%1 braucht einen Wert.").arg(name);
            return false;
        }
    }
    return true;
}
