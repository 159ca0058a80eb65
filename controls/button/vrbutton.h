#pragma once
// vrbutton: the program's own build of the owner-drawn push button (library kvvrbutton); it
// behaves as TvButton, its default caption is "vrbutton" and its option groups hold vrbuttons only.
//
// Typical use in a window:
//     auto* b = new vrbutton(this);
//     b->setButtonStyle(vrbutton::eVistaAero);
//     b->setCaption(" Kaydet");
//     connect(b, &vrbutton::Click, this, &MyWindow::save);
// or, for a stored layout: b->loadProperties(bag) and later b->saveProperties(bag).
// The members are documented in buttonclass.h.
#pragma push_macro("KV_BUTTON_CLASS")
#undef KV_BUTTON_CLASS
#define KV_BUTTON_CLASS vrbutton
#include "buttonclass.h"
#pragma pop_macro("KV_BUTTON_CLASS")
