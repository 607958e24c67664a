#include "forms/UnitAddFavorForm.h"

#include "ui/NotBuilt.h"

TAddFavorForm::TAddFavorForm(QWidget* owner, Favor* favourites) : TModalFormEx(owner) {
    (void)favourites;
}

TAddFavorForm::~TAddFavorForm() = default;
