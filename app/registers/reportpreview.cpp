/*
 * Shows a report run as a column of pages in a scrollable view, with a toolbar for paging, zoom,
 * printing and PDF export. PageView turns the paper size in twips into pixels from the screen's
 * logical DPI and the zoom, sizes its scroll bars from the page count, and paints only the pages
 * that cross the viewport. It composes each page through a small most-recent list. ReportPreview
 * owns the view and the toolbar; the view's currentPageChanged signal drives the page box and the
 * enabled state of the page buttons. The first show picks the fit mode and jumps to page 0, once
 * the viewport has its real size.
 */
#include "registers/reportpreview.h"

#include "report/paint.h"
#include "ui/appcontext.h"
#include "ui/boxes.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kv::registers {

namespace {

constexpr int kMargin = 16; // around the pages, pixels
constexpr int kGap = 16;    // between two pages
// composed() keeps at most this many composed pages and drops the least recently drawn one beyond
// it.
constexpr size_t kRecentPages = 4;
// applyZoom clamps every zoom, set or fitted, into [kMinZoom, kMaxZoom].
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;

} // namespace

// ---- PageView -----------------------------------------------------------------------------------

PageView::PageView(std::shared_ptr<const kv::report::Run> run, QWidget* parent)
    : QAbstractScrollArea(parent), m_run(std::move(run))
{
    setObjectName(QStringLiteral("pageView"));
    setAccessibleName(QStringLiteral("Sayfa Önizleme"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport with grey itself, so Qt's own background fill would only
    // be drawn over.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    // Gives the scroll bars ranges before the first resize; resizeEvent recomputes them once the
    // viewport has its real size.
    updateScrollBars();
}

// Paper twips ÷ kTwipsPerInch gives inches, × logical DPI gives pixels, × zoom scales them. With
// 1440 twips to the inch, a paper 14400 twips wide at 96 dpi and zoom 1 is 10 in, so 960 px.
QSizeF PageView::pagePixels() const
{
    const QSize paper = m_run->paperTwips();
    const double perTwip = logicalDpiX() / double(kv::report::kTwipsPerInch) * m_zoom;
    return {paper.width() * perTwip, paper.height() * perTwip};
}

// Page i's top lies at kMargin + i × pageStep() in content coordinates; updateScrollBars,
// currentPage, goToPage and paintEvent all rely on this.
double PageView::pageStep() const { return pagePixels().height() + kGap; }

// An explicit zoom drops any fit mode, so later resizes leave this zoom alone.
void PageView::setZoom(double zoom)
{
    m_fit = Fit::None;
    applyZoom(zoom);
}

void PageView::applyZoom(double zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // A fit that works out to the current zoom, as after most resizes, returns here with no
    // relayout and no zoomChanged.
    if (std::abs(zoom - m_zoom) < 1e-9)
        return;
    // Keep the middle of the current page in sight.
    const int page = currentPage();
    m_zoom = zoom;
    updateScrollBars();
    // Scrolls so that page again sits near the top at the new size; the scroll ranges must already
    // match the new zoom.
    goToPage(page);
    viewport()->update();
    emit zoomChanged(m_zoom);
}

void PageView::fitWidth()
{
    m_fit = Fit::Width;
    applyFit();
}

void PageView::fitPage()
{
    m_fit = Fit::Page;
    applyFit();
}

void PageView::applyFit()
{
    // The page size at zoom 1. m_zoom is never below kMinZoom, so the division is safe; a paper of
    // zero size returns below.
    const QSizeF at1 = pagePixels() / m_zoom;
    if (m_fit == Fit::None || at1.width() <= 0 || at1.height() <= 0)
        return;
    // A pixel to spare, so that rounding never brings up a scroll bar.
    const double across = (viewport()->width() - 2.0 * kMargin - 1) / at1.width();
    // Example: a viewport 1000 × 700 and a page 794 × 1123 px at zoom 1 give across = 967/794 ≈
    // 1.22 and down = 635/1123 ≈ 0.57. Fit::Page takes the smaller.
    const double down = (viewport()->height() - 2.0 * kMargin - 1) / at1.height();
    applyZoom(m_fit == Fit::Width ? across : std::min(across, down));
}

void PageView::updateScrollBars()
{
    const QSizeF page = pagePixels();
    const int pages = m_run->pageCount();
    const double contentW = page.width() + 2 * kMargin;
    // All pages stacked with a gap between each pair and a margin at top and bottom: three pages
    // of 1123 px (step 1139) give 32 + 3417 − 16 = 3433 px.
    const double contentH = 2 * kMargin + pages * pageStep() - kGap;
    const QSize vp = viewport()->size();
    // ceil keeps the last fractional pixel reachable. When the content is no larger than the
    // viewport, the range is 0 and no scrolling happens.
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentW)) - vp.width()));
    horizontalScrollBar()->setPageStep(vp.width());
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentH)) - vp.height()));
    verticalScrollBar()->setPageStep(vp.height());
}

