/*
 * Holds two dialogs for the teacher. The first edits the class settings: a shared series code, a
 * fixed maximum mass, a hidden chronometer and a fixed series length. The second is a collective
 * correction table of one weighing of a shared series, pupil by pupil. DialogueReglages loads a
 * ReglagesClasse into its widgets, and reglages() reads them back, leaving each unchecked option
 * at its default. TableauCommun keeps a copy of the log lines and offers the codes from
 * codesSeries. Each change of code or weighing number rebuilds its table from peseesCommunes,
 * which keeps only each pupil's latest series with that code.
 */
#include "serie_commune.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// Five characters are each drawn from the system random generator among the table's characters.
// The − 1 leaves the terminating null out of the draw.
QString tirerCodeSerie()
{
    static constexpr char lettres[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString code;
    for (int i = 0; i < 5; ++i)
        code += QLatin1Char(lettres[QRandomGenerator::system()->bounded(int(sizeof lettres - 1))]);
    return code;
}

DialogueReglages::DialogueReglages(const ReglagesClasse& reglages, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Réglages de la classe"));
    auto* colonne = new QVBoxLayout(this);
    auto* note = new QLabel(
        QStringLiteral("Ces réglages valent pour tous les élèves de la classe, au prochain lancement de La Pesarine."),
        this);
    note->setWordWrap(true);
    colonne->addWidget(note);
    auto* formulaire = new QFormLayout;
    colonne->addLayout(formulaire);

    serieCommune_ = new QCheckBox(QStringLiteral("Série &commune : les mêmes paquets pour tous"), this);
    serieCommune_->setObjectName(QStringLiteral("serieCommune"));
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("code"));
    code_->setAccessibleName(QStringLiteral("Code de la série commune"));
    // An empty text is accepted, as is any mix of cases. The code_ field owns the validator.
    code_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9]{0,%1}").arg(longueurMaxCode)), code_));
    auto* nouveau = new QPushButton(QStringLiteral("&Nouveau code"), this);
    nouveau->setObjectName(QStringLiteral("nouveauCode"));
    auto* ligneCode = new QHBoxLayout;
    ligneCode->addWidget(code_);
    ligneCode->addWidget(nouveau);
    formulaire->addRow(serieCommune_);
    formulaire->addRow(QStringLiteral("Code :"), ligneCode);

    maximumFixe_ = new QCheckBox(QStringLiteral("Masse &maximale fixée (le bouton « Changer » disparaît)"), this);
    maximumFixe_->setObjectName(QStringLiteral("maximumFixe"));
    maximum_ = new QSpinBox(this);
    maximum_->setObjectName(QStringLiteral("maximum"));
    // The maximum runs from 2 to 1000 g, and the number of weighings from 1 to 100.
    maximum_->setRange(2, 1000);
    maximum_->setSuffix(QStringLiteral(" g"));
    maximum_->setAccessibleName(QStringLiteral("Masse maximale"));
    formulaire->addRow(maximumFixe_);
    formulaire->addRow(QStringLiteral("Masse maximale :"), maximum_);

    chronometreCache_ = new QCheckBox(QStringLiteral("Cacher le c&hronomètre et le rendement aux élèves"), this);
    chronometreCache_->setObjectName(QStringLiteral("chronometreCache"));
    formulaire->addRow(chronometreCache_);

    longueurFixe_ = new QCheckBox(QStringLiteral("&Séries d'un nombre fixé de pesées réussies"), this);
    longueurFixe_->setObjectName(QStringLiteral("longueurFixe"));
    pesees_ = new QSpinBox(this);
    pesees_->setObjectName(QStringLiteral("pesees"));
    pesees_->setRange(1, 100);
    pesees_->setAccessibleName(QStringLiteral("Pesées par série"));
    formulaire->addRow(longueurFixe_);
    formulaire->addRow(QStringLiteral("Pesées par série :"), pesees_);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    colonne->addWidget(boutons);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // An empty code means no shared series. The widgets are filled before any connection exists,
    // so loading proposes no code.
    serieCommune_->setChecked(!reglages.code.isEmpty());
    code_->setText(reglages.code);
    maximumFixe_->setChecked(reglages.consignes.maximum.has_value());
    // A missing maximum shows 1000, and a length of 0 or less shows 10. Both sit in disabled boxes
    // until the option is checked.
    maximum_->setValue(int(reglages.consignes.maximum.value_or(1000)));
    chronometreCache_->setChecked(reglages.consignes.chronometreCache);
    longueurFixe_->setChecked(reglages.consignes.peseesParSerie > 0);
    pesees_->setValue(reglages.consignes.peseesParSerie > 0 ? reglages.consignes.peseesParSerie : 10);

    const auto activer = [this] {
        code_->setEnabled(serieCommune_->isChecked());
        maximum_->setEnabled(maximumFixe_->isChecked());
        pesees_->setEnabled(longueurFixe_->isChecked());
    };
    // It runs once for the loaded state, then on each toggle of the three boxes.
    activer();
    for (QCheckBox* c : { serieCommune_, maximumFixe_, longueurFixe_ })
        connect(c, &QCheckBox::toggled, this, activer);
    // Turned on without a code: the program proposes one, which the teacher may type over.
    connect(serieCommune_, &QCheckBox::toggled, this, [this](bool coche) {
        if (coche && code_->text().isEmpty())
            code_->setText(tirerCodeSerie());
    });
    // Checking the box first may let the toggled handler propose a code when the field is empty.
    // The next line then replaces it, so the field ends with one new code.
    connect(nouveau, &QPushButton::clicked, this, [this] {
        serieCommune_->setChecked(true);
        code_->setText(tirerCodeSerie());
    });
}

