#include "register/namensregeln.h"

#include "formate/sichtbar.h"

QString namensform(const QString& eingabe)
{
    QString name = eingabe.normalized(QString::NormalizationForm_C);
    for (QChar& c : name) {
        if (c.category() == QChar::Separator_Space)
            c = u' ';
    }
    return name.trimmed();
}

QString namensschluessel(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C);
}

QString namensanzeige(const QString& name)
{
    if (name.size() <= kNameHoechstens)
        return name; // never more characters than UTF-16 units
    qsizetype n = 0, i = 0;
    for (; i < name.size() && n < kNameHoechstens - 1; ++i) {
        if (!(name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()))
            ++n;
    }
    if (i >= name.size() || zeichenzahl(name) <= kNameHoechstens)
        return name;
    return name.left(i) + QChar(0x2026);
}

bool nameZulaessig(const QString& name, QString& grund)
{
    if (const qsizetype n = zeichenzahl(name); n > kNameHoechstens) {
        grund = QStringLiteral("Der Name ist mit %1 Zeichen zu lang (höchstens %2).").arg(n).arg(kNameHoechstens);
        return false;
    }
    // Shown in tables, boxes and terminals: an escape sequence or a reversed
    // text direction in a name would act there, and an invisible character
    // makes it look like another's.
    if (enthaeltSteuerzeichen(name)) {
        grund = QStringLiteral("Der Name enthält ein Steuerzeichen oder ein unsichtbares Zeichen (\"%1\") und wird "
                               "nicht gespeichert.")
                    .arg(sichtbar(name));
        return false;
    }
    return true;
}