int PageView::currentPage() const
{
    // Content y of the viewport's middle, measured from the first page's top. Example: scroll
    // 2000, viewport 800 high, step 1139: (2000 + 400 − 16) / 1139 ≈ 2.09, so page 2.
    const double middle = verticalScrollBar()->value() + viewport()->height() / 2.0 - kMargin;
    const int page = int(std::floor(middle / pageStep()));
    // A run with no pages still reports page 0.
    return std::clamp(page, 0, std::max(0, m_run->pageCount() - 1));
}

void PageView::goToPage(int page)
{
    page = std::clamp(page, 0, std::max(0, m_run->pageCount() - 1));
    // Puts the page's top kMargin below the viewport's top. Near the end, the scroll bar holds the
    // value at its maximum, so the page reported afterwards can differ from the one asked for.
    verticalScrollBar()->setValue(int(std::lround(page * pageStep())));
    viewport()->update();
    const int now = currentPage();
    // setValue has already run scrollContentsBy, which does the same check. m_lastPage keeps the
    // signal to one per real change.
    if (now != m_lastPage) {
        m_lastPage = now;
        emit currentPageChanged(now);
    }
}

const kv::report::Page& PageView::composed(int page)
{
    for (auto it = m_recent.begin(); it != m_recent.end(); ++it)
        if (it->first == page) {
            // A hit moves to the front without copying the page. Only the back element is ever
            // erased, so the reference returned stays valid while paintEvent draws it.
            m_recent.splice(m_recent.begin(), m_recent, it);
            return m_recent.front().second;
        }
    // A miss composes the page from the run and counts it in m_composed.
    m_recent.emplace_front(page, m_run->page(page));
    ++m_composed;
    while (m_recent.size() > kRecentPages)
        m_recent.pop_back();
    return m_recent.front().second;
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    const QSizeF page = pagePixels();
    const double step = pageStep();
    const int vp = viewport()->height();
    // Centred when the page and both margins fit across the viewport; otherwise it follows the
    // horizontal scroll bar.
    const double left = page.width() + 2 * kMargin <= viewport()->width()
                            ? (viewport()->width() - page.width()) / 2
                            : kMargin - horizontalScrollBar()->value();
    const int scroll = verticalScrollBar()->value();
    // The page whose slot holds the viewport's top edge; every earlier page ends above the
    // viewport.
    const int first = std::max(0, int(std::floor((scroll - kMargin) / step)));
    // Pixels per twip at the current zoom. The max(1, …) keeps a zero paper width from dividing by
    // zero.
    const double perTwip = page.width() / std::max(1, m_run->paperTwips().width());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = first; i < m_run->pageCount(); ++i) {
        const double top = kMargin + i * step - scroll;
        // Pages are stacked downwards, so once one starts below the viewport, none after it can
        // show.
        if (top > vp)
            break;
        const QRectF paper(left, top, page.width(), page.height());
        p.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(paper, Qt::white);
        p.save();
        p.setClipRect(paper);
        p.translate(paper.topLeft());
        // From here paintPage draws in twips from the paper's corner, clipped to the paper.
        p.scale(perTwip, perTwip);
        kv::report::paintPage(p, composed(i));
        p.restore();
    }
}

void PageView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
    // Reapplies fit-width or fit-page at the new size; it does nothing under an explicit zoom.
    applyFit();
}

// Nothing is moved by pixels: every paint places pages from the scroll bar values, so a repaint is
// enough.
void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    const int now = currentPage();
    if (now != m_lastPage) {
        m_lastPage = now;
        emit currentPageChanged(now);
    }
}

