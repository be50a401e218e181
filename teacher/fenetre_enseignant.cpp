/*
 * Runs the teacher's main window: a menu of class commands and exports, a banner of reading
 * problems, the class table sorted through a proxy, and below it the chosen pupil's series and
 * plot. Opening a class asks for its teacher's code when it has one; then actualiser hands the
 * folder to chargement_, which reads it on another thread. afficher takes a result only for the
 * folder still open, replaces donnees_ and the table model, and selects the same pupil again by
 * name. eleveChoisi_ holds the choice as a name, so it outlives sorting and each new reading.
 * Commands that change the list, the results or the settings write to disk and then call
 * actualiser. mettreAJourEtat keeps actions, buttons and the label in step with dossier_, donnees_
 * and the choice.
 */
#include "fenetre_enseignant.h"

#include "choix_classe.h"
#include "code_enseignant.h"
#include "dossier_classe.h"
#include "exports.h"
#include "graphique.h"
#include "serie_commune.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Adds the line number only when the problem has one (ligne > 0); otherwise it names just the file
// and the explanation.
QString decrire(const ProblemeLecture& p)
{
    if (p.ligne > 0)
        return QStringLiteral("%1, ligne %2 : %3").arg(p.fichier).arg(p.ligne).arg(p.explication);
    return QStringLiteral("%1 : %2").arg(p.fichier, p.explication);
}

// The wait cursor while a slow step (a share, a slow hash) holds the window.
class Sablier {
public:
    Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QApplication::restoreOverrideCursor(); }
    // Copies are deleted, so each override cursor set here is restored exactly once.
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;
};

// Builds a read-only table: whole-row single selection, no row numbers, rows 1.5 text lines tall,
// and columns sized to their contents.
QTableView* tableau(const QString& nom, const QString& nomAccessible, QWidget* parent)
{
    auto* vue = new QTableView(parent);
    vue->setObjectName(nom);
    vue->setAccessibleName(nomAccessible);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setAlternatingRowColors(true);
    vue->verticalHeader()->hide();
    vue->verticalHeader()->setDefaultSectionSize(vue->fontMetrics().height() * 3 / 2);
    vue->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    vue->horizontalHeader()->setHighlightSections(false);
    return vue;
}

// Returns the button so the caller can compare it with clickedButton() after exec().
QPushButton* bouton(QMessageBox& b, const QString& texte, QMessageBox::ButtonRole role, const QString& nom)
{
    QPushButton* p = b.addButton(texte, role);
    p->setObjectName(nom);
    return p;
}

// Cancel is both the default and the escape button, so Enter or Escape ends in no action. Callers
// act only when clickedButton() is one of their own buttons, and Cancel matches none.
QPushButton* annuler(QMessageBox& b)
{
    QPushButton* p = bouton(b, QStringLiteral("Annuler"), QMessageBox::RejectRole, QStringLiteral("annuler"));
    b.setDefaultButton(p);
    b.setEscapeButton(p);
    return p;
}

} // namespace

FenetreEnseignant::FenetreEnseignant(QSettings& reglagesCompte, QWidget* parent)
    : QMainWindow(parent)
    , reglages_(reglagesCompte)
{
    setObjectName(QStringLiteral("fenetreEnseignant"));
    construire();
    // termine is emitted from livrer, which the reading thread posts to chargement_ as a queued
    // call, so afficher runs in the window's event loop.
    connect(&chargement_, &ChargementClasse::termine, this,
        [this](std::shared_ptr<const DonneesClasse> donnees) { afficher(std::move(donnees)); });
    // With no folder yet, this disables the class actions and shows the invitation text.
    mettreAJourEtat();
}

FenetreEnseignant::~FenetreEnseignant() = default;

