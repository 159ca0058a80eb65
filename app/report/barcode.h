#pragma once
// Code 93 barcodes, encoded by libzint: the bars of a text as runs of modules (the narrowest bar
// or space), start and stop characters and the two check characters included.
#include <QString>

#include <vector>

namespace kv::report {

struct Bar {
    int start = 0; // first module of the bar
    int width = 0; // modules
};

struct Barcode {
    bool ok = false;
    int modules = 0;          // width of the symbol in modules, quiet zones not included
    std::vector<Bar> bars;    // left to right
    QString checkCharacters;  // the two check characters ("C" and "K") the symbol carries
    QString error;            // why the text could not be encoded
};

// Code 93 modules a scanner needs clear on each side of the symbol.
inline constexpr int kCode93QuietZone = 10;

// The Code 93 symbol of `text`. Code 93 encodes ASCII; a text with other characters, or an empty
// one, gives no bars (ok false).
Barcode encodeCode93(const QString& text);

} // namespace kv::report
