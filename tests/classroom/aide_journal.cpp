// A program that records answers through a Journal, as the pupil's window does, driven line by line on its standard
// input, for the tests that kill it, run two of it at once, or take its class folder away:
//
//   aide_journal --classe DOSSIER --attente DOSSIER --eleve NOM --marque TEXTE [--machine NOM] [--relance MS]
//
//   enregistrer N   records N more answers of one series (the answers are TEXTE-1, TEXTE-2... with a ';' and quotes,
//                   every third one right), then prints "recorded TOTAL"
//   fin             destroys the Journal, prints "ended", and exits; the end of the input does the same
//
// It prints "kept TOTAL" as rows reach the waiting place, "reachable" or "unreachable" when the class folder's state
// changes, and "delivered" when nothing waits any more.
#include "journal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

void dire(const QByteArray& ligne)
{
    std::fputs((ligne + '\n').constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    const QCommandLineOption classe(QStringLiteral("classe"), QString(), QStringLiteral("dossier"));
    const QCommandLineOption attente(QStringLiteral("attente"), QString(), QStringLiteral("dossier"));
    const QCommandLineOption eleve(QStringLiteral("eleve"), QString(), QStringLiteral("nom"));
    const QCommandLineOption marque(QStringLiteral("marque"), QString(), QStringLiteral("texte"));
    const QCommandLineOption machine(QStringLiteral("machine"), QString(), QStringLiteral("nom"));
    const QCommandLineOption relance(QStringLiteral("relance"), QString(), QStringLiteral("ms"), QStringLiteral("200"));
    options.addOptions({ classe, attente, eleve, marque, machine, relance });
    options.process(application);

    ReglagesJournal reglages;
    reglages.machine = options.value(machine);
    reglages.relance = std::chrono::milliseconds(options.value(relance).toInt());
    auto journal = std::make_unique<Journal>(options.value(classe), options.value(attente), reglages);
    int gardees = 0;
    QObject::connect(
        journal.get(), &Journal::ligneGardee, journal.get(), [&] { dire("kept " + QByteArray::number(++gardees)); });
    QObject::connect(journal.get(), &Journal::etatChange, journal.get(),
        [](bool joignable) { dire(joignable ? "reachable" : "unreachable"); });
    QObject::connect(journal.get(), &Journal::toutLivre, journal.get(), [] { dire("delivered"); });

    // Whole seconds in the local time's offset, as the exercise's clock gives them.
    const QDateTime debut = QDateTime::currentDateTime().addMSecs(-QDateTime::currentDateTime().time().msec());
    int total = 0;
    const auto commande = [&](const QString& ligne) {
        if (!journal)
            return;
        const QStringList mots = ligne.split(u' ', Qt::SkipEmptyParts);
        if (mots.value(0) == QStringLiteral("enregistrer")) {
            for (int i = 0, n = mots.value(1).toInt(); i < n; ++i) {
                ++total;
                LigneJournal l;
                l.eleve = options.value(eleve);
                l.debutSerie = debut;
                l.pesee = (total + 2) / 3;
                l.paquet = 325;
                l.plateau = { 200, 100, 20, 5 };
                l.juste = total % 3 == 0;
                l.reponse = options.value(marque) + u'-' + QString::number(total) + QStringLiteral("; \"g\"");
                l.secondes = total;
                journal->enregistrer(l);
            }
            dire("recorded " + QByteArray::number(total));
        } else if (mots.value(0) == QStringLiteral("fin")) {
            journal.reset();
            dire("ended");
            // Ended at once: the thread that reads the input may be blocked in a read holding the standard input's
            // lock, which a newer C library's exit() waits for (Debian 13's did, for ever).
            std::_Exit(EXIT_SUCCESS);
        }
    };

    // The input is read by a thread of its own, which hands the lines over and touches nothing else: it may still
    // wait for a line when the program ends.
    struct Entree {
        std::mutex verrou;
        std::deque<QString> lignes;
        bool finie = false;
    };
    auto entree = std::make_shared<Entree>();
    std::thread([entree] {
        std::string ligne;
        while (std::getline(std::cin, ligne)) {
            std::lock_guard<std::mutex> garde(entree->verrou);
            entree->lignes.push_back(QString::fromStdString(ligne));
        }
        std::lock_guard<std::mutex> garde(entree->verrou);
        entree->finie = true;
    }).detach();
    QTimer sondeur;
    sondeur.callOnTimeout(&application, [&] {
        std::deque<QString> lignes;
        bool finie = false;
        {
            std::lock_guard<std::mutex> garde(entree->verrou);
            lignes.swap(entree->lignes);
            finie = entree->finie;
        }
        for (const QString& ligne : lignes)
            commande(ligne);
        if (finie && journal)
            commande(QStringLiteral("fin"));
    });
    sondeur.start(10);
    return application.exec();
}