void FenetreEnseignant::construire()
{
    // clang-format off
    struct Commande {
        const char* nom;
        QString texte;
        void (FenetreEnseignant::*action)();
        QKeySequence raccourci;
        bool classe; // needs a class open
    };
    const QList<std::pair<QString, QList<Commande>>> menus {
        { QStringLiteral("&Classe"), {
            { "actionNouvelleClasse", QStringLiteral("&Nouvelle classe…"), &FenetreEnseignant::nouvelleClasse, QKeySequence::New, false },
            { "actionOuvrirClasse", QStringLiteral("&Ouvrir une classe…"), &FenetreEnseignant::choisirClasse, QKeySequence::Open, false },
            { "actionActualiser", QStringLiteral("&Actualiser"), &FenetreEnseignant::actualiser, QKeySequence::Refresh, true },
            { nullptr, {}, nullptr, {}, false },
            { "actionUtiliserIci", QStringLiteral("&Utiliser cette classe sur cet ordinateur…"), &FenetreEnseignant::utiliserIci, {}, true },
            { "actionCode", QStringLiteral("Code de l'&enseignant…"), &FenetreEnseignant::gererCode, {}, true },
            { "actionReglages", QStringLiteral("&Réglages de l'exercice…"), &FenetreEnseignant::reglerClasse, {}, true },
            { "actionTableauCommun", QStringLiteral("Tableau de la &série commune…"), &FenetreEnseignant::montrerTableauCommun, {}, true },
            { nullptr, {}, nullptr, {}, false },
            { "actionEffacerTout", QStringLiteral("Effacer &tous les résultats…"), &FenetreEnseignant::effacerTousLesResultats, {}, true },
        } },
        { QStringLiteral("&Exporter"), {
            { "actionExporterTableau", QStringLiteral("Le &tableau de la classe (CSV)…"), &FenetreEnseignant::exporterTableau, {}, true },
            { "actionExporterReponses", QStringLiteral("Toutes les &réponses (CSV)…"), &FenetreEnseignant::exporterReponses, {}, true },
            { "actionRapport", QStringLiteral("Le &rapport pour les parents (PDF)…"), &FenetreEnseignant::exporterRapport, {}, true },
        } },
    };
    // clang-format on
    for (const auto& [titre, commandes] : menus) {
        QMenu* menu = menuBar()->addMenu(titre);
        for (const Commande& c : commandes) {
            // An entry with no name stands for a separator.
            if (!c.nom) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(c.texte);
            a->setObjectName(QLatin1String(c.nom));
            a->setShortcut(c.raccourci);
            connect(a, &QAction::triggered, this, c.action);
            // Collected so mettreAJourEtat can enable or disable them all at once, depending on
            // whether a class is open.
            if (c.classe)
                actionsClasse_ << a;
        }
    }
    // Close goes at the end of the first menu added, the Class menu. It closes the window, through
    // QWidget::close.
    QMenu* classe = menuBar()->actions().constFirst()->menu();
    classe->addSeparator();
    QAction* fermer = classe->addAction(QStringLiteral("&Fermer"));
    fermer->setObjectName(QStringLiteral("actionFermer"));
    fermer->setShortcut(QKeySequence::Close);
    connect(fermer, &QAction::triggered, this, &QWidget::close);

    auto* centre = new QWidget(this);
    auto* colonne = new QVBoxLayout(centre);

    etiquetteClasse_ = new QLabel(centre);
    etiquetteClasse_->setObjectName(QStringLiteral("etiquetteClasse"));
    etiquetteClasse_->setTextFormat(Qt::PlainText);
    etiquetteClasse_->setWordWrap(true);
    colonne->addWidget(etiquetteClasse_);

    bandeau_ = new QLabel(centre);
    bandeau_->setObjectName(QStringLiteral("bandeauProblemes"));
    bandeau_->setAccessibleName(QStringLiteral("Problèmes de lecture"));
    bandeau_->setTextFormat(Qt::PlainText);
    bandeau_->setWordWrap(true);
    bandeau_->setFrameShape(QFrame::StyledPanel);
    bandeau_->setMargin(fontMetrics().height() / 3);
    // The banner can be reached with Tab and its text selected. afficherProblemes copies that text
    // into its accessible description.
    bandeau_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    bandeau_->setFocusPolicy(Qt::TabFocus);
    colonne->addWidget(bandeau_);
    problemes_ = new QListWidget(centre);
    problemes_->setObjectName(QStringLiteral("listeProblemes"));
    problemes_->setAccessibleName(QStringLiteral("Lignes illisibles"));
    // At most six text lines tall; the banner already carries the summary.
    problemes_->setMaximumHeight(fontMetrics().height() * 6);
    colonne->addWidget(problemes_);

    // The class above, the pupil chosen below: their series beside their plot.
    auto* partage = new QSplitter(Qt::Vertical, centre);
    colonne->addWidget(partage, 1);

    auto* haut = new QWidget(partage);
    auto* colonneHaut = new QVBoxLayout(haut);
    colonneHaut->setContentsMargins(0, 0, 0, 0);
    tableEleves_ = tableau(QStringLiteral("tableEleves"), QStringLiteral("Élèves de la classe"), haut);
    tri_ = new QSortFilterProxyModel(this);
    tri_->setSourceModel(&modele_);
    // Sorting uses ModeleClasse's sort role rather than the displayed text, with locale-aware
    // comparison for the names.
    tri_->setSortRole(ModeleClasse::roleTri);
    tri_->setSortLocaleAware(true);
    tableEleves_->setModel(tri_);
    // The list's own order until the teacher sorts by a column.
    tableEleves_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tableEleves_->setSortingEnabled(true);
    // A further click on the header can clear the indicator, which brings back the list's order.
    tableEleves_->horizontalHeader()->setSortIndicatorClearable(true);
    colonneHaut->addWidget(tableEleves_, 1);
    auto* boutons = new QHBoxLayout;
    boutonAjouter_ = new QPushButton(QStringLiteral("&Ajouter des élèves…"), haut);
    boutonAjouter_->setObjectName(QStringLiteral("boutonAjouter"));
    boutonRetirer_ = new QPushButton(QStringLiteral("&Retirer l'élève…"), haut);
    boutonRetirer_->setObjectName(QStringLiteral("boutonRetirer"));
    boutons->addWidget(boutonAjouter_);
    boutons->addWidget(boutonRetirer_);
    boutons->addStretch();
    colonneHaut->addLayout(boutons);
    connect(boutonAjouter_, &QPushButton::clicked, this, &FenetreEnseignant::ajouterEleves);
    connect(boutonRetirer_, &QPushButton::clicked, this, &FenetreEnseignant::retirerEleve);

    auto* bas = new QSplitter(Qt::Horizontal, partage);
    auto* detail = new QWidget(bas);
    auto* colonneDetail = new QVBoxLayout(detail);
    colonneDetail->setContentsMargins(0, 0, 0, 0);
    titreEleve_ = new QLabel(detail);
    titreEleve_->setObjectName(QStringLiteral("titreEleve"));
    titreEleve_->setTextFormat(Qt::PlainText);
    QFont gras = titreEleve_->font();
    gras.setBold(true);
    titreEleve_->setFont(gras);
    colonneDetail->addWidget(titreEleve_);
    tableSeries_ = tableau(QStringLiteral("tableSeries"), QStringLiteral("Séries de l'élève"), detail);
    tableSeries_->setModel(&modeleSeries_);
    colonneDetail->addWidget(tableSeries_, 1);
    graphique_ = new GraphiqueSeries(bas);
    bas->setStretchFactor(0, 1);
    bas->setStretchFactor(1, 1);
    // The pupil's table and plot share their row equally. The class table gets two parts of the
    // height against three for the detail below.
    partage->setStretchFactor(0, 2);
    partage->setStretchFactor(1, 3);

    connect(
        tableEleves_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
            // The view's row is mapped through tri_ back to a row of modele_, and the pupil is
            // kept by name. An invalid index, meaning no current row, clears the choice.
            const QModelIndex source = tri_->mapToSource(i);
            eleveChoisi_ = source.isValid() ? modele_.eleves().at(source.row()).eleve : QString();
            afficherEleve();
        });

    setCentralWidget(centre);
    // Creates the status bar now, so later showMessage calls have somewhere to appear.
    statusBar();
    const int ligne = fontMetrics().height();
    // Default size is 84 by 52 text lines, capped at nine tenths of the screen's available area.
    // Example: 16 px lines give 1344 × 832.
    QSize taille(ligne * 84, ligne * 52);
    if (const QScreen* ecran = screen())
        taille = taille.boundedTo(ecran->availableSize() * 9 / 10);
    resize(taille);
}

