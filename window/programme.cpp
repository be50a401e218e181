#include "programme.h"

Programme::Preparation::Preparation(QApplication& application)
{
    substituerPolices();
    preparerApplication(application);
}

Programme::Programme(QApplication& application)
    : preparation_(application)
    , fenetre_(horloge_, hasard_)
{
}
