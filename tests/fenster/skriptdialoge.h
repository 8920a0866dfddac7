#pragma once

#include "fenster/bericht/berichtswahl.h"
#include "fenster/dialoge/dialoge.h"
#include "fenster/dialoge/nebenarbeit.h"

#include <QPrinter>
#include <QTest>
#include <QStringList>

#include <deque>
#include <functional>

// Dialogs answered from a script; every box shown is recorded as
// "kind|title|text". A box without a scripted answer fails the test.
class SkriptDialoge : public Dialoge
{
public:
    std::deque<std::optional<QString>> texte; // nullopt = Cancel
    std::deque<QString> dateien;               // empty = Cancel
    std::deque<bool> antworten;                // Yes = true
    std::deque<QString> drucker;               // a PDF file to print into; empty = Cancel
    std::deque<std::optional<Berichtswahl>> berichte; // the report's choice; nullopt = Cancel
    std::deque<QStringList> dateilisten;       // empty = Cancel
    // Answers the table of "Mehrere Schüler anlegen": edits the rows it is
    // given and returns them, or nothing for Cancel.
    using Anlageantwort = std::function<std::optional<QList<Anlagezeile>>(QList<Anlagezeile>)>;
    std::deque<Anlageantwort> anlagen;
    QStringList boxen;
    QStringList vorschlaege; // the file names the save dialogs suggested
    // Runs while a question box is open, before it is answered.
    std::function<void()> beiFrage;

    std::optional<QString> textEingabe(const QString& titel, const QString& frage, const QString& vorgabe) override
    {
        boxen << QStringLiteral("eingabe|%1|%2").arg(titel, frage)
                     + (vorgabe.isEmpty() ? QString() : QStringLiteral("|vorgabe=") + vorgabe);
        return naechste(texte, std::optional<QString>());
    }
    QString dateiOeffnen() override
    {
        boxen << QStringLiteral("datei");
        return naechste(dateien, QString());
    }
    QStringList dateienOeffnen() override
    {
        boxen << QStringLiteral("dateien");
        return naechste(dateilisten, QStringList());
    }
    // Recorded as "anlegen|name=hint;name=hint…" with "[ ]" before a row
    // left out. The real table enables "Anlegen" only while every chosen row
    // has no hint; an answer it would not take is recorded and cancels.
    std::optional<QList<Anlagezeile>> schuelerAnlegen(const QList<Anlagezeile>& zeilen,
                                                      const SchuelerVerzeichnis& vorhanden) override
    {
        boxen << QStringLiteral("anlegen|") + anlagezeilenText(zeilen, vorhanden);
        const auto antwort = naechste(anlagen, Anlageantwort())(zeilen);
        if (!antwort)
            return std::nullopt;
        const QStringList hinweise = anlagehinweise(vorhanden, *antwort);
        bool gewaehlt = false;
        for (qsizetype i = 0; i < antwort->size(); ++i) {
            gewaehlt |= (*antwort)[i].anlegen;
            if ((*antwort)[i].anlegen && !hinweise[i].isEmpty()) {
                boxen << QStringLiteral("NICHT ANNEHMBAR|") + anlagezeilenText(*antwort, vorhanden);
                return std::nullopt;
            }
        }
        if (!gewaehlt) {
            boxen << QStringLiteral("NICHT ANNEHMBAR|keine Zeile gewählt");
            return std::nullopt;
        }
        return antwort;
    }
    static QString anlagezeilenText(const QList<Anlagezeile>& zeilen, const SchuelerVerzeichnis& vorhanden)
    {
        const QStringList hinweise = anlagehinweistexte(vorhanden, zeilen);
        QStringList teile;
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            teile << (zeilen[i].anlegen ? QString() : QStringLiteral("[ ]")) + zeilen[i].name + u'=' + hinweise[i];
        return teile.join(u';');
    }
    QString dateiSpeichern(const QString& titel, const QString& vorschlag, const QString&, QString* filter) override
    {
        boxen << QStringLiteral("speichern|%1").arg(titel);
        vorschlaege << vorschlag;
        const QString antwort = naechste(dateien, QString());
        // "name|filter" picks a filter
        if (filter && antwort.contains(u'|'))
            *filter = antwort.section(u'|', 1);
        return antwort.section(u'|', 0, 0);
    }
    QString ordnerWaehlen(const QString& titel) override
    {
        boxen << QStringLiteral("ordner|%1").arg(titel);
        return naechste(dateien, QString());
    }
    void information(const QString& titel, const QString& text) override
    {
        boxen << QStringLiteral("info|%1|%2").arg(titel, text);
    }
    void warnung(const QString& titel, const QString& text) override
    {
        boxen << QStringLiteral("warnung|%1|%2").arg(titel, text);
    }
    void fehler(const QString& titel, const QString& text) override
    {
        boxen << QStringLiteral("fehler|%1|%2").arg(titel, text);
    }
    bool frage(const QString& titel, const QString& text) override
    {
        boxen << QStringLiteral("frage|%1|%2").arg(titel, text);
        if (beiFrage)
            beiFrage();
        return naechste(antworten, false);
    }

    bool druckerWaehlen(QPrinter* d) override
    {
        boxen << QStringLiteral("drucken");
        const QString datei = naechste(drucker, QString());
        if (datei.isEmpty())
            return false;
        d->setOutputFormat(QPrinter::PdfFormat);
        d->setOutputFileName(datei);
        return true;
    }

    // Draws the preview into a PDF file from `drucker`, as the preview shows
    // it; an empty name closes it unseen.
    void druckvorschau(const QString& titel, const std::function<void(QPrinter*)>& malen) override
    {
        boxen << QStringLiteral("vorschau|%1").arg(titel);
        const QString datei = naechste(drucker, QString());
        if (datei.isEmpty())
            return;
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(datei);
        malen(&p);
    }

    std::optional<Berichtswahl> berichtWaehlen(const QStringList& namen, QDate) override
    {
        boxen << QStringLiteral("bericht|%1").arg(namen.join(u','));
        return naechste(berichte, std::optional<Berichtswahl>());
    }

    std::optional<Berichtswahl> klassenberichtWaehlen(const QStringList& namen, QDate) override
    {
        boxen << QStringLiteral("klassenbericht|%1").arg(namen.size());
        return naechste(berichte, std::optional<Berichtswahl>());
    }

    bool allesBeantwortet() const
    {
        return texte.empty() && dateien.empty() && antworten.empty() && drucker.empty() && berichte.empty()
            && dateilisten.empty() && anlagen.empty();
    }

private:
    template<typename T>
    T naechste(std::deque<T>& skript, T standard)
    {
        if (skript.empty()) {
            boxen << QStringLiteral("UNERWARTET");
            if constexpr (std::is_same_v<T, Anlageantwort>)
                return [](QList<Anlagezeile>) { return std::optional<QList<Anlagezeile>>(); };
            return standard;
        }
        T t = skript.front();
        skript.pop_front();
        return t;
    }
};

// Until the window waits for no job any more (a save, a command on the
// registry): jobs come back through the event loop, which this runs. False
// when one still runs after a minute.
inline bool nebenarbeitAbwarten()
{
    return QTest::qWaitFor([] { return !Nebenarbeit::laeuft(); }, 60000);
}
