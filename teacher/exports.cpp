/*
 * Builds what the teacher exports: CSV bytes for the class table and for every answer, an A4 PDF
 * report, and a writer that replaces a file through QSaveFile. Each CSV row goes through ligne,
 * which joins fields made by champCsv with ';' and ends them with CR LF. The class table takes its
 * cells from ModeleClasse, except three columns rewritten for a spreadsheet. The report draws one
 * class page, shrinking the type until the table fits, then one page per pupil with their figures,
 * a note and the plot from dessinerGraphique on a white palette. Both writers report failures in
 * French through the optional erreur pointer.
 */
#include "exports.h"

#include "format_journal.h"
#include "graphique.h"
#include "modeles.h"

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace {

// Ends every row, the header included.
const QByteArray finDeLigne = QByteArrayLiteral("\r\n");

// True when the first character is one a spreadsheet may take as the start of a formula (=, +, -,
// @), or is a tab or a carriage return. An empty value never is.
bool commenceCommeUneFormule(QStringView valeur)
{
    if (valeur.isEmpty())
        return false;
    switch (valeur.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

// Example: {"a", "b;c"} gives a;"b;c" followed by CR LF. An empty list gives only the line end.
QByteArray ligne(const QStringList& champs)
{
    QByteArray texte;
    for (qsizetype i = 0; i < champs.size(); ++i) {
        if (i > 0)
            texte += ';';
        texte += champCsv(champs[i]);
    }
    return texte + finDeLigne;
}

// The table's cells as a spreadsheet reads numbers: no unit after them.
QString valeurCsv(const BilanEleve& e, int colonne)
{
    // The success rate is written with one decimal and is empty for a pupil with no series. The
    // date is written by ecriture::date rather than as the window shows it.
    switch (colonne) {
    case ModeleClasse::Eleve:
        return e.eleve;
    case ModeleClasse::Reussite:
        return e.series > 0 ? ecriture::nombre(e.reussite, 1) : QString();
    case ModeleClasse::DerniereSeance:
        return ecriture::date(e.derniereSeance);
    default:
        return ModeleClasse::texte(e, colonne);
    }
}

QString enteteCsv(int colonne)
{
    // The success column puts its unit in the header, since its cells carry none. The other
    // headers are the window's titles in lowercase.
    switch (colonne) {
    case ModeleClasse::Reussite:
        return QStringLiteral("réussite (%)");
    case ModeleClasse::Eleve:
        return QStringLiteral("élève");
    default:
        return ModeleClasse::titre(colonne).toLower();
    }
}

// ---- the report ----

QPalette paletteDuPapier()
{
    // Starts from a default palette and overrides the roles set here, so the plot drawn with it is
    // black on white on the page, whatever the window's colours are.
    QPalette papier;
    for (auto role : { QPalette::Window, QPalette::Base })
        papier.setColor(role, Qt::white);
    for (auto role : { QPalette::WindowText, QPalette::Text })
        papier.setColor(role, Qt::black);
    papier.setColor(QPalette::Mid, QColor(150, 150, 150));
    papier.setColor(QPalette::Highlight, QColor(0, 84, 166));
    papier.setColor(QPalette::PlaceholderText, QColor(100, 100, 100));
    return papier;
}

// Sizes are in points; QFontMetricsF with the painter's device turns them into the PDF's pixels.
QFont police(double points, bool gras = false)
{
    QFont f;
    f.setPointSizeF(points);
    f.setBold(gras);
    return f;
}

// The page's title and, under it, a line; returns where the page's body starts.
double titrePage(QPainter& p, const QRectF& page, const QString& titre, const QString& sousTitre)
{
    p.setPen(Qt::black);
    p.setFont(police(16, true));
    const double h1 = QFontMetricsF(p.font(), p.device()).height();
    p.drawText(QRectF(page.left(), page.top(), page.width(), h1), Qt::AlignLeft | Qt::AlignVCenter, titre);
    p.setFont(police(10));
    const double h2 = QFontMetricsF(p.font(), p.device()).height();
    p.drawText(
        QRectF(page.left(), page.top() + h1 * 1.1, page.width(), h2), Qt::AlignLeft | Qt::AlignVCenter, sousTitre);
    // Below the title come a gap of a tenth of its height, the subtitle, and one more subtitle
    // height of blank space. Example: h1 = 100 and h2 = 50 put the body 110 + 100 = 210 below the
    // top.
    return page.top() + h1 * 1.1 + h2 * 2;
}

void pageClasse(QPainter& p, const QRectF& page, const QString& nomClasse, const QList<BilanEleve>& eleves)
{
    const double haut = titrePage(p, page, QStringLiteral("Classe : %1").arg(nomClasse),
        QStringLiteral("Relevé du %1, %2 élève(s)")
            .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))
            .arg(eleves.size()));

    // The largest type with which the whole class fits on this page, each column as wide as its widest word of the
    // title or its widest cell; the width left over goes to the names.
    const int colonnes = ModeleClasse::NombreColonnes;
    const double place = page.bottom() - haut;
    // Starts at 11 points and goes down half a point per pass.
    double points = 11;
    double ligne = 0;
    QList<double> largeurs(colonnes);
    for (;; points -= 0.5) {
        const QFontMetricsF normale(police(points), p.device());
        const QFontMetricsF grasse(police(points, true), p.device());
        ligne = normale.height() * 1.5;
        double total = 0;
        for (int c = 0; c < colonnes; ++c) {
            double l = 0;
            // The titles are measured word by word in bold because the header draws them bold and
            // wraps them at spaces.
            for (const QString& mot : ModeleClasse::titre(c).split(QLatin1Char(' ')))
                l = std::max(l, grasse.horizontalAdvance(mot));
            for (const BilanEleve& e : eleves)
                l = std::max(l, normale.horizontalAdvance(ModeleClasse::texte(e, c)));
            // Adds half a line of padding; cellule takes a quarter back on each side.
            largeurs[c] = l + ligne / 2;
            total += largeurs[c];
        }
        // The height counts the two-line header plus one line per pupil. Example: 30 pupils at 40
        // px a line need 32 × 40 = 1280 px of place. At 5 points the loop stops even if the class
        // does not fit.
        if (points <= 5 || (total <= page.width() && ligne * (double(eleves.size()) + 2) <= place)) {
            largeurs[0] += std::max(0.0, page.width() - total);
            break;
        }
    }
    // A cell's x is the sum of the widths of the columns before it. The inset keeps neighbouring
    // texts from touching.
    const auto cellule = [&](int colonne, double y, double hauteur) {
        double x = page.left();
        for (int c = 0; c < colonne; ++c)
            x += largeurs[c];
        return QRectF(x, y, largeurs[colonne], hauteur).adjusted(ligne / 4, 0, -ligne / 4, 0);
    };

    p.setFont(police(points, true));
    // Two lines tall, so a title wider than its column wraps at the word boundaries measured
    // above.
    const double entete = 2 * ligne;
    for (int c = 0; c < colonnes; ++c) {
        p.drawText(cellule(c, haut, entete),
            Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::TextWordWrap, ModeleClasse::titre(c));
    }
    // The rule's width scales with the chosen line height.
    p.setPen(QPen(Qt::black, ligne / 30));
    p.drawLine(QPointF(page.left(), haut + entete), QPointF(page.right(), haut + entete));

    double y = haut + entete;
    for (qsizetype i = 0; i < eleves.size(); ++i, y += ligne) {
        const BilanEleve& e = eleves[i];
        // Shades every other row.
        if (i % 2 == 1)
            p.fillRect(QRectF(page.left(), y, page.width(), ligne), QColor(235, 235, 235));
        QFont f = police(points);
        // A pupil with no series is drawn in grey italics.
        f.setItalic(e.series == 0);
        p.setFont(f);
        p.setPen(e.series == 0 ? QColor(90, 90, 90) : QColor(Qt::black));
        for (int c = 0; c < colonnes; ++c) {
            p.drawText(cellule(c, y, ligne), Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight),
                ModeleClasse::texte(e, c));
        }
    }
}

