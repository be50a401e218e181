#pragma once

// The class mode: who plays, every answer kept in a class folder, and what a teacher reads from it. Qt Core only;
// nothing here runs, and no file is read or written, until the program is given a class folder.
//
// The parts, and how data flows between them:
//   classeChoisie (choix_classe.h)   which class folder this computer uses: the command line, then the account's
//                                    setting, then the machine's.
//   DossierClasse (dossier_classe.h) where each thing lies in that folder, and the folder name a pupil's name
//                                    safely becomes.
//   ListeClasse (liste_classe.h)     the class list, eleves.txt: read for the pupil to pick a name, written back
//                                    by the teacher's window.
//   LigneJournal (ligne_journal.h)   one answer given in the answer box; format_journal.h writes it as a row of a
//                                    CSV file that a French spreadsheet opens, and reads such files back.
//   Journal (journal.h)              the pupil's window hands it each answer; it keeps the row on the computer's
//                                    own disk at once, then delivers it to the class folder, retrying while the
//                                    folder cannot be written, so that no row is ever lost.
//   LecteurResultats (lecteur_resultats.h)  every row of the class folder, and what could not be read and where.
//   Statistiques (statistiques.h)    per pupil, the figures of the teacher's window, from those rows and the list.
//   CodeEnseignant (code_enseignant.h)      the teacher's code, kept as a salted slow hash.
//
// answer box -> Journal -> waiting place (local disk) -> class folder/resultats -> LecteurResultats -> Statistiques

#include "choix_classe.h"
#include "code_enseignant.h"
#include "dossier_classe.h"
#include "format_journal.h"
#include "journal.h"
#include "lecteur_resultats.h"
#include "ligne_journal.h"
#include "liste_classe.h"
#include "statistiques.h"
