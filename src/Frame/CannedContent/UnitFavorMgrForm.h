#pragma once
// The favourites folder manager.
// Not built yet: each operation logs once and does nothing.

#include "ui/UnitModalFormEx.h"

class Favor;

class TFavorMgrForm : public TModalFormEx {
public:
    TFavorMgrForm(QWidget* owner, Favor* favourites);
    ~TFavorMgrForm() override;
};
