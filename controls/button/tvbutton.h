#pragma once
// TvButton: the owner-drawn push button of the button control library (library TavrinBtn).
//
// Typical use in a window:
//     auto* b = new TvButton(this);
//     b->setButtonStyle(TvButton::eVistaAero);
//     b->setCaption(" Kaydet");
//     connect(b, &TvButton::Click, this, &MyWindow::save);
// or, for a stored layout: b->loadProperties(bag) and later b->saveProperties(bag).
// The members are documented in buttonclass.h.
#pragma push_macro("KV_BUTTON_CLASS")
#undef KV_BUTTON_CLASS
#define KV_BUTTON_CLASS TvButton
#include "buttonclass.h"
#pragma pop_macro("KV_BUTTON_CLASS")