bool FenetreEnseignant::ouvrirClasse(const QString& dossier)
{
    // The path is made absolute and cleaned, so one folder given in two spellings compares equal
    // with dossier_. The same value is what utiliserIci stores.
    const QString chemin = QDir::cleanPath(QFileInfo(dossier).absoluteFilePath());
    const CodeEnseignant code(DossierClasse(chemin).codeEnseignant());
    // The code is asked before anything is shown. A refusal leaves the class already open
    // untouched.
    if (code.existe() && !demanderCode(code))
        return false;

    // A different folder clears the old class at once, so it is not shown while the new one loads.
    // Reopening the same folder keeps it on screen and only reloads.
    if (chemin != dossier_) {
        donnees_.reset();
        eleveChoisi_.clear();
        modele_.definir({});
        afficherEleve();
    }
    dossier_ = chemin;
    actualiser();
    return true;
}

bool FenetreEnseignant::demanderCode(const CodeEnseignant& code)
{
    // Asks again after each wrong code; only the right code or Cancel ends the loop.
    for (;;) {
        QInputDialog demande(this);
        demande.setObjectName(QStringLiteral("demandeCode"));
        demande.setWindowTitle(QStringLiteral("Code de l'enseignant"));
        demande.setLabelText(QStringLiteral("Cette classe est protégée par un code.\nCode de l'enseignant :"));
        demande.setTextEchoMode(QLineEdit::Password);
        demande.setOkButtonText(QStringLiteral("OK"));
        demande.setCancelButtonText(QStringLiteral("Annuler"));
        if (demande.exec() != QDialog::Accepted)
            return false;
        bool juste = false;
        {
            const Sablier sablier;
            juste = code.verifier(demande.textValue());
        }
        if (juste)
            return true;
        QMessageBox::warning(this, QStringLiteral("Code de l'enseignant"), QStringLiteral("Ce n'est pas le bon code."));
    }
}

void FenetreEnseignant::actualiser()
{
    if (dossier_.isEmpty())
        return;
    // Each call starts a new reading. ChargementClasse delivers only the latest one, so repeated
    // refreshes show the last folder asked for.
    chargement_.lancer(dossier_);
    // The reading is now under way, so the label gains its reading notice.
    mettreAJourEtat();
}

