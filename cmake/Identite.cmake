# The program's identity for the scripts that need it (scripts/windows.sh, scripts/essai_debian_neuf.sh): written
# into the build folder as shell assignments, which they source. Each value is quoted for the shell.
block(SCOPE_FOR VARIABLES)
    set(PESARINE_VERSION ${PROJECT_VERSION})
    set(PESARINE_PAGE_ACCUEIL ${PROJECT_HOMEPAGE_URL})
    set(contenu "# The identity of ${PESARINE_NOM_APPLICATION}, written by CMake from the top CMakeLists.txt.\n")
    foreach(nom NOM_APPLICATION NOM_ENSEIGNANT IDENTIFIANT ORGANISATION AUTEUR COURRIEL EDITEUR VERSION REVISION_DEBIAN PAGE_ACCUEIL)
        string(REPLACE "'" "'\\''" valeur "${PESARINE_${nom}}")
        string(APPEND contenu "PESARINE_${nom}='${valeur}'\n")
    endforeach()
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/identite.sh CONTENT "${contenu}")
endblock()
