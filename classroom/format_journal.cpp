#include "format_journal.h"

#include <QVarLengthArray>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

constexpr QByteArrayView marqueOrdre("\xEF\xBB\xBF");

// What the reader keeps from one row to the next of a file: the rows of a series share their pupil and start, and
// making a QString or a QDateTime once for them all keeps a large class quick to read.
struct Memoire {
    QByteArray eleveLu;
    QString eleve;
    QByteArray debutLu;
    QDateTime debut;
    QByteArray plateauLu; // the rows of a weighing share their plate
    QList<int> plateau;
};

// A whole number written in decimal digits only, without sign or blank, within the bounds.
std::optional<qint64> entier(QByteArrayView v, qint64 minimum, qint64 maximum)
{
    if (v.isEmpty() || v.size() > 15)
        return std::nullopt;
    qint64 n = 0;
    for (char c : v) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < minimum || n > maximum)
        return std::nullopt;
    return n;
}

// The series' start in its own offset: 2026-12-13T14:05:09+01:00.
QByteArray dateAvecDecalage(const QDateTime& debut)
{
    const int decalage = debut.offsetFromUtc();
    const QDateTime local = debut.toOffsetFromUtc(decalage);
    const int minutes = std::abs(decalage) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + (decalage < 0 ? '-' : '+')
        + QByteArray::number(minutes / 60).rightJustified(2, '0') + ':'
        + QByteArray::number(minutes % 60).rightJustified(2, '0');
}

QByteArray plateauEcrit(QList<int> plateau)
{
    std::sort(plateau.begin(), plateau.end(), std::greater<>());
    QByteArray r;
    for (int poids : plateau) {
        if (!r.isEmpty())
            r += '+';
        r += QByteArray::number(poids);
    }
    return r;
}

std::optional<QList<int>> plateauLu(QByteArrayView v)
{
    QList<int> plateau;
    if (v.isEmpty())
        return plateau;
    qsizetype debut = 0;
    while (true) {
        const qsizetype plus = v.indexOf('+', debut);
        const auto poids = entier(v.sliced(debut, (plus < 0 ? v.size() : plus) - debut), 1, 1'000'000);
        if (!poids)
            return std::nullopt;
        plateau.append(int(*poids));
        if (plus < 0)
            return plateau;
        debut = plus + 1;
    }
}

bool texteLu(QByteArrayView v, QByteArray& lu, QString& texte)
{
    if (v == QByteArrayView(lu))
        return true;
    if (!v.isValidUtf8())
        return false;
    lu = v.toByteArray();
    texte = QString::fromUtf8(v);
    return true;
}

// The columns, in the order they are written. A column added later goes at the end, with obligatoire false: a file
// written before it lacks it, and its rows take the field's default value.
struct Colonne {
    const char* nom; // UTF-8
    bool obligatoire;
    QByteArray (*ecrire)(const LigneJournal&);
    bool (*lire)(QByteArrayView valeur, LigneJournal&, Memoire&);
};