void pageEleve(QPainter& p, const QRectF& page, const QString& nomClasse, const BilanEleve& e)
{
    const QString sousTitre = e.series == 0
        ? QStringLiteral("Classe : %1. N'a pas encore joué.").arg(nomClasse)
        : QStringLiteral("Classe : %1. Dernière séance : %2.").arg(nomClasse, ecriture::date(e.derniereSeance));
    double y = titrePage(p, page, e.eleve, sousTitre);

    // The figures, one a line: the name of the figure, then its value.
    p.setFont(police(11));
    // Spacing is 1.3 times the font height.
    const double ligne = QFontMetricsF(p.font(), p.device()).height() * 1.3;
    // Columns before Series are left out, since the name is the page title. The last session is
    // skipped because the subtitle already gives it.
    for (int c = ModeleClasse::Series; c < ModeleClasse::NombreColonnes; ++c) {
        if (c == ModeleClasse::DerniereSeance)
            continue;
        p.setPen(Qt::black);
        p.drawText(QRectF(page.left(), y, page.width() * 0.45, ligne), Qt::AlignLeft | Qt::AlignVCenter,
            ModeleClasse::titre(c));
        const QString valeur = ModeleClasse::texte(e, c);
        p.drawText(QRectF(page.left() + page.width() * 0.45, y, page.width() * 0.2, ligne),
            Qt::AlignRight | Qt::AlignVCenter, valeur.isEmpty() ? QStringLiteral("–") : valeur);
        y += ligne;
    }
    p.setFont(police(9));
    p.setPen(QColor(60, 60, 60));
    const QRectF note(page.left(), y + ligne / 3, page.width(), 3 * ligne);
    QRectF occupe;
    // drawText puts in occupe the rectangle the wrapped note really used, so the plot starts one
    // line under the note's end rather than under its three-line box.
    p.drawText(note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QStringLiteral("Erreurs typiques : ") + ModeleClasse::explication(ModeleClasse::ErreursTypiques), &occupe);
    y = occupe.bottom() + ligne;

    // The plot takes the rest of the page, but is never taller than three quarters of the width.
    const double hauteur = std::min(page.bottom() - y, page.width() * 0.75);
    dessinerGraphique(p, QRectF(page.left(), y, page.width(), hauteur), e.detail, paletteDuPapier(), police(9));
}

} // namespace

