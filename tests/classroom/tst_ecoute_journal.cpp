#include "ecoute_journal.h"

#include <QTest>
#include <QTimeZone>

// The exercise's clock counts local time as seconds; the journal writes the series' start with its offset. Run in a
// time zone given by a POSIX rule (CMake sets TZ), which needs no time-zone database: Paris's, +1 h in winter and
// +2 h in summer.
class TestEcouteJournal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSeriesStartIsTheWallClockWithItsOffset_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("heure");
        QTest::addColumn<QString>("iso");

        QTest::newRow("winter") << QDate(2026, 12, 13) << QTime(14, 5, 9) << "2026-12-13T14:05:09+01:00";
        QTest::newRow("summer") << QDate(2026, 6, 2) << QTime(9, 0, 0) << "2026-06-02T09:00:00+02:00";
        QTest::newRow("just after midnight") << QDate(2027, 1, 1) << QTime(0, 0, 1) << "2027-01-01T00:00:01+01:00";
    }

    void theSeriesStartIsTheWallClockWithItsOffset()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, heure);
        QFETCH(QString, iso);
        // What HorlogeSysteme reads at that wall-clock time: the local reading counted as if it were UTC.
        const qint64 secondes = QDateTime(date, heure, QTimeZone::utc()).toSecsSinceEpoch();
        const QDateTime debut = EcouteJournal::dateLocale(secondes);
        QCOMPARE(debut.toString(Qt::ISODate), iso);
    }
};

QTEST_GUILESS_MAIN(TestEcouteJournal)
#include "tst_ecoute_journal.moc"