void FenetreEnseignant::afficher(std::shared_ptr<const DonneesClasse> donnees)
{
    // Only a result for the folder open now is shown.
    if (donnees->dossier != dossier_)
        return;
    donnees_ = std::move(donnees);
    // The name is copied before definir, since the table's current-row handler may rewrite
    // eleveChoisi_ while the model changes under it.
    const QString choisi = eleveChoisi_;
    modele_.definir(donnees_->eleves);
    afficherProblemes();

    // Finds the same pupil by name. If the pupil is gone, it falls back to the model's first row,
    // the list's first pupil, whatever the sort.
    int ligne = modele_.ligneDe(choisi);
    if (ligne < 0 && modele_.rowCount() > 0)
        ligne = 0;
    if (ligne >= 0) {
        const QModelIndex vue = tri_->mapFromSource(modele_.index(ligne, 0));
        // Setting the current row fires the handler connected in construire, which stores the name
        // and redraws the detail.
        tableEleves_->selectionModel()->setCurrentIndex(
            vue, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        // No pupil at all: the detail is cleared here, since no row change will clear it.
        eleveChoisi_.clear();
        afficherEleve();
    }
    mettreAJourEtat();
    // Emitted once per reading actually shown, after the table and state are updated.
    Q_EMIT classeAffichee();
}

void FenetreEnseignant::afficherProblemes()
{
    // The banner can hold up to three parts: the unreadable list, the unreadable rows (the first
    // one described, then a count of the others), and the settings the pupils ignore.
    problemes_->clear();
    QStringList textes;
    if (donnees_ && !donnees_->liste)
        textes << QStringLiteral("La liste des élèves ne peut pas être lue : %1").arg(donnees_->erreurListe);
    if (donnees_ && !donnees_->resultats.problemes.isEmpty()) {
        const auto& liste = donnees_->resultats.problemes;
        QString texte = QStringLiteral("Lignes illisibles : %1").arg(decrire(liste.constFirst()));
        if (liste.size() > 1)
            texte += QStringLiteral("\n… et %1 autre(s), dans la liste ci-dessous.").arg(liste.size() - 1);
        texte += QStringLiteral("\nCes lignes ne sont pas comptées, et leurs fichiers ne sont pas modifiés.");
        textes << texte;
        for (const ProblemeLecture& p : liste)
            problemes_->addItem(decrire(p));
    }
    if (donnees_ && !donnees_->problemesReglages.isEmpty()) {
        textes << QStringLiteral("Réglages de l'exercice ignorés par les élèves (leur valeur par défaut est "
                                 "utilisée) :\n")
                + donnees_->problemesReglages.join(QLatin1Char('\n'));
    }
    bandeau_->setText(textes.join(QLatin1Char('\n')));
    bandeau_->setAccessibleDescription(bandeau_->text());
    bandeau_->setVisible(!textes.isEmpty());
    // The list shows only when there are two or more unreadable rows; with one, the banner already
    // describes it.
    problemes_->setVisible(problemes_->count() > 1);
}

const BilanEleve* FenetreEnseignant::eleveChoisi() const
{
    // Looks the name up in modele_ on each call. The result is null when no pupil is chosen or the
    // last reading no longer has that name.
    const int ligne = modele_.ligneDe(eleveChoisi_);
    return ligne >= 0 ? &modele_.eleves().at(ligne) : nullptr;
}

void FenetreEnseignant::afficherEleve()
{
    const BilanEleve* e = eleveChoisi();
    if (!e) {
        titreEleve_->clear();
        modeleSeries_.definir({});
        graphique_->definir({}, {});
    } else {
        titreEleve_->setText(e->series == 0 ? QStringLiteral("%1 n'a pas encore joué.").arg(e->eleve)
                                            : QStringLiteral("%1 : %2 série(s)").arg(e->eleve).arg(e->series));
        modeleSeries_.definir(e->detail);
        tableSeries_->setAccessibleName(QStringLiteral("Séries de %1").arg(e->eleve));
        graphique_->definir(e->eleve, e->detail);
        // Scrolls only when there are rows, bringing the last series into view.
        if (modeleSeries_.rowCount() > 0)
            tableSeries_->scrollToBottom();
    }
    mettreAJourEtat();
}

QString FenetreEnseignant::nomClasse() const { return QFileInfo(dossier_).fileName(); }

void FenetreEnseignant::mettreAJourEtat()
{
    const bool ouverte = !dossier_.isEmpty();
    for (QAction* a : std::as_const(actionsClasse_))
        a->setEnabled(ouverte);
    // Adding needs a readable list, since it rewrites it. Removing also needs a chosen pupil.
    const bool listeLisible = donnees_ && donnees_->liste.has_value();
    boutonAjouter_->setEnabled(listeLisible);
    const BilanEleve* e = eleveChoisi();
    boutonRetirer_->setEnabled(listeLisible && e);
    // A pupil who has rows but is no longer in the list can only have their results erased, so the
    // button says so.
    boutonRetirer_->setText(
        e && !e->dansLaListe ? QStringLiteral("Effacer ses &résultats…") : QStringLiteral("&Retirer l'élève…"));

    if (!ouverte) {
        setWindowTitle(QStringLiteral("La Pesarine : fenêtre de l'enseignant"));
        etiquetteClasse_->setText(QStringLiteral("Aucune classe n'est ouverte. Créez une classe, ou ouvrez le dossier "
                                                 "d'une classe (menu Classe)."));
        bandeau_->hide();
        problemes_->hide();
        return;
    }
    setWindowTitle(QStringLiteral("La Pesarine : classe %1").arg(nomClasse()));
    QString texte = QStringLiteral("Classe « %1 » (%2)").arg(nomClasse(), QDir::toNativeSeparators(dossier_));
    if (donnees_) {
        const qsizetype eleves = donnees_->liste ? donnees_->liste->taille() : 0;
        texte += QStringLiteral(" : %1 élève(s), %2 réponse(s) lue(s).")
                     .arg(eleves)
                     .arg(donnees_->resultats.lignes.size());
    }
    // Compares the folder stored for this account with dossier_. Both come from the cleaned path
    // made in ouvrirClasse.
    if (reglages_.value(QLatin1String(cleDossierClasse)).toString() == dossier_)
        texte += QStringLiteral(" Utilisée sur cet ordinateur.");
    // True between lancer and the delivery of the latest reading.
    if (chargement_.enCours())
        texte += QStringLiteral(" Lecture des résultats…");
    etiquetteClasse_->setText(texte);
}

void FenetreEnseignant::signalerErreur(const QString& titre, const QString& texte)
{
    QMessageBox::warning(this, titre, texte);
}

// ---- the class and its list ----

void FenetreEnseignant::nouvelleClasse()
{
    const QString dossier = QFileDialog::getExistingDirectory(this,
        QStringLiteral("Choisir le dossier de la nouvelle classe (il peut être sur un partage du réseau)"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!dossier.isEmpty())
        creerClasse(dossier);
}

void FenetreEnseignant::choisirClasse()
{
    const QString dossier = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Ouvrir le dossier d'une classe"), dossier_.isEmpty() ? QString() : dossier_);
    if (dossier.isEmpty())
        return;
    const DossierClasse classe(dossier);
    // A folder with neither a pupil list nor results is not treated as a class; the teacher is
    // offered to create one there instead.
    if (!QFileInfo::exists(classe.listeEleves()) && !QFileInfo::exists(classe.resultats())) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Ouvrir une classe"),
            QStringLiteral("Ce dossier n'est pas celui d'une classe : il n'a ni liste d'élèves ni résultats."),
            QMessageBox::NoButton, this);
        question.setInformativeText(QStringLiteral("Créer une nouvelle classe dans ce dossier ?"));
        QPushButton* creer
            = bouton(question, QStringLiteral("Créer une classe"), QMessageBox::AcceptRole, QStringLiteral("creer"));
        annuler(question);
        question.exec();
        if (question.clickedButton() == creer)
            creerClasse(dossier);
        return;
    }
    ouvrirClasse(dossier);
}

