/*
 * Turns composed pages into paint. paintPage walks a page's drawn items and fills, strokes, draws
 * bars or writes text, caching the current font. renderRun sets the paper from the layout and
 * paints each requested page under twipsTransform. writePdf wraps renderRun in a PDF writer on a
 * save file and replaces the target only after a flush and fsync succeed. wrapLines breaks a text
 * at blanks into lines no wider than a given width.
 */
#include "report/paint.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace kv::report {

namespace {

Qt::Alignment horizontal(HAlign a)
{
    switch (a) {
    case HAlign::Centre:
        return Qt::AlignHCenter;
    case HAlign::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

void paintBars(QPainter& p, const Drawn& d)
{
    const Barcode& b = d.barcode;
    // A failed encoding or an empty box draws nothing, so no division by zero units follows.
    if (!b.ok || b.modules <= 0 || d.rect.width() <= 0 || d.rect.height() <= 0)
        return;
    // One module is a whole number of device pixels wherever the device allows it, so that every
    // bar and space keeps its width; the symbol stands in the middle of its box, quiet zones
    // inside the box.
    const int units = b.modules + 2 * kCode93QuietZone;
    // After twipsTransform, m11 of the device transform is device pixels per twip; abs keeps it
    // positive under a mirroring transform.
    const double pixelsPerTwip = std::abs(p.deviceTransform().m11());
    // For example, a 1000-twip box and an 80-module symbol give 100 units and 10 twips per module.
    // At 600 dpi, about 0.4167 pixels per twip, that is 4.17 pixels, floored to 4, so the module
    // becomes 9.6 twips. Below one whole pixel the fractional width is kept.
    double module = d.rect.width() / units;
    if (pixelsPerTwip > 0) {
        const double devicePixels = std::floor(module * pixelsPerTwip);
        if (devicePixels >= 1)
            module = devicePixels / pixelsPerTwip;
    }
    // Only the symbol's own modules are centred, so the leftover width becomes equal margins: with
    // the numbers above, 1000 − 768 = 232 twips, 116 on each side.
    const double left = d.rect.left() + (d.rect.width() - module * b.modules) / 2;
    p.save();
    p.setPen(Qt::NoPen);
    // An invalid colour draws black bars.
    p.setBrush(d.colour.isValid() ? d.colour : QColor(Qt::black));
    for (const Bar& bar : b.bars)
        p.drawRect(QRectF(left + bar.start * module, d.rect.top(), bar.width * module, d.rect.height()));
    p.restore();
}

// Why a file could not be written, in the program's words.
QString fileError(const QFileDevice& file)
{
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return QStringLiteral("Diskte yeterli boş yer yok.");
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return QStringLiteral("Dosya bu klasöre yazılamıyor.");
    case QFileDevice::RenameError:
        return QStringLiteral("Dosya adı verilemedi.");
    default:
        return QStringLiteral("Dosyaya yazılamadı.");
    }
}

} // namespace

QString withLineSeparators(const QString& text)
{
    // CR LF is replaced first so that it becomes one separator, not two. The passes for lone CR
    // and lone LF then catch the rest.
    QString out = text;
    out.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    out.replace(QLatin1Char('\r'), QChar::LineSeparator);
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return out;
}

QStringList wrapLines(const QString& text, const QFontMetricsF& fm, double width, double* widest)
{
    QStringList lines;
    double most = 0;
    auto add = [&](const QString& line, double w) {
        lines << line;
        most = std::max(most, w);
    };
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    // Each separator starts a paragraph. An empty paragraph, or one of only blanks, still yields
    // one empty line, so blank lines keep their place.
    for (const QString& paragraph : withLineSeparators(text).split(QChar::LineSeparator)) {
        // The words of the paragraph, each with no blank in it.
        QStringList words;
        for (qsizetype i = 0, n = paragraph.size(); i < n;) {
            while (i < n && blank(paragraph.at(i)))
                ++i;
            qsizetype j = i;
            while (j < n && !blank(paragraph.at(j)))
                ++j;
            if (j > i)
                words << paragraph.mid(i, j - i);
            i = j;
        }
        if (words.isEmpty()) {
            add(QString(), 0);
            continue;
        }
        // Runs of spaces and tabs collapse here, since the line is rebuilt with single spaces
        // between words.
        QString line = words.first();
        double lineWidth = fm.horizontalAdvance(line);
        for (qsizetype k = 1; k < words.size(); ++k) {
            const QString longer = line + QLatin1Char(' ') + words.at(k);
            const double w = fm.horizontalAdvance(longer);
            // A word joins the line while the joined text fits; otherwise the line is emitted and
            // the word starts the next one, even when it alone is wider than width. For example,
            // with width 100 and "ab cd" measuring 85 but "ab cd ef" 130, the lines are "ab cd"
            // and "ef".
            if (w <= width) {
                line = longer;
                lineWidth = w;
                continue;
            }
            add(line, lineWidth);
            line = words.at(k);
            lineWidth = fm.horizontalAdvance(line);
        }
        add(line, lineWidth);
    }
    if (widest)
        *widest = most;
    return lines;
}

void twipsTransform(QPainter& painter)
{
    const QPaintDevice* dev = painter.device();
    if (!dev)
        return;
    // Dividing logical dpi by 1440 makes one painter unit one twip. At 96 dpi a twip is 1/15
    // pixel, so a 15-twip line is one pixel.
    painter.scale(dev->logicalDpiX() / double(kTwipsPerInch), dev->logicalDpiY() / double(kTwipsPerInch));
}

void paintPage(QPainter& p, const Page& page)
{
    // Most items share a handful of fonts: the painter changes font only when an item's differs.
    FontSpec current;
    // This flag is needed because current starts as a default FontSpec. Without it, a first item
    // whose font equals that default would never set the painter's font.
    bool fontSet = false;
    auto useFont = [&](const FontSpec& spec) {
        if (fontSet && spec == current)
            return;
        p.setFont(drawingFont(spec));
        current = spec;
        fontSet = true;
    };
    for (const Drawn& d : page) {
        switch (d.kind) {
        case Drawn::Fill:
            p.fillRect(d.rect, d.colour);
            break;
        case Drawn::Line: {
            QPen pen(d.colour);
            pen.setWidthF(d.lineWidth);
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(d.line);
            break;
        }
        case Drawn::Bars:
            paintBars(p, d);
            break;
        case Drawn::Text: {
            // Empty text is skipped before the font is touched, so it causes no font change.
            if (d.wrap ? d.lines.isEmpty() : d.text.isEmpty())
                break;
            p.setPen(d.colour);
            useFont(d.font);
            if (d.clip) {
                // Cut off at the box's left and right edges only: the lines keep their full height.
                p.save();
                // The clip reaches at least one line height above and below the box, so a line
                // taller than the box is cut only at the sides.
                const double h = std::max(d.rect.height(), d.lineHeight);
                p.setClipRect(QRectF(d.rect.left(), d.rect.top() - h, d.rect.width(), d.rect.height() + 2 * h),
                              Qt::IntersectClip);
            }
            if (d.wrap) {
                const double h = d.lines.size() * d.lineHeight;
                // Centring shifts the stacked lines down by half the free height but never up when
                // they overflow. For example, three lines of 200 in a 900-high box start 150 down.
                const double dy = d.valign == VAlign::Centre ? std::max(0.0, (d.rect.height() - h) / 2) : 0.0;
                // TextDontClip leaves cutting to the explicit clip rect, so unclipped items may
                // overflow their boxes.
                const int flags = int(horizontal(d.align) | Qt::AlignTop) | Qt::TextSingleLine | Qt::TextDontClip;
                for (qsizetype i = 0; i < d.lines.size(); ++i) {
                    const QRectF line(d.rect.left(), d.rect.top() + dy + i * d.lineHeight, d.rect.width(), d.lineHeight);
                    p.drawText(line, flags, d.lines.at(i));
                }
            } else {
                const Qt::Alignment v = d.valign == VAlign::Centre ? Qt::AlignVCenter : Qt::AlignTop;
                p.drawText(d.rect, int(horizontal(d.align) | v) | Qt::TextSingleLine | Qt::TextDontClip, d.text);
            }
            if (d.clip)
                p.restore();
            break;
        }
        }
    }
}

bool renderRun(const Run& run, QPagedPaintDevice& device, int from, int to)
{
    // A negative to means the last page, a larger one is clamped, and a negative from starts at 0.
    // An empty run or range paints no page but still begins and ends the painter.
    const int last = to < 0 ? run.pageCount() - 1 : std::min(to, run.pageCount() - 1);
    // The layout is set before the painter begins, so the first page already has the layout's
    // paper.
    device.setPageLayout(run.layout().pageLayout());
    QPainter p;
    if (!p.begin(&device))
        return false;
    for (int i = std::max(0, from); i <= last; ++i) {
        // The first page is the one opened by begin; each later page asks the device for a new
        // page first.
        if (i > std::max(0, from))
            device.newPage();
        // Save and restore undo the twips scale after each page; otherwise the scale would
        // compound from page to page.
        p.save();
        twipsTransform(p);
        paintPage(p, run.page(i));
        p.restore();
    }
    return p.end();
}

bool writePdf(const Run& run, const QString& path, QString* error)
{
    // The pages go into a temporary file beside `path`, which takes the name only once every byte
    // is written and on the disk: a failure (a full disk) leaves an older file of that name as it
    // was, and no half-written file behind.
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(fileError(file));
    {
        QPdfWriter pdf(&file);
        // The writer's resolution is its logical dpi, so twipsTransform scales by 1200/1440 and a
        // twip is 5/6 of a device unit.
        pdf.setResolution(1200);
        pdf.setTitle(run.layout().caption);
        pdf.setCreator(QStringLiteral("Kalvesta"));
        if (!renderRun(run, pdf)) {
            file.cancelWriting();
            return fail(QStringLiteral("Sayfalar çizilemedi."));
        }
    }
    // flush hands Qt's buffer to the system and fsync forces it onto the disk, so a full disk is
    // reported here rather than lost after commit.
    if (!file.flush() || ::fsync(file.handle()) != 0) {
        // errno is read at once, before other calls can change it. A Qt file error takes
        // precedence; otherwise ENOSPC and EDQUOT give the disk-full message.
        const int code = errno;
        const QString reason = file.error() != QFileDevice::NoError ? fileError(file)
                               : code == ENOSPC || code == EDQUOT ? QStringLiteral("Diskte yeterli boş yer yok.")
                                                                  : QStringLiteral("Dosyaya yazılamadı.");
        // cancelWriting discards the temporary file, so the target path is never touched.
        file.cancelWriting();
        return fail(reason);
    }
    // commit gives the temporary file the target's name; if it fails, the older file stays.
    if (!file.commit())
        return fail(fileError(file));
    return true;
}

} // namespace kv::report
