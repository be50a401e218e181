// The teacher's window over a year of a class: 30 pupils, 150 series each, 15 answers a series (67,500 rows in
// 4,500 files), from the process's start to the table shown and filled, and the peak memory. Each run is a fresh
// process over the same class folder, made once in a temporary folder with the journal's own writer.
//
//   bench_enseignant [runs [series]]        runs 5 by default; series a pupil, 150 by default
//   bench_enseignant --enfant FOLDER        one child run (internal)

#include "annee_classe.h"
#include "chargement.h"
#include "dossier_classe.h"
#include "fenetre_enseignant.h"
#include "format_journal.h"
#include "liste_classe.h"
#include "mesure.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

namespace {

// Fixed class size; the parent checks each child's row count for the pupil table against it.
constexpr int eleves = 30;
constexpr int reponsesParSerie = 15;

// ---- child ----

// The table is filled when the window says so; it is on view once the paint that follows has reached the event
// loop again, hence the zero timer posted from the table's first paint after that.
class FinDeRemplissage : public QObject {
public:
    // The table is found by its object name in the window.
    explicit FinDeRemplissage(FenetreEnseignant& fenetre)
        : fenetre_(fenetre)
        , table_(fenetre.findChild<QTableView*>(QStringLiteral("tableEleves")))
    {
        // The filter goes on only once the class is shown, so paints of the table before it is
        // filled are not counted. The update() makes sure a paint follows even if nothing else
        // schedules one.
        connect(&fenetre, &FenetreEnseignant::classeAffichee, this, [this] {
            table_->viewport()->installEventFilter(this);
            table_->viewport()->update();
        });
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        // The vu_ flag and the removal of the filter mean finir() is posted once. Returning false
        // lets the paint itself go ahead.
        if (evenement->type() == QEvent::Paint && !vu_) {
            vu_ = true;
            objet->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { finir(); });
        }
        return false;
    }

private:
    void finir()
    {
        const std::int64_t fin = instant();
        const DonneesClasse* d = fenetre_.donnees();
        // Prints one line in exactly the form lancer() parses. The row count is -1 when the window
        // holds no data.
        std::printf("fin %lld memoire %ld lignes %lld eleves %lld\n", static_cast<long long>(fin), memoireCrete(),
            static_cast<long long>(d ? d->resultats.lignes.size() : -1),
            static_cast<long long>(table_->model()->rowCount()));
        std::fflush(stdout);
        // _Exit skips destructors and teardown, so the run ends at the measured instant. It does
        // not flush stdio, hence the fflush above.
        std::_Exit(EXIT_SUCCESS);
    }

    FenetreEnseignant& fenetre_;
    QTableView* table_;
    bool vu_ = false;
};

int enfant(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The settings file sits in a fresh temporary folder, so each run starts from empty settings.
    QTemporaryDir compte;
    QSettings reglages(compte.filePath(QStringLiteral("reglages.ini")), QSettings::IniFormat);
    FenetreEnseignant fenetre(reglages);
    FinDeRemplissage fin(fenetre);
    fenetre.show();
    // argv[2] is the class folder; main() comes here only when there are at least three arguments.
    fenetre.ouvrirClasse(QString::fromLocal8Bit(argv[2]));
    // If the table is never filled, the child exits with a failure instead of hanging the parent.
    QTimer::singleShot(60'000, &application, [] {
        std::fputs("the table was not filled within 60 s\n", stderr);
        std::_Exit(EXIT_FAILURE);
    });
    return application.exec();
}

// ---- parent ----

struct Mesure {
    double millisecondes = 0;
    long memoireKo = 0;
    long long lignes = 0;
    long long eleves = 0;
};