// clang-format off
const Colonne colonnes[] = {
    { "élève", true,
        [](const LigneJournal& l) { return l.eleve.toUtf8(); },
        [](QByteArrayView v, LigneJournal& l, Memoire& m) {
            if (!texteLu(v, m.eleveLu, m.eleve) || m.eleve.trimmed().isEmpty())
                return false;
            l.eleve = m.eleve;
            return true;
        } },
    { "série", true,
        [](const LigneJournal& l) { return dateAvecDecalage(l.debutSerie); },
        [](QByteArrayView v, LigneJournal& l, Memoire& m) {
            if (v != QByteArrayView(m.debutLu)) {
                m.debutLu = v.toByteArray();
                m.debut = QDateTime::fromString(QString::fromLatin1(v), Qt::ISODate);
            }
            // Without its offset, a time would be read in the reader's own zone: a guess.
            if (!m.debut.isValid() || m.debut.timeSpec() == Qt::LocalTime)
                return false;
            l.debutSerie = m.debut;
            return true;
        } },
    { "pesée", true,
        [](const LigneJournal& l) { return QByteArray::number(l.pesee); },
        [](QByteArrayView v, LigneJournal& l, Memoire&) {
            const auto n = entier(v, 1, 1'000'000'000);
            l.pesee = int(n.value_or(0));
            return n.has_value();
        } },
    { "masse du paquet (g)", true,
        [](const LigneJournal& l) { return QByteArray::number(l.paquet); },
        [](QByteArrayView v, LigneJournal& l, Memoire&) {
            const auto n = entier(v, 1, 1'000'000'000);
            l.paquet = int(n.value_or(0));
            return n.has_value();
        } },
    { "poids sur le plateau", true,
        [](const LigneJournal& l) { return plateauEcrit(l.plateau); },
        [](QByteArrayView v, LigneJournal& l, Memoire& m) {
            if (v != QByteArrayView(m.plateauLu)) {
                auto plateau = plateauLu(v);
                if (!plateau)
                    return false;
                m.plateauLu = v.toByteArray();
                m.plateau = *plateau;
            }
            l.plateau = m.plateau;
            return true;
        } },
    { "réponse", true,
        [](const LigneJournal& l) { return l.reponse.toUtf8(); },
        [](QByteArrayView v, LigneJournal& l, Memoire&) {
            if (!v.isValidUtf8())
                return false;
            l.reponse = QString::fromUtf8(v);
            return true;
        } },
    { "résultat", true,
        [](const LigneJournal& l) { return QByteArray(l.juste ? "juste" : "faux"); },
        [](QByteArrayView v, LigneJournal& l, Memoire&) {
            l.juste = v == "juste";
            return l.juste || v == "faux";
        } },
    // A clock set back during a weighing gives no time at all, never a negative one.
    { "secondes", true,
        [](const LigneJournal& l) { return QByteArray::number(std::max<qint64>(l.secondes, 0)); },
        [](QByteArrayView v, LigneJournal& l, Memoire&) {
            const auto n = entier(v, 0, 999'999'999'999'999);
            l.secondes = n.value_or(0);
            return n.has_value();
        } },
    // Added later: files written before it have no code.
    { "code", false,
        [](const LigneJournal& l) { return l.code.toUtf8(); },
        [](QByteArrayView v, LigneJournal& l, Memoire&) {
            if (!v.isValidUtf8())
                return false;
            l.code = QString::fromUtf8(v);
            return true;
        } },
};
// clang-format on
constexpr int nombreColonnes = int(std::size(colonnes));

bool estDebutDeFormule(char c) { return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r'; }

// Whether the reader takes a "'" off the value: one that the writer put before a formula's first character, or
// before a "'" that the reader would have taken off.
bool commenceParProtection(QByteArrayView v)
{
    return v.size() >= 2 && v[0] == '\'' && (estDebutDeFormule(v[1]) || v[1] == '\'');
}

void ajouterChamp(QByteArray& ligne, const QByteArray& valeur)
{
    const bool protege = !valeur.isEmpty() && (estDebutDeFormule(valeur[0]) || commenceParProtection(valeur));
    const bool entreGuillemets
        = valeur.contains(';') || valeur.contains('"') || valeur.contains('\r') || valeur.contains('\n');
    if (entreGuillemets)
        ligne += '"';
    if (protege)
        ligne += '\'';
    if (entreGuillemets) {
        QByteArray double_ = valeur;
        ligne += double_.replace("\"", "\"\"");
        ligne += '"';
    } else {
        ligne += valeur;
    }
}

// The rows of a file, one after the other, each field unquoted.
class Decoupe {
public:
    enum class Issue { Ligne, Vide, Fin, Tronquee, MalFormee };

    explicit Decoupe(QByteArrayView texte)
        : t_(texte)
    {
    }

    // The next row: its fields in champs(), its first line in ligne().
    Issue suivante()
    {
        champs_.clear();
        tampons_.clear();
        ligne_ = ligneCourante_;
        if (p_ >= t_.size())
            return Issue::Fin;
        while (true) {
            if (p_ < t_.size() && t_[p_] == '"') {
                if (!champEntreGuillemets())
                    return p_ >= t_.size() ? Issue::Tronquee : malFormee();
            } else if (!champSimple()) {
                return malFormee();
            }
            if (p_ >= t_.size())
                return Issue::Tronquee;
            const char c = t_[p_];
            if (c == ';') {
                ++p_;
                continue;
            }
            // A line end: CR LF, or LF alone.
            p_ += c == '\r' ? 2 : 1;
            ++ligneCourante_;
            return champs_.size() == 1 && champs_[0].isEmpty() ? Issue::Vide : Issue::Ligne;
        }
    }

    const QVarLengthArray<QByteArrayView, 16>& champs() const { return champs_; }
    int ligne() const { return ligne_; }

private:
    // An unquoted field, up to ';' or a line end; a quote inside it, or a CR not followed by LF, is an error.
    bool champSimple()
    {
        const qsizetype debut = p_;
        while (p_ < t_.size()) {
            const char c = t_[p_];
            if (c == ';' || c == '\n')
                break;
            if (c == '\r') {
                if (p_ + 1 < t_.size() && t_[p_ + 1] == '\n')
                    break;
                if (p_ + 1 < t_.size())
                    return false;
            }
            if (c == '"')
                return false;
            ++p_;
        }
        champs_.append(t_.sliced(debut, p_ - debut));
        return true;
    }

    // A quoted field, its quotes doubled inside; it must end with a quote followed by ';', a line end or the end.
    bool champEntreGuillemets()
    {
        const qsizetype debut = ++p_;
        bool doubles = false;
        while (true) {
            const qsizetype guillemet = t_.indexOf('"', p_);
            const qsizetype fin = guillemet < 0 ? t_.size() : guillemet;
            ligneCourante_ += int(std::count(t_.begin() + p_, t_.begin() + fin, '\n'));
            if (guillemet < 0) {
                p_ = t_.size();
                return false;
            }
            if (guillemet + 1 < t_.size() && t_[guillemet + 1] == '"') {
                doubles = true;
                p_ = guillemet + 2;
                continue;
            }
            p_ = guillemet + 1;
            const QByteArrayView contenu = t_.sliced(debut, guillemet - debut);
            if (doubles) {
                tampons_.append(contenu.toByteArray().replace("\"\"", "\""));
                champs_.append(QByteArrayView(tampons_.last()));
            } else {
                champs_.append(contenu);
            }
            if (p_ >= t_.size())
                return true;
            const char c = t_[p_];
            return c == ';' || c == '\n' || (c == '\r' && p_ + 1 < t_.size() && t_[p_ + 1] == '\n');
        }
    }

    // The row is left from the error on; reading goes on at the next line.
    Issue malFormee()
    {
        const qsizetype fin = t_.indexOf('\n', p_);
        if (fin < 0) {
            p_ = t_.size();
        } else {
            p_ = fin + 1;
            ++ligneCourante_;
        }
        return Issue::MalFormee;
    }

    QByteArrayView t_;
    qsizetype p_ = 0;
    int ligneCourante_ = 1;
    int ligne_ = 1;
    QVarLengthArray<QByteArrayView, 16> champs_;
    // Fields whose doubled quotes were made single; a QByteArray's bytes do not move when the list grows.
    QList<QByteArray> tampons_;
};

QString nomColonne(const Colonne& c) { return QString::fromUtf8(c.nom); }

ProblemeLecture probleme(const QString& fichier, int ligne, GenreProbleme genre, QString explication)
{
    return { fichier, ligne, genre, std::move(explication) };
}

} // namespace

QByteArray enteteJournal()
{
    QByteArray entete = marqueOrdre.toByteArray();
    for (int i = 0; i < nombreColonnes; ++i) {
        if (i > 0)
            entete += ';';
        entete += colonnes[i].nom;
    }
    return entete + "\r\n";
}

QByteArray ligneCsv(const LigneJournal& ligne)
{
    QByteArray r;
    r.reserve(96);
    for (int i = 0; i < nombreColonnes; ++i) {
        if (i > 0)
            r += ';';
        ajouterChamp(r, colonnes[i].ecrire(ligne));
    }
    return r + "\r\n";
}

qsizetype finDerniereLigne(QByteArrayView contenu)
{
    bool guillemets = false;
    qsizetype fin = 0;
    for (qsizetype i = 0; i < contenu.size(); ++i) {
        const char c = contenu[i];
        if (c == '"')
            guillemets = !guillemets;
        else if (c == '\n' && !guillemets)
            fin = i + 1;
    }
    return fin;
}

LectureJournal lireJournal(QByteArrayView contenu, const QString& fichier)
{
    LectureJournal lecture;
    if (contenu.startsWith(marqueOrdre))
        contenu = contenu.sliced(marqueOrdre.size());
    Decoupe decoupe(contenu);

    // The header names the columns; each known one is found by its name.
    Decoupe::Issue issue = decoupe.suivante();
    QVarLengthArray<int, 16> indices(nombreColonnes, -1);
    qsizetype champsEntete = decoupe.champs().size();
    bool enteteReconnu = issue == Decoupe::Issue::Ligne;
    for (int c = 0; enteteReconnu && c < nombreColonnes; ++c) {
        for (qsizetype i = 0; i < decoupe.champs().size(); ++i) {
            if (decoupe.champs()[i] == QByteArrayView(colonnes[c].nom))
                indices[c] = int(i);
        }
        enteteReconnu = indices[c] >= 0 || !colonnes[c].obligatoire;
    }
    if (issue == Decoupe::Issue::Tronquee) {
        lecture.problemes.append(probleme(fichier, 1, GenreProbleme::LigneTronquee,
            QStringLiteral("L'en-tête est incomplet (programme arrêté pendant l'écriture ?) : le fichier n'est pas "
                           "lu.")));
        return lecture;
    }
    if (!enteteReconnu) {
        if (issue != Decoupe::Issue::Fin) {
            lecture.problemes.append(probleme(fichier, 1, GenreProbleme::EnteteInconnu,
                QStringLiteral("La première ligne n'est pas l'en-tête d'un journal de la classe : le fichier n'est "
                               "pas lu.")));
        }
        return lecture;
    }

    Memoire memoire;
    while ((issue = decoupe.suivante()) != Decoupe::Issue::Fin) {
        const int ligne = decoupe.ligne();
        switch (issue) {
        case Decoupe::Issue::Vide:
            continue;
        case Decoupe::Issue::Tronquee:
            lecture.problemes.append(probleme(fichier, ligne, GenreProbleme::LigneTronquee,
                QStringLiteral("La dernière ligne est incomplète (programme arrêté pendant l'écriture ?) : elle "
                               "n'est pas lue.")));
            continue;
        case Decoupe::Issue::MalFormee:
            lecture.problemes.append(probleme(fichier, ligne, GenreProbleme::LigneMalFormee,
                QStringLiteral("Guillemets ou retour à la ligne mal placés : la ligne n'est pas lue.")));
            continue;
        default:
            break;
        }
        const auto& champs = decoupe.champs();
        if (champs.size() != champsEntete) {
            lecture.problemes.append(probleme(fichier, ligne, GenreProbleme::NombreDeChamps,
                QStringLiteral("%1 champs au lieu de %2 : la ligne n'est pas lue.")
                    .arg(champs.size())
                    .arg(champsEntete)));
            continue;
        }
        LigneJournal lue;
        bool lisible = true;
        for (int c = 0; lisible && c < nombreColonnes; ++c) {
            if (indices[c] < 0)
                continue;
            QByteArrayView valeur = champs[indices[c]];
            if (commenceParProtection(valeur))
                valeur = valeur.sliced(1);
            if (!colonnes[c].lire(valeur, lue, memoire)) {
                lisible = false;
                lecture.problemes.append(probleme(fichier, ligne, GenreProbleme::ValeurInvalide,
                    QStringLiteral("Valeur illisible dans la colonne « %1 » : « %2 » ; la ligne n'est pas lue.")
                        .arg(nomColonne(colonnes[c]),
                            QString::fromUtf8(valeur.first(std::min<qsizetype>(valeur.size(), 80))))));
            }
        }
        if (lisible)
            lecture.lignes.append(std::move(lue));
    }
    return lecture;
}
