// korvanta-samples: writes a folder of sample exercise books and registers
// them, so the program can be tried without a trainer program.
//   korvanta-samples FOLDER [--students N] [--years Y] [--seed S]

#include "beispielbuecher.h"
#include "formate/meldung.h"


#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QTextStream fehler(stderr);
    // A first argument that looks like an option (--help) is no folder.
    if (args.size() < 2 || args[1].startsWith(u'-')) {
        fehler << "Aufruf: korvanta-samples ORDNER [--students N] [--years Y] [--seed S]\n";
        return 2;
    }
    const QString ordner = args[1];
    int schueler = 8;
    double jahre = 0;
    quint32 seed = 1;
    for (int i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--students"))
            schueler = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--years"))
            jahre = args[i + 1].toDouble();
        else if (args[i] == QLatin1String("--seed"))
            seed = args[i + 1].toUInt();
    }
    QString meldung;
    if (!beispielordnerAnlegen(ordner, schueler, jahre, seed, QDateTime::currentDateTime(), meldung)) {
        fehler << alsFehler(meldung) << "\n";
        return 1;
    }
    return 0;
}