bool FenetreEnseignant::creerClasse(const QString& dossier)
{
    const DossierClasse classe(dossier);
    QString erreur;
    // An existing list is never overwritten here: the teacher can only open that class. An
    // unreadable list counts as 0 pupils in the question.
    if (QFileInfo::exists(classe.listeEleves())) {
        const auto liste = ListeClasse::lire(classe.listeEleves(), &erreur);
        QMessageBox question(QMessageBox::Question, QStringLiteral("Nouvelle classe"),
            QStringLiteral("Ce dossier contient déjà une classe (%1 élève(s)).").arg(liste ? liste->taille() : 0),
            QMessageBox::NoButton, this);
        question.setInformativeText(QStringLiteral("L'ouvrir ?"));
        QPushButton* ouvrir
            = bouton(question, QStringLiteral("Ouvrir la classe"), QMessageBox::AcceptRole, QStringLiteral("ouvrir"));
        annuler(question);
        question.exec();
        return question.clickedButton() == ouvrir && ouvrirClasse(dossier);
    }

    QInputDialog saisie(this);
    saisie.setObjectName(QStringLiteral("saisieEleves"));
    saisie.setWindowTitle(QStringLiteral("Nouvelle classe"));
    saisie.setOption(QInputDialog::UsePlainTextEditForTextInput);
    saisie.setLabelText(QStringLiteral("Prénoms des élèves, un par ligne (on peut coller une liste) :"));
    saisie.setOkButtonText(QStringLiteral("Continuer"));
    saisie.setCancelButtonText(QStringLiteral("Annuler"));
    if (saisie.exec() != QDialog::Accepted)
        return false;
    const ListeClasse liste = ListeClasse::depuisTexte(saisie.textValue());

    QMessageBox confirmation(QMessageBox::Question, QStringLiteral("Nouvelle classe"),
        QStringLiteral("Créer la classe dans ce dossier, avec %1 élève(s) ?").arg(liste.taille()),
        QMessageBox::NoButton, this);
    confirmation.setInformativeText(QDir::toNativeSeparators(dossier));
    confirmation.setDetailedText(liste.noms().join(QLatin1Char('\n')));
    QPushButton* creer
        = bouton(confirmation, QStringLiteral("Créer la classe"), QMessageBox::AcceptRole, QStringLiteral("creer"));
    annuler(confirmation);
    confirmation.exec();
    if (confirmation.clickedButton() != creer)
        return false;

    // Creates the results folder, and the class folder with it if missing, before the list is
    // written. mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(classe.resultats())) {
        signalerErreur(QStringLiteral("Nouvelle classe"),
            QStringLiteral("Le dossier %1 ne peut pas être créé.").arg(QDir::toNativeSeparators(classe.resultats())));
        return false;
    }
    if (!liste.ecrire(classe.listeEleves(), &erreur)) {
        signalerErreur(QStringLiteral("Nouvelle classe"), erreur);
        return false;
    }
    // Opening goes through the code check and the first reading, like any other class.
    return ouvrirClasse(dossier);
}

