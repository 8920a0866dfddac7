#pragma once

#include "widgets/dialoge.h"

#include <QPrinter>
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
    QStringList boxen;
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
    QString dateiSpeichern(const QString& titel, const QString&, const QString&, QString* filter) override
    {
        boxen << QStringLiteral("speichern|%1").arg(titel);
        const QString antwort = naechste(dateien, QString());
        // "name|filter" picks a filter
        if (filter && antwort.contains(u'|'))
            *filter = antwort.section(u'|', 1);
        return antwort.section(u'|', 0, 0);
    }
    void information(const QString& titel, const QString& text) override
    {
        boxen << QStringLiteral("info|%1|%2").arg(titel, text);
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

    bool allesBeantwortet() const
    {
        return texte.empty() && dateien.empty() && antworten.empty() && drucker.empty() && berichte.empty();
    }

private:
    template<typename T>
    T naechste(std::deque<T>& skript, T standard)
    {
        if (skript.empty()) {
            boxen << QStringLiteral("UNERWARTET");
            return standard;
        }
        T t = skript.front();
        skript.pop_front();
        return t;
    }
};
