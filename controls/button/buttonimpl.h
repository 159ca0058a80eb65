#pragma once
// Private to the button sources. They are compiled once per class name: KV_BUTTON_CLASS (a compile
// definition of the target) names the class being built.
#ifndef KV_BUTTON_CLASS
#error "KV_BUTTON_CLASS must name the button class"
#endif

#include "buttonclass.h"
#include "buttontip.h"
#include "olecolor.h"
#include "pixels.h"
#include "rounding.h"

#define KV_BUTTON_STR2(x) #x
#define KV_BUTTON_STR(x) KV_BUTTON_STR2(x)

using Button = KV_BUTTON_CLASS;
