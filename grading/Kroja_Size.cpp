// Kroja_Size.cpp: a size and its layer names.
#include "grading/Kroja_Size.h"

#include "construction/Kroja_Settings.h"

Kroja_Size::Kroja_Size() : colour(DefaultColour()) {}

Kroja_Size::Kroja_Size(int colour, const CString& name, bool base)
    : name(name), colour(colour == kDefaultColour ? DefaultColour() : colour), base(base) {}

// Base size 38 gives "^38", and CutLayerName builds on that to give "^38'"; an ordinary size 40
// gives "40" and "40'".
CString Kroja_Size::LayerName() const { return base ? L"^" + name : name; }

CString Kroja_Size::CutLayerName() const { return LayerName() + L"'"; }

int Kroja_Size::DefaultColour() { return Kroja_Settings().GetInt(L"SizeDefaultColor"); }