void PageView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Home && e->modifiers() == Qt::ControlModifier) {
        goToPage(0);
        return;
    }
    if (e->key() == Qt::Key_End && e->modifiers() == Qt::ControlModifier) {
        // With no pages this asks for page −1, which goToPage clamps to 0.
        goToPage(m_run->pageCount() - 1);
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

// ---- ReportPreview ------------------------------------------------------------------------------

ReportPreview::ReportPreview(kv::ui::AppContext& ctx, std::shared_ptr<const kv::report::Run> run, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_run(std::move(run))
{
    // The object name comes from the layout; the caption gives the window title.
    setObjectName(m_run->layout().name);
    setWindowTitle(m_run->layout().caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    m_view = new PageView(m_run, this);
    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setAccessibleName(QStringLiteral("Önizleme Araçları"));
    // The toolbar's own button that shows the tools a narrow window has no room for.
    if (auto* more = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("Diğer Araçlar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* st = style();

    // Builds an action and adds it to the dialog, so its shortcut works anywhere in the window.
    // The tooltip names the shortcut in the platform's own spelling when there is one.
    auto action = [&](const QString& name, const QString& text, const QIcon& icon, const QKeySequence& key,
                      std::function<void()> run) {
        auto* a = new QAction(icon, text, this);
        a->setObjectName(name);
        a->setToolTip(key.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        if (!key.isEmpty())
            a->setShortcut(key);
        // The dialog is the connection's context, so the callback is dropped with the dialog.
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
        addAction(a);
        return a;
    };
    printAction = action(QStringLiteral("printAction"), QStringLiteral("Yazdır"),
                         QIcon::fromTheme(QStringLiteral("document-print")), QKeySequence::Print, [this] { print(); });
    pdfAction = action(QStringLiteral("pdfAction"), QStringLiteral("PDF Olarak Kaydet"),
                       st->standardIcon(QStyle::SP_DialogSaveButton), QKeySequence::Save, [this] { savePdf(); });
    firstAction = action(QStringLiteral("firstAction"), QStringLiteral("İlk Sayfa"),
                         st->standardIcon(QStyle::SP_MediaSkipBackward), {}, [this] { m_view->goToPage(0); });
    previousAction = action(QStringLiteral("previousAction"), QStringLiteral("Önceki Sayfa"),
                            st->standardIcon(QStyle::SP_ArrowLeft), {},
                            [this] { m_view->goToPage(m_view->currentPage() - 1); });
    nextAction = action(QStringLiteral("nextAction"), QStringLiteral("Sonraki Sayfa"), st->standardIcon(QStyle::SP_ArrowRight),
                        {}, [this] { m_view->goToPage(m_view->currentPage() + 1); });
    lastAction = action(QStringLiteral("lastAction"), QStringLiteral("Son Sayfa"), st->standardIcon(QStyle::SP_MediaSkipForward),
                        {}, [this] { m_view->goToPage(m_run->pageCount() - 1); });
    fitWidthAction = action(QStringLiteral("fitWidthAction"), QStringLiteral("Genişliğe Sığdır"), {}, {},
                            [this] { m_view->fitWidth(); });
    fitPageAction = action(QStringLiteral("fitPageAction"), QStringLiteral("Sayfaya Sığdır"), {}, {},
                           [this] { m_view->fitPage(); });
    zoomInAction = action(QStringLiteral("zoomInAction"), QStringLiteral("Yakınlaştır"), {}, QKeySequence::ZoomIn,
                          [this] { m_view->setZoom(m_view->zoom() * 1.25); });
    zoomOutAction = action(QStringLiteral("zoomOutAction"), QStringLiteral("Uzaklaştır"), {}, QKeySequence::ZoomOut,
                           [this] { m_view->setZoom(m_view->zoom() / 1.25); });
    closeAction = action(QStringLiteral("closeAction"), QStringLiteral("Kapat"),
                         st->standardIcon(QStyle::SP_DialogCloseButton), {}, [this] { close(); });

    // The page box has no caption: the count after it ("3 / 12") is not its name.
    pageBox = new QSpinBox(this);
    pageBox->setObjectName(QStringLiteral("pageBox"));
    pageBox->setAccessibleName(QStringLiteral("Sayfa"));
    // Kept to at least 1..1 so a run with no pages still has a valid range.
    pageBox->setRange(1, std::max(1, m_run->pageCount()));
    // valueChanged fires on Enter, focus loss or arrows rather than per key, so typing "12" does
    // not first jump to page 1.
    pageBox->setKeyboardTracking(false);
    pageCountLabel = new QLabel(QStringLiteral(" / %1 ").arg(m_run->pageCount()), this);
    pageCountLabel->setObjectName(QStringLiteral("pageCountLabel"));

    toolBar->addAction(printAction);
    toolBar->addAction(pdfAction);
    toolBar->addSeparator();
    toolBar->addAction(firstAction);
    toolBar->addAction(previousAction);
    toolBar->addWidget(pageBox);
    toolBar->addWidget(pageCountLabel);
    toolBar->addAction(nextAction);
    toolBar->addAction(lastAction);
    toolBar->addSeparator();
    toolBar->addAction(fitWidthAction);
    toolBar->addAction(fitPageAction);
    toolBar->addAction(zoomInAction);
    toolBar->addAction(zoomOutAction);
    toolBar->addSeparator();
    toolBar->addAction(closeAction);
    // The page buttons show their pictures only; their names stay as tooltips and for screen readers.
    for (QAction* a : {firstAction, previousAction, nextAction, lastAction})
        if (auto* b = qobject_cast<QToolButton*>(toolBar->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Every button can be reached with Tab as well as by its shortcut.
    for (QToolButton* b : toolBar->findChildren<QToolButton*>())
        if (b->defaultAction())
            b->setFocusPolicy(Qt::TabFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    // The view takes all the height the toolbar leaves.
    layout->addWidget(m_view, 1);

    connect(m_view, &PageView::currentPageChanged, this, [this](int page) { pageChanged(page); });
    connect(pageBox, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        // The box counts from 1. Entering the page already current does not scroll back to its
        // top.
        if (value - 1 != m_view->currentPage())
            m_view->goToPage(value - 1);
    });
    // Sets the box and buttons before the view has sent any signal. Its m_lastPage starts at −1,
    // so its first goToPage still emits.
    pageChanged(0);

    // Most of the screen, as a preview of a whole page wants it.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a screen, a fixed rectangle stands in for the available area.
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(avail.width() * 9 / 10, avail.height() * 9 / 10);
    move(avail.center() - rect().center());
    m_view->setFocus();
}

void ReportPreview::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs on the first show only, when the viewport has its real size; later shows keep the
    // user's zoom and page.
    if (!m_fitted) {
        // A run of one page (a label, a short register) shows whole; longer ones fill the width.
        m_fitted = true;
        if (m_run->pageCount() == 1)
            m_view->fitPage();
        else
            m_view->fitWidth();
        m_view->goToPage(0);
    }
}

void ReportPreview::pageChanged(int page)
{
    // Keeps setValue from reaching the box's valueChanged handler, which would scroll the view
    // again.
    const QSignalBlocker block(pageBox);
    pageBox->setValue(page + 1);
    const int last = m_run->pageCount() - 1;
    firstAction->setEnabled(page > 0);
    previousAction->setEnabled(page > 0);
    // With one page, all four buttons are disabled. With none, last is −1, so next and last are
    // disabled as well.
    nextAction->setEnabled(page < last);
    lastAction->setEnabled(page < last);
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_run->layout().caption);
    // Full-page mode puts the printer's origin at the paper's corner, matching the twip
    // coordinates the pages use.
    printer.setFullPage(true);
    printer.setPageLayout(m_run->layout().pageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Yazdır"));
    dialog.setMinMax(1, std::max(1, m_run->pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    int from = 0;
    int to = m_run->pageCount() - 1;
    // A range typed in the dialog arrives 1-based; fromPage 0 means no range was given, so the
    // whole run prints. Example: 3–5 gives from 2, to 4, and a to below from is raised to from.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = std::max(from, printer.toPage() - 1);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = m_view->currentPage();
    }
    bool ok = false;
    {
        // The block ends the wait cursor before any error message appears.
        const kv::ui::WaitCursor busy;
        ok = kv::report::renderRun(*m_run, printer, from, to);
    }
    if (!ok)
        m_ctx.prompter().critical(QStringLiteral("Hata"), QStringLiteral("Yazıcıya gönderilemedi: %1").arg(printer.printerName()));
}

bool ReportPreview::savePdf()
{
    // The dialog adds ".pdf" to a name typed without it, so that it asks before replacing the file
    // that is really written.
    const QString path = m_ctx.files().saveFile(QStringLiteral("PDF Olarak Kaydet"), QStringLiteral("PDF Dosyası (*.pdf)"),
                                                m_run->layout().caption + QStringLiteral(".pdf"), QStringLiteral("pdf"));
    // An empty path means the user cancelled; no message is shown.
    if (path.isEmpty())
        return false;
    QString reason;
    bool ok = false;
    {
        const kv::ui::WaitCursor busy;
        ok = kv::report::writePdf(*m_run, path, &reason);
    }
    if (!ok) {
        // The extra line is added only when a file is found at the path after the failed write.
        const QString kept = QFileInfo::exists(path) ? QStringLiteral("\nVar olan dosya değiştirilmedi.") : QString();
        m_ctx.prompter().critical(QStringLiteral("Hata"),
                                  QStringLiteral("PDF dosyası yazılamadı:\n%1\n%2%3").arg(path, reason, kept));
    }
    return ok;
}

} // namespace kv::registers
