// ZcWebPictures.h: pictures the page shows inside dialogs as data URLs — an image list's bitmap (the
// drawing browser's previews) and an owner-drawn control as it paints itself.
#pragma once

#include <string>
#include <vector>

class CBitmap;
class CWnd;

// "data:image/png;base64,..." (empty when the picture cannot be encoded).
std::string zcwebBitmapDataUrl(const CBitmap& bitmap);
std::string zcwebWindowDataUrl(CWnd& window);

std::string zcwebBase64(const std::vector<unsigned char>& bytes);
