/*
 * Lists MostrarAd among the methods registered for the Ad component.
 */
#include "services/Ad.h"

GS_METHODS(Ad, GS_METHOD(MostrarAd))