void FenetreEnseignant::ajouterEleves()
{
    if (dossier_.isEmpty())
        return;
    const DossierClasse classe(dossier_);
    QInputDialog saisie(this);
    saisie.setObjectName(QStringLiteral("saisieEleves"));
    saisie.setWindowTitle(QStringLiteral("Ajouter des élèves"));
    saisie.setOption(QInputDialog::UsePlainTextEditForTextInput);
    saisie.setLabelText(QStringLiteral("Prénoms des élèves à ajouter, un par ligne (on peut coller une liste) :"));
    saisie.setOkButtonText(QStringLiteral("Continuer"));
    saisie.setCancelButtonText(QStringLiteral("Annuler"));
    if (saisie.exec() != QDialog::Accepted)
        return;

    QString erreur;
    auto liste = ListeClasse::lire(classe.listeEleves(), &erreur);
    if (!liste) {
        signalerErreur(QStringLiteral("Ajouter des élèves"), erreur);
        return;
    }
    const ListeClasse saisis = ListeClasse::depuisTexte(saisie.textValue());
    QStringList nouveaux;
    // Keeps only the typed names the list does not already contain.
    for (const QString& nom : saisis.noms()) {
        if (!liste->contient(nom))
            nouveaux << nom;
    }
    if (nouveaux.isEmpty()) {
        QMessageBox::information(this, QStringLiteral("Ajouter des élèves"),
            QStringLiteral("Aucun nouveau prénom : ceux-ci sont déjà dans la liste de la classe."));
        return;
    }

    QMessageBox confirmation(QMessageBox::Question, QStringLiteral("Ajouter des élèves"),
        QStringLiteral("Ajouter %1 élève(s) à la classe ?\n\n%2")
            .arg(nouveaux.size())
            .arg(nouveaux.join(QStringLiteral(", "))),
        QMessageBox::NoButton, this);
    QPushButton* ajouter
        = bouton(confirmation, QStringLiteral("Ajouter"), QMessageBox::AcceptRole, QStringLiteral("ajouter"));
    annuler(confirmation);
    confirmation.exec();
    if (confirmation.clickedButton() != ajouter)
        return;

    // The list again, as it is now: another computer may have changed it while the box was open.
    liste = ListeClasse::lire(classe.listeEleves(), &erreur);
    if (!liste) {
        signalerErreur(QStringLiteral("Ajouter des élèves"), erreur);
        return;
    }
    // The new names go into the list just read, not the one read before the box was shown.
    for (const QString& nom : std::as_const(nouveaux))
        liste->ajouter(nom);
    if (!liste->ecrire(classe.listeEleves(), &erreur))
        signalerErreur(QStringLiteral("Ajouter des élèves"), erreur);
    // Refreshes even after a failed write, so the window shows the list as it is on disk.
    actualiser();
}

void FenetreEnseignant::retirerEleve()
{
    const BilanEleve* choisi = eleveChoisi();
    if (!choisi || dossier_.isEmpty())
        return;
    // A copy, because the dialogs below run the event loop, in which a finished reading can
    // replace the model that the pointer refers to.
    const BilanEleve eleve = *choisi;
    const DossierClasse classe(dossier_);
    const QString dossierEleve = classe.dossierEleve(eleve.eleve);
    // Results count as present with counted series, or with a folder on disk even if none of its
    // rows could be read.
    const bool resultats = eleve.series > 0 || QFileInfo(dossierEleve).isDir();

    QMessageBox question(
        QMessageBox::Question, QStringLiteral("Retirer un élève"), QString(), QMessageBox::NoButton, this);
    question.setObjectName(QStringLiteral("confirmationRetrait"));
    QPushButton* retirerEtEffacer = nullptr;
    QPushButton* retirerSeulement = nullptr;
    // Three cases. In the list with results: remove, or remove and erase. In the list without
    // results: remove only. No longer in the list: erase only.
    if (eleve.dansLaListe) {
        question.setText(QStringLiteral("Retirer %1 de la liste de la classe ?").arg(eleve.eleve));
        if (resultats) {
            question.setInformativeText(
                QStringLiteral("%1 a %2 série(s) enregistrée(s). Ses résultats peuvent être gardés, ou effacés "
                               "définitivement ; ceux des autres élèves ne sont pas touchés.")
                    .arg(eleve.eleve)
                    .arg(eleve.series));
            retirerEtEffacer = bouton(question, QStringLiteral("Retirer et effacer ses résultats"),
                QMessageBox::DestructiveRole, QStringLiteral("retirerEtEffacer"));
            retirerSeulement = bouton(question, QStringLiteral("Retirer, garder ses résultats"),
                QMessageBox::AcceptRole, QStringLiteral("retirerSeulement"));
        } else {
            question.setInformativeText(QStringLiteral("%1 n'a pas de résultats.").arg(eleve.eleve));
            retirerSeulement = bouton(
                question, QStringLiteral("Retirer"), QMessageBox::AcceptRole, QStringLiteral("retirerSeulement"));
        }
    } else {
        question.setText(QStringLiteral("Effacer les résultats de %1 ?").arg(eleve.eleve));
        question.setInformativeText(
            QStringLiteral("%1 n'est plus dans la liste de la classe. Ses résultats seront effacés définitivement ; "
                           "ceux des autres élèves ne sont pas touchés.")
                .arg(eleve.eleve));
        retirerEtEffacer = bouton(question, QStringLiteral("Effacer ses résultats"), QMessageBox::DestructiveRole,
            QStringLiteral("retirerEtEffacer"));
    }
    annuler(question);
    question.exec();
    QAbstractButton* choix = question.clickedButton();
    // Cancel, closing the box, or any other button does nothing.
    if (!choix || (choix != retirerEtEffacer && choix != retirerSeulement))
        return;

    if (eleve.dansLaListe) {
        QString erreur;
        // The list is read again and the pupil removed from that copy. A failed read or write
        // stops here, before anything is erased.
        auto liste = ListeClasse::lire(classe.listeEleves(), &erreur);
        if (!liste) {
            signalerErreur(QStringLiteral("Retirer un élève"), erreur);
            return;
        }
        liste->retirer(eleve.eleve);
        if (!liste->ecrire(classe.listeEleves(), &erreur)) {
            signalerErreur(QStringLiteral("Retirer un élève"), erreur);
            return;
        }
    }
    // Only this pupil's folder is removed; a failure is reported, and the list change stays.
    if (choix == retirerEtEffacer && QFileInfo(dossierEleve).isDir() && !QDir(dossierEleve).removeRecursively()) {
        signalerErreur(QStringLiteral("Retirer un élève"),
            QStringLiteral("Une partie des résultats de %1 n'a pas pu être effacée (%2).")
                .arg(eleve.eleve, QDir::toNativeSeparators(dossierEleve)));
    }
    actualiser();
}

