#pragma once

#include "liste_classe.h"

#include <QString>

#include <chrono>

// The class list as the pupil's program reads it at start: from the class folder when it answers within `delai`,
// and then also copied to `copieLocale`, a file of the account's own; from that copy when the folder is missing,
// unreadable or too slow (a share that hangs), so that the pupils still find their names and their rows wait on
// this computer; empty when neither can be read. A reading that hangs is left to finish on its own: the pupil is
// not kept waiting for it. *note says, in French, where the names came from when it was not the class folder.
ListeClasse lireListePrudemment(
    const QString& listeClasse, const QString& copieLocale, std::chrono::milliseconds delai, QString* note = nullptr);
