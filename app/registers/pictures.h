#pragma once
// The small pictures of the register windows: the list buttons' list, the preview buttons'
// magnifier over a page, and the lists' document icon (a clipboard with a page).
#include <QImage>

namespace kv::registers {

QImage listPicture();
QImage previewPicture();
QImage documentIcon();

} // namespace kv::registers
