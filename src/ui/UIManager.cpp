#include "ui/UIManager.h"

GS_METHODS(UIManager, GS_METHOD(OnGameWin), GS_METHOD(OnGameLoose), GS_METHOD(OnPlay))
