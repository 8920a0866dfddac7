#pragma once

#include "daten/statistik.h"
#include "lesen/buchablage.h"
#include "lesen/datenbankabfrage.h"
#include "lesen/dateikennung.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// What books held when they were read, kept so that a reading reads again
// only the books that changed: for the session, and, with a store on disk
// (Buchablage), from one start to the next. A book's statistics are given
// back only while its identity (Dateikennung) is what it was when it was
// read, computed from what it held for the moment asked (so a new day needs
// no reading); what a reading gave is kept only when it is all the book
// holds (not cut short by a lock, a stop or the step limit, not of a book
// that could not be read) and the book had not changed for two seconds
// before it was looked at: a file system whose clock counts in whole
// seconds or two shows a change within the same tick as no change.
// Safe to use from several threads.
class Buchspeicher
{
public:
    Buchspeicher() = default;
    // With the store on disk (none: for the session only).
    explicit Buchspeicher(std::shared_ptr<const Buchablage> ablage);

    // Takes what the store on disk holds of these books (a reading's paths)
    // into the session, waiting for the store kAblagefrist at most.
    void vorbereiten(const QStringList& pfade);
    static constexpr std::chrono::milliseconds kAblagefrist{5000};

    // The statistics of the book at pfad at the moment jetzt, from what was
    // kept of it, when its identity is the one kept.
    std::optional<Schuelerstatistik> holen(const QString& pfad, const Dateikennung& kennung, const QString& jetzt);

    // holen() in three steps, for a caller that must not hold its own lock
    // while the kept extract is walked: what is kept of the book (the
    // statistics themselves when they were given for the same day and side
    // of the first entry's time, else the extract), then vorratAuswerten()
    // anywhere, then merken() of what that gave.
    struct Vorrat
    {
        std::optional<Schuelerstatistik> fertig;
        QByteArray auszug;
    };
    std::optional<Vorrat> nachsehen(const QString& pfad, const Dateikennung& kennung, const QString& jetzt);
    static std::optional<Schuelerstatistik> vorratAuswerten(const Vorrat& vorrat, const QString& pfad,
                                                            const QString& jetzt, std::optional<int>& ersteSekunde);
    void merken(const QString& pfad, const Dateikennung& kennung, const Vorrat& vorrat,
                const std::optional<Schuelerstatistik>& statistik, std::optional<int> ersteSekunde,
                const QString& jetzt);

    // Keeps a reading of the book whose identity was kennung at the moment
    // gemessen (dateiuhr()) before it was read.
    void ablegen(const QString& pfad, const Dateikennung& kennung, qint64 gemessen, const QString& jetzt,
                 const Schuelerstatistik& s, const Leseauskunft& auskunft);
    // The same with the extract packed beforehand (outside any lock):
    // verpackt() gives it, empty for a reading that is not kept.
    static QByteArray verpackt(const Dateikennung& kennung, qint64 gemessen, const Schuelerstatistik& s,
                               const Leseauskunft& auskunft);
    void ablegen(const QString& pfad, const Dateikennung& kennung, const QString& jetzt, const Schuelerstatistik& s,
                 const Leseauskunft& auskunft, const QByteArray& verpackt);

    // Writes what was kept or used since the last call into the store on
    // disk, on the calling thread; false when there was nothing to write or
    // it could not be written.
    bool sichern();
    bool mitAblage() const { return m_ablage != nullptr; }

    // The clock the books' times are compared with (ns since 1970): the
    // system's, or one a test sets.
    qint64 dateiuhr() const;
    void setDateiuhr(std::function<qint64()> uhr);

    // How many readings were given back so far, and how many readings were
    // kept (for tests and benchmarks).
    qint64 treffer() const;
    qint64 abgelegt() const;

    // A book changed this recently (ns) before it was looked at is not kept.
    static constexpr qint64 kRuhezeitNs = 2'000'000'000;

private:
    struct Eintrag
    {
        Dateikennung kennung;
        QByteArray auszug; // as auszugVerpacken() writes it
        qint64 benutzt = -1; // from the store on disk: the day it was last used there
        // The statistics last given, for the day and the side of the first
        // entry's time of day they hold for.
        std::optional<Schuelerstatistik> zuletzt;
        qint64 tag = 0;
        bool erreicht = false;
        std::optional<int> ersteSekunde;
    };
    static QString schluessel(const QString& pfad);

    std::shared_ptr<const Buchablage> m_ablage;
    std::function<qint64()> m_dateiuhr;
    mutable std::mutex m_sperre;
    QHash<QString, Eintrag> m_eintraege;
    std::vector<Buchablage::Neu> m_neu;
    QSet<QString> m_benutzt;
    qint64 m_treffer = 0;
    qint64 m_abgelegt = 0;
};
