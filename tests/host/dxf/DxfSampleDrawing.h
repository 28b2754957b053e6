// DxfSampleDrawing.h: a drawing holding every kind of object the files carry, for round trips and for the
// outside reader's check; and a comparison of two drawings object by object.
#pragma once

#include <memory>
#include <string>

class ZcDbDatabase;

std::unique_ptr<ZcDbDatabase> makeSampleDrawing();

// Empty when every object of `a` has an equal object under the same handle in `b` and the other way round;
// otherwise what differs, one line per object.
std::string compareDrawings(ZcDbDatabase& a, ZcDbDatabase& b);