QByteArray champCsv(const QString& texte)
{
    QString valeur = texte;
    // A formula-like value gets a leading "'". A value that already starts with "'" followed by a
    // formula character or another "'" gets one more. This way the escaped form never equals a
    // real value. Example: "=1" becomes "'=1", "'=1" becomes "''=1", and "'abc" stays as it is.
    if (commenceCommeUneFormule(valeur)
        || (valeur.startsWith(QLatin1Char('\''))
            && (commenceCommeUneFormule(QStringView(valeur).sliced(1))
                || QStringView(valeur).sliced(1).startsWith(QLatin1Char('\'')))))
        valeur.prepend(QLatin1Char('\''));
    QByteArray utf8 = valeur.toUtf8();
    // Example: a"b;c becomes "a""b;c" — quotes are doubled and the whole field is quoted.
    if (utf8.contains(';') || utf8.contains('"') || utf8.contains('\r') || utf8.contains('\n'))
        utf8 = '"' + utf8.replace("\"", "\"\"") + '"';
    return utf8;
}

QByteArray tableauClasseCsv(const QList<BilanEleve>& eleves)
{
    // The byte order mark comes first, before the header row.
    QByteArray texte("\xEF\xBB\xBF");
    QStringList entete;
    for (int c = 0; c < ModeleClasse::NombreColonnes; ++c)
        entete << enteteCsv(c);
    texte += ligne(entete);
    for (const BilanEleve& e : eleves) {
        QStringList champs;
        for (int c = 0; c < ModeleClasse::NombreColonnes; ++c)
            champs << valeurCsv(e, c);
        texte += ligne(champs);
    }
    return texte;
}

QByteArray reponsesCsv(const QList<LigneJournal>& lignes)
{
    // enteteJournal and ligneCsv give the journal's own header and rows.
    QByteArray texte = enteteJournal();
    for (const LigneJournal& l : lignes)
        texte += ligneCsv(l);
    return texte;
}

bool ecrireFichier(const QString& fichier, const QByteArray& contenu, QString* erreur)
{
    QSaveFile sortie(fichier);
    // QSaveFile writes to a temporary file and replaces the target only on commit. A short write
    // or a failed commit leaves the old file, and the temporary one is dropped with sortie.
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(contenu) != contenu.size() || !sortie.commit()) {
        if (erreur)
            *erreur = QStringLiteral("Le fichier %1 ne peut pas être écrit : %2").arg(fichier, sortie.errorString());
        return false;
    }
    return true;
}

bool ecrireRapportPdf(
    const QString& fichier, const QString& nomClasse, const QList<BilanEleve>& eleves, QString* erreur)
{
    QSaveFile sortie(fichier);
    if (!sortie.open(QIODevice::WriteOnly)) {
        if (erreur)
            *erreur = QStringLiteral("Le fichier %1 ne peut pas être écrit : %2").arg(fichier, sortie.errorString());
        return false;
    }
    {
        // The writer and painter live in this scope: destroying the painter ends the PDF, which
        // must happen before commit.
        QPdfWriter pdf(&sortie);
        pdf.setPageLayout(QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("La Pesarine : classe %1").arg(nomClasse));
        pdf.setCreator(QStringLiteral("La Pesarine"));
        QPainter p(&pdf);
        // The drawing area is the writer's device width and height, in pixels at 300 dpi.
        const QRectF page(0, 0, pdf.width(), pdf.height());
        pageClasse(p, page, nomClasse, eleves);
        for (const BilanEleve& e : eleves) {
            // The new page comes before each pupil's page, so the class page is first and no blank
            // page ends the file.
            pdf.newPage();
            pageEleve(p, page, nomClasse, e);
        }
    }
    // Only now is the target replaced; if this fails, the old file stays.
    if (!sortie.commit()) {
        if (erreur)
            *erreur = QStringLiteral("Le fichier %1 ne peut pas être écrit : %2").arg(fichier, sortie.errorString());
        return false;
    }
    return true;
}
