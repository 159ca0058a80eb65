#pragma once
// The print preview of a report run: the pages one under the other, drawn only while they are in
// sight (a page is composed when it scrolls into view and forgotten soon after, so a register of
// hundreds of pages shows its first page at once and holds no page images), with the page number,
// zoom, printing on the user's printer and saving as PDF.
#include "report/run.h"

#include <QAbstractScrollArea>
#include <QDialog>

#include <list>
#include <memory>

class QAction;
class QLabel;
class QSpinBox;
class QToolBar;

namespace kv::ui {
class AppContext;
}

namespace kv::registers {

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(std::shared_ptr<const kv::report::Run> run, QWidget* parent = nullptr);

    // 1.0 draws the paper at its size on the screen.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The paper fills the view's width (or shows whole), also after the view is resized, until the
    // zoom is set otherwise.
    void fitWidth();
    void fitPage();
    // The page whose area covers the middle of the view (from 0).
    int currentPage() const;
    void goToPage(int page);
    // Pages composed since the view was made (each time a page comes into sight anew).
    int composedPages() const { return m_composed; }

signals:
    void currentPageChanged(int page);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QSizeF pagePixels() const;
    double pageStep() const; // a page and the gap below it, pixels
    void updateScrollBars();
    void applyZoom(double zoom);
    void applyFit();
    const kv::report::Page& composed(int page);

    enum class Fit { None, Width, Page };
    Fit m_fit = Fit::None;

    std::shared_ptr<const kv::report::Run> m_run;
    double m_zoom = 1.0;
    int m_lastPage = -1;
    int m_composed = 0;
    // The few pages most recently drawn (front: the latest).
    std::list<std::pair<int, kv::report::Page>> m_recent;
};

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // A preview titled with the layout's caption.
    ReportPreview(kv::ui::AppContext& ctx, std::shared_ptr<const kv::report::Run> run, QWidget* parent = nullptr);

    // The composed report (what the pages show).
    const kv::report::Run& run() const { return *m_run; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // "Yazdır": the printer dialog, then the chosen pages on the chosen printer.
    void print();
    // "PDF Olarak Kaydet": asks for a file and writes every page into it. False when the user
    // cancelled or the file could not be written (the user has been told).
    bool savePdf();
    void pageChanged(int page);

    QToolBar* toolBar = nullptr;
    QAction* printAction = nullptr;
    QAction* pdfAction = nullptr;
    QAction* firstAction = nullptr;
    QAction* previousAction = nullptr;
    QAction* nextAction = nullptr;
    QAction* lastAction = nullptr;
    QAction* fitWidthAction = nullptr;
    QAction* fitPageAction = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* closeAction = nullptr;
    QSpinBox* pageBox = nullptr;
    QLabel* pageCountLabel = nullptr;

    kv::ui::AppContext& m_ctx;
    std::shared_ptr<const kv::report::Run> m_run;
    PageView* m_view = nullptr;
    bool m_fitted = false;
};

} // namespace kv::registers
