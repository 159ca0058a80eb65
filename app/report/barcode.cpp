/*
 * Checks the text, has libzint encode it and lay it out as vector rectangles, then turns each
 * rectangle back into module positions. A failure at any step returns with error set, ok false and
 * no bars, so callers only need to test ok.
 */
#include "report/barcode.h"

#include <cmath>
#include <memory>
#include <zint.h>

namespace kv::report {

Barcode encodeCode93(const QString& text)
{
    Barcode out;
    if (text.isEmpty()) {
        out.error = QStringLiteral("boş metin");
        return out;
    }
    // Every character at or above 0x80 is refused here, so the Latin-1 bytes handed to libzint
    // below are plain ASCII.
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            out.error = QStringLiteral("Code 93 yalnız ASCII karakterleri kodlar");
            return out;
        }
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        out.error = QStringLiteral("bellek yetersiz");
        return out;
    }
    symbol->symbology = BARCODE_CODE93;
    symbol->show_hrt = 1;
    symbol->option_2 = 1; // the check characters go into the symbol's text as well
    symbol->whitespace_width = 0;
    const QByteArray data = text.toLatin1();
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    if (rc >= ZINT_ERROR) {
        out.error = QString::fromLatin1(symbol->errtxt);
        return out;
    }
    // The bars from the vector output (in units of half a module, scaled by the symbol's scale):
    // each rectangle is one bar.
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector || symbol->width <= 0) {
        out.error = QString::fromLatin1(symbol->errtxt);
        return out;
    }
    // Vector units per module come from the drawn width over the width in modules. For example, a
    // 90-module symbol drawn 180 units wide gives 2, so a rectangle at x 10 and width 4 becomes
    // start 5 and width 2. Rounding absorbs small fractions, and a rectangle that rounds to width
    // 0 is dropped.
    const double unit = double(symbol->vector->width) / symbol->width;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        Bar b;
        b.start = int(std::lround(r->x / unit));
        b.width = int(std::lround(r->width / unit));
        if (b.width > 0)
            out.bars.push_back(b);
    }
    out.modules = symbol->width;
    const QString shown = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    // The check characters are taken only when the shown text is exactly the input plus two
    // trailing characters; otherwise checkCharacters stays empty while the bars are still used.
    if (shown.size() == text.size() + 2 && shown.startsWith(text))
        out.checkCharacters = shown.right(2);
    out.ok = !out.bars.empty();
    return out;
}

} // namespace kv::report