std::optional<Mesure> lancer(const QString& dossier)
{
    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // With no display, the child draws off screen; a platform the caller chose is kept.
    if (!environnement.contains(QStringLiteral("QT_QPA_PLATFORM")) && !environnement.contains(QStringLiteral("DISPLAY"))
        && !environnement.contains(QStringLiteral("WAYLAND_DISPLAY")))
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    enfant.setProcessEnvironment(environnement);
    // The start stamp is taken in the parent before the child is started, and the child's end
    // stamp is subtracted from it. The time measured therefore includes process creation and
    // toolkit start-up.
    const std::int64_t depart = instant();
    enfant.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--enfant"), dossier });
    // The 90 s wait outlasts the child's own 60 s guard, so that guard's message, forwarded on
    // stderr, is what reports a stuck child.
    if (!enfant.waitForFinished(90'000) || enfant.exitStatus() != QProcess::NormalExit || enfant.exitCode() != 0) {
        std::fprintf(stderr, "child failed: %s\n", enfant.readAllStandardOutput().constData());
        return std::nullopt;
    }
    const QByteArray sortie = enfant.readAllStandardOutput();
    long long fin = 0;
    Mesure m;
    // All four fields must parse; anything else counts as a failed run.
    if (std::sscanf(sortie.constData(), "fin %lld memoire %ld lignes %lld eleves %lld", &fin, &m.memoireKo, &m.lignes,
            &m.eleves)
        != 4) {
        std::fprintf(stderr, "child's output not understood: %s\n", sortie.constData());
        return std::nullopt;
    }
    m.millisecondes = double(fin - depart) / 1e6;
    return m;
}

double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // With an odd count this is the middle value; with an even count, the mean of the two middle
    // ones. For example, 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int parent(int argc, char* argv[], int nombre, int series)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dossier;
    QElapsedTimer chrono;
    chrono.start();
    // The class folder is written once and shared by every run.
    if (!dossier.isValid() || !ecrireAnneeDeClasse(dossier.path(), eleves, series, reponsesParSerie)) {
        std::fputs("cannot write the class folder\n", stderr);
        return EXIT_FAILURE;
    }
    std::printf("class folder: %d pupils, %d series each, %d answers a series, written in %lld ms\n", eleves, series,
        reponsesParSerie, static_cast<long long>(chrono.elapsed()));

    // The reading alone, in this process, with the file cache warm from the writing.
    chrono.restart();
    // This in-process read gives the reference row count that every child's window must show.
    const DonneesClasse donnees = lireClasse(dossier.path());
    std::printf("reading and counting alone: %lld ms, %lld rows, %lld problems\n",
        static_cast<long long>(chrono.elapsed()), static_cast<long long>(donnees.resultats.lignes.size()),
        static_cast<long long>(donnees.resultats.problemes.size()));

    std::printf("%4s  %16s %12s\n", "run", "shown+filled ms", "peak kB");
    std::vector<double> temps, memoire;
    for (int i = 1; i <= nombre; ++i) {
        const auto m = lancer(dossier.path());
        if (!m)
            return EXIT_FAILURE;
        if (m->lignes != donnees.resultats.lignes.size() || m->eleves != eleves) {
            std::fprintf(stderr, "the window showed %lld rows and %lld pupils\n", m->lignes, m->eleves);
            return EXIT_FAILURE;
        }
        temps.push_back(m->millisecondes);
        memoire.push_back(double(m->memoireKo));
        std::printf("%4d  %16.1f %12ld\n", i, m->millisecondes, m->memoireKo);
        std::fflush(stdout);
    }
    const double t = mediane(temps);
    // The target is judged on the median time only.
    std::printf("median  %14.1f %12.0f (target: shown and filled within 500 ms: %s)\n", t, mediane(memoire),
        t <= 500 ? "met" : "missed");
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 3 && std::strcmp(argv[1], "--enfant") == 0)
        return enfant(argc, argv);

    // fin stays null when no argument is given. The series count is parsed only if the runs count
    // parsed whole. For example, "3x 10" leaves fin on "x", so the usage message is printed.
    int nombre = 5;
    int series = 150;
    char* fin = nullptr;
    if (argc >= 2)
        nombre = int(std::strtol(argv[1], &fin, 10));
    if (argc >= 3 && fin && !*fin)
        series = int(std::strtol(argv[2], &fin, 10));
    if ((fin && *fin) || nombre < 1 || series < 1 || argc > 3) {
        std::fprintf(stderr, "usage: %s [runs [series]]\n", argv[0]);
        return EXIT_FAILURE;
    }
    return parent(argc, argv, nombre, series);
}
