#pragma once
// Painting composed pages: onto any painter, onto a paged device (printer, PDF) page by page, and
// into a PDF file.
#include "report/run.h"

#include <QString>

class QPainter;
class QPagedPaintDevice;
class QFontMetricsF;

namespace kv::report {

// Line breaks of stored texts (CR LF, CR, LF) as the drawing code breaks lines.
QString withLineSeparators(const QString& text);
// A text broken into lines no wider than `width` (in the units of `fm`) wherever it can be: lines
// are broken only at blanks, so a word, a date or a number is never split; a word wider than
// `width` stands alone on its line. The text's own line breaks start new lines. `widest` is set to
// the width of the widest line.
QStringList wrapLines(const QString& text, const QFontMetricsF& fm, double width, double* widest = nullptr);

// Paints one page. The painter's coordinates must be twips from the paper's top-left corner (see
// twipsTransform); bars are fitted to whole device pixels.
void paintPage(QPainter& painter, const Page& page);
// Scales the painter so that one unit is one twip on its device.
void twipsTransform(QPainter& painter);

// Paints pages [from, to] of `run` onto `device`, each on a page of its own, the paper set from the
// layout (no margins: the run places everything). False when the device cannot be painted on.
bool renderRun(const Run& run, QPagedPaintDevice& device, int from = 0, int to = -1);
// Writes every page of `run` into a PDF file, replacing a file of that name only when the new one
// is complete; false (and `error` set to the reason, in Turkish) when it cannot be written, and then
// an older file of that name is left as it was.
bool writePdf(const Run& run, const QString& path, QString* error = nullptr);

} // namespace kv::report
