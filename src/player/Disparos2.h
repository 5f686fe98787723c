#pragma once
// A second kind of side gun, kept beside the multi-shot's own.

#include "platform/core/Component.h"

// Fires nothing and answers no call: the multi-shot's side guns are Disparos1.
class Disparos2 : public gs::Component {
    GS_COMPONENT(Disparos2, gs::Component)
};