void FenetreEnseignant::effacerTousLesResultats()
{
    if (dossier_.isEmpty())
        return;
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Effacer tous les résultats"),
        QStringLiteral("Effacer tous les résultats de la classe « %1 » ?").arg(nomClasse()), QMessageBox::NoButton,
        this);
    question.setObjectName(QStringLiteral("confirmationEffacerTout"));
    question.setInformativeText(
        QStringLiteral("Les réponses de tous les élèves seront effacées définitivement, par exemple pour commencer une "
                       "nouvelle année. La liste des élèves et le code de l'enseignant sont gardés.\n\nPensez à "
                       "exporter les résultats ou le rapport avant."));
    QPushButton* effacer = bouton(question, QStringLiteral("Effacer tous les résultats"), QMessageBox::DestructiveRole,
        QStringLiteral("effacerTout"));
    annuler(question);
    question.exec();
    if (question.clickedButton() != effacer)
        return;

    const QString resultats = DossierClasse(dossier_).resultats();
    // Removes the whole results folder and recreates it empty. Either step failing is reported,
    // and the window is refreshed in any case.
    if (!QDir(resultats).removeRecursively() || !QDir().mkpath(resultats)) {
        signalerErreur(QStringLiteral("Effacer tous les résultats"),
            QStringLiteral("Une partie des résultats n'a pas pu être effacée (%1).")
                .arg(QDir::toNativeSeparators(resultats)));
    }
    actualiser();
}

void FenetreEnseignant::utiliserIci()
{
    if (dossier_.isEmpty())
        return;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Utiliser cette classe sur cet ordinateur"),
        QStringLiteral("Utiliser la classe « %1 » sur cet ordinateur ?").arg(nomClasse()), QMessageBox::NoButton, this);
    question.setInformativeText(
        QStringLiteral("Avec ce compte, La Pesarine demandera aux élèves leur prénom dans la liste de cette classe, "
                       "et enregistrera leurs réponses dans :\n%1")
            .arg(QDir::toNativeSeparators(dossier_)));
    QPushButton* utiliser = bouton(
        question, QStringLiteral("Utiliser cette classe"), QMessageBox::AcceptRole, QStringLiteral("utiliser"));
    annuler(question);
    question.exec();
    if (question.clickedButton() != utiliser)
        return;

    reglages_.setValue(QLatin1String(cleDossierClasse), dossier_);
    // sync writes now, so status() reports a failure while the teacher is still here to see it.
    reglages_.sync();
    if (reglages_.status() != QSettings::NoError) {
        signalerErreur(QStringLiteral("Utiliser cette classe sur cet ordinateur"),
            QStringLiteral("Les réglages de ce compte ne peuvent pas être enregistrés."));
    } else {
        statusBar()->showMessage(
            QStringLiteral("Cet ordinateur utilise maintenant la classe « %1 ».").arg(nomClasse()));
    }
    mettreAJourEtat();
}

// ---- the teacher's code ----

void FenetreEnseignant::gererCode()
{
    if (dossier_.isEmpty())
        return;
    CodeEnseignant code(DossierClasse(dossier_).codeEnseignant());
    // A class without a code goes straight to setting one.
    if (!code.existe()) {
        definirNouveauCode(code);
        return;
    }
    QMessageBox question(QMessageBox::Question, QStringLiteral("Code de l'enseignant"),
        QStringLiteral("Cette classe a un code de l'enseignant."), QMessageBox::NoButton, this);
    question.setInformativeText(QStringLiteral("La fenêtre de l'enseignant le demande avant de montrer la classe."));
    QPushButton* changer
        = bouton(question, QStringLiteral("Changer le code…"), QMessageBox::AcceptRole, QStringLiteral("changer"));
    QPushButton* retirer
        = bouton(question, QStringLiteral("Retirer le code"), QMessageBox::DestructiveRole, QStringLiteral("retirer"));
    annuler(question);
    question.exec();
    if (question.clickedButton() == changer) {
        definirNouveauCode(code);
    } else if (question.clickedButton() == retirer) {
        if (code.effacer())
            statusBar()->showMessage(QStringLiteral("La classe n'a plus de code."));
        else
            signalerErreur(QStringLiteral("Code de l'enseignant"), QStringLiteral("Le code n'a pas pu être retiré."));
    }
}

void FenetreEnseignant::reglerClasse()
{
    if (dossier_.isEmpty())
        return;
    const QString chemin = DossierClasse(dossier_).reglages();
    // Read again now: the file may have been edited by hand since the class was shown.
    DialogueReglages dialogue(lireReglages(chemin), this);
    if (dialogue.exec() != QDialog::Accepted)
        return;
    if (ecrireReglages(chemin, dialogue.reglages())) {
        statusBar()->showMessage(QStringLiteral("Réglages enregistrés : ils valent au prochain lancement des élèves."));
        // Refreshes so the banner lists again which settings the pupils ignore.
        actualiser();
    } else {
        signalerErreur(QStringLiteral("Réglages de l'exercice"),
            QStringLiteral("Les réglages n'ont pas pu être enregistrés dans %1.")
                .arg(QDir::toNativeSeparators(chemin)));
    }
}

