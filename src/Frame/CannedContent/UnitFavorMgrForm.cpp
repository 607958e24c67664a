#include "Frame/CannedContent/UnitFavorMgrForm.h"

#include "ui/NotBuilt.h"

TFavorMgrForm::TFavorMgrForm(QWidget* owner, Favor* favourites) : TModalFormEx(owner) {
    (void)favourites;
}

TFavorMgrForm::~TFavorMgrForm() = default;