ReglagesClasse DialogueReglages::reglages() const
{
    ReglagesClasse r;
    // An unchecked box gives an empty code, which is how the dialog reads "no shared series" on
    // loading.
    if (serieCommune_->isChecked())
        r.code = codeNormalise(code_->text());
    if (maximumFixe_->isChecked())
        r.consignes.maximum = maximum_->value();
    r.consignes.chronometreCache = chronometreCache_->isChecked();
    // Unchecked, the length keeps the default of ReglagesClasse, and the maximum stays unset.
    if (longueurFixe_->isChecked())
        r.consignes.peseesParSerie = pesees_->value();
    return r;
}

QStringList codesSeries(const QList<LigneJournal>& lignes)
{
    // The codes are distinct and non-empty, then sorted by plain QString order.
    QStringList codes;
    for (const LigneJournal& l : lignes) {
        if (!l.code.isEmpty() && !codes.contains(l.code))
            codes << l.code;
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

QList<PeseeCommune> peseesCommunes(const QList<LigneJournal>& lignes, const QString& code, int pesee)
{
    // Each pupil's latest series with that code.
    QMap<QString, QDateTime> derniere;
    // First pass: each pupil's latest start time for this code. A pupil who played the shared
    // series twice shows only the last try.
    for (const LigneJournal& l : lignes) {
        if (l.code != code)
            continue;
        auto it = derniere.find(l.eleve);
        if (it == derniere.end() || it.value() < l.debutSerie)
            derniere.insert(l.eleve, l.debutSerie);
    }
    QMap<QString, PeseeCommune> parEleve;
    for (const LigneJournal& l : lignes) {
        // Second pass: only lines of that latest series at that weighing number. Several lines add
        // their answers in order, while the mass, result and seconds come from the last of those
        // lines.
        if (l.code != code || l.pesee != pesee || derniere.value(l.eleve) != l.debutSerie)
            continue;
        PeseeCommune& p = parEleve[l.eleve];
        p.eleve = l.eleve;
        p.paquet = l.paquet;
        p.reponses << l.reponse;
        p.juste = l.juste;
        p.secondes = l.secondes;
    }
    QList<PeseeCommune> r = parEleve.values();
    std::sort(r.begin(), r.end(),
        [](const PeseeCommune& a, const PeseeCommune& b) { return QString::localeAwareCompare(a.eleve, b.eleve) < 0; });
    return r;
}

TableauCommun::TableauCommun(QList<LigneJournal> lignes, const QString& code, QWidget* parent)
    : QDialog(parent)
    , lignes_(std::move(lignes))
{
    setWindowTitle(QStringLiteral("Série commune : correction collective"));
    auto* colonne = new QVBoxLayout(this);
    auto* choix = new QFormLayout;
    colonne->addLayout(choix);
    code_ = new QComboBox(this);
    code_->setObjectName(QStringLiteral("code"));
    code_->addItems(codesSeries(lignes_));
    choix->addRow(QStringLiteral("&Code :"), code_);
    pesee_ = new QSpinBox(this);
    pesee_->setObjectName(QStringLiteral("pesee"));
    pesee_->setRange(1, 100);
    choix->addRow(QStringLiteral("&Pesée n° :"), pesee_);

    tableau_ = new QTableWidget(0, 5, this);
    tableau_->setObjectName(QStringLiteral("tableauCommun"));
    tableau_->setAccessibleName(QStringLiteral("Pesée de chaque élève"));
    tableau_->setHorizontalHeaderLabels({ QStringLiteral("Élève"), QStringLiteral("Masse (g)"),
        QStringLiteral("Réponses"), QStringLiteral("Résultat"), QStringLiteral("Secondes") });
    tableau_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableau_->verticalHeader()->hide();
    tableau_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tableau_->horizontalHeader()->setStretchLastSection(true);
    colonne->addWidget(tableau_);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    colonne->addWidget(boutons);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Any change of code or number rebuilds the table.
    connect(code_, &QComboBox::currentTextChanged, this, &TableauCommun::remplir);
    connect(pesee_, &QSpinBox::valueChanged, this, &TableauCommun::remplir);
    choisir(code, 1);
    resize(560, 400);
}

void TableauCommun::choisir(const QString& code, int pesee)
{
    // Blocking the combo keeps setCurrentIndex from refilling. The spin box is not blocked, so a
    // changed number refills once before the call below. An unknown code leaves the combo on its
    // current item.
    const QSignalBlocker bloque(code_);
    if (const int i = code_->findText(code); i >= 0)
        code_->setCurrentIndex(i);
    pesee_->setValue(pesee);
    remplir();
}

void TableauCommun::remplir()
{
    const QList<PeseeCommune> pesees = peseesCommunes(lignes_, code_->currentText(), pesee_->value());
    // Resizing the row count drops extra rows. setItem then gives the table a new item for each
    // cell, and the table takes ownership of it.
    tableau_->setRowCount(int(pesees.size()));
    for (int i = 0; i < pesees.size(); ++i) {
        const PeseeCommune& p = pesees[i];
        // Line breaks inside answers become spaces, so each cell stays on one line.
        const QStringList cellules { p.eleve, QString::number(p.paquet),
            p.reponses.join(QStringLiteral(", ")).replace(QLatin1Char('\n'), QLatin1Char(' ')),
            p.juste ? QStringLiteral("juste") : QStringLiteral("faux"), QString::number(p.secondes) };
        for (int c = 0; c < cellules.size(); ++c) {
            auto* item = new QTableWidgetItem(cellules[c]);
            // The mass and the seconds are right-aligned like the figures in the other tables.
            if (c == 1 || c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tableau_->setItem(i, c, item);
        }
    }
}