void FenetreEnseignant::montrerTableauCommun()
{
    if (!donnees_)
        return;
    // The window is not modal and deletes itself when closed, so several can be open at once. It
    // is built from the rows and the code of the reading shown now.
    auto* tableau = new TableauCommun(donnees_->resultats.lignes, donnees_->reglages.code, this);
    tableau->setObjectName(QStringLiteral("tableauSerieCommune"));
    tableau->setAttribute(Qt::WA_DeleteOnClose);
    tableau->show();
}

void FenetreEnseignant::definirNouveauCode(CodeEnseignant& code)
{
    const auto demander = [this](const QString& nom, const QString& texte, QString* saisi) {
        QInputDialog demande(this);
        demande.setObjectName(nom);
        demande.setWindowTitle(QStringLiteral("Code de l'enseignant"));
        demande.setLabelText(texte);
        demande.setTextEchoMode(QLineEdit::Password);
        demande.setOkButtonText(QStringLiteral("OK"));
        demande.setCancelButtonText(QStringLiteral("Annuler"));
        if (demande.exec() != QDialog::Accepted)
            return false;
        *saisi = demande.textValue();
        return true;
    };
    QString premier;
    QString second;
    if (!demander(QStringLiteral("nouveauCode"),
            QStringLiteral("Nouveau code de l'enseignant (la fenêtre de l'enseignant le demandera) :"), &premier))
        return;
    // An empty code is refused before asking for the confirmation.
    if (premier.isEmpty()) {
        signalerErreur(QStringLiteral("Code de l'enseignant"), QStringLiteral("Un code vide n'est pas un code."));
        return;
    }
    if (!demander(QStringLiteral("confirmationCode"), QStringLiteral("Tapez le code une seconde fois :"), &second))
        return;
    // Nothing is written unless both entries match exactly.
    if (premier != second) {
        signalerErreur(QStringLiteral("Code de l'enseignant"),
            QStringLiteral("Les deux codes tapés diffèrent : le code n'est pas changé."));
        return;
    }
    bool ecrit = false;
    {
        const Sablier sablier;
        // Done under the wait cursor; the status bar or a warning gives the outcome.
        ecrit = code.definir(premier);
    }
    if (ecrit)
        statusBar()->showMessage(QStringLiteral("Le code de l'enseignant est enregistré."));
    else
        signalerErreur(QStringLiteral("Code de l'enseignant"), QStringLiteral("Le code n'a pas pu être enregistré."));
}

// ---- the exports ----

QString FenetreEnseignant::cheminExport(const QString& titre, const QString& nom, const QString& filtre)
{
    // The save dialog starts in the Documents folder with a suggested file name. An empty result
    // means the teacher cancelled.
    const QString depart = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(nom);
    return QFileDialog::getSaveFileName(this, titre, depart, filtre);
}

void FenetreEnseignant::exporterTableau()
{
    if (!donnees_)
        return;
    const QString fichier = cheminExport(QStringLiteral("Exporter le tableau de la classe"),
        QStringLiteral("classe %1.csv").arg(nomClasse()), QStringLiteral("Fichiers CSV (*.csv)"));
    if (fichier.isEmpty())
        return;
    QString erreur;
    // The table exported is the reading's full list of pupils in donnees_, not the view's sorted
    // order.
    if (ecrireFichier(fichier, tableauClasseCsv(donnees_->eleves), &erreur))
        statusBar()->showMessage(QStringLiteral("Tableau enregistré : %1").arg(QDir::toNativeSeparators(fichier)));
    else
        signalerErreur(QStringLiteral("Exporter le tableau de la classe"), erreur);
}

void FenetreEnseignant::exporterReponses()
{
    if (!donnees_)
        return;
    const QString fichier = cheminExport(QStringLiteral("Exporter toutes les réponses"),
        QStringLiteral("réponses %1.csv").arg(nomClasse()), QStringLiteral("Fichiers CSV (*.csv)"));
    if (fichier.isEmpty())
        return;
    QString erreur;
    // The wait cursor covers both building every answer's CSV and writing it.
    const Sablier sablier;
    if (ecrireFichier(fichier, reponsesCsv(donnees_->resultats.lignes), &erreur))
        statusBar()->showMessage(QStringLiteral("Réponses enregistrées : %1").arg(QDir::toNativeSeparators(fichier)));
    else
        signalerErreur(QStringLiteral("Exporter toutes les réponses"), erreur);
}

void FenetreEnseignant::exporterRapport()
{
    if (!donnees_)
        return;
    const QString fichier = cheminExport(QStringLiteral("Enregistrer le rapport pour les parents"),
        QStringLiteral("rapport %1.pdf").arg(nomClasse()), QStringLiteral("Documents PDF (*.pdf)"));
    if (fichier.isEmpty())
        return;
    QString erreur;
    const Sablier sablier;
    // The report uses the pupils of the last reading shown, and the folder's name as the class
    // name.
    if (ecrireRapportPdf(fichier, nomClasse(), donnees_->eleves, &erreur))
        statusBar()->showMessage(QStringLiteral("Rapport enregistré : %1").arg(QDir::toNativeSeparators(fichier)));
    else
        signalerErreur(QStringLiteral("Enregistrer le rapport pour les parents"), erreur);
}
