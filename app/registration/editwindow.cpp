/*
 * Edits one existing document row of a given direction. build() makes the captioned fields, and
 * bindFields() ties each database field to a getter and setter over a box or a kept string.
 * preset() fetches or builds the window through the window registry and sets the number and
 * period. Then setText13 runs Command1, which loads the row and records what each binding shows.
 * When the window closes by done, or by closeEvent while hidden, the date keys are recomputed and
 * only fields whose value differs from that record are written back, once.
 */
#include "registration/editwindow.h"

#include "core/dates.h"
#include "data/registration.h"
#include "registration/windownames.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/placement.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace kv::registration {

using kv::core::Direction;
using kv::data::Lookup;

namespace {

const QColor kLightYellow(255, 255, 192);
const QColor kYellow(255, 255, 0);

void colour(QWidget* w, const QColor& text, const QColor& base)
{
    QPalette p = w->palette();
    // An invalid colour, as {} gives, leaves the text colour as it is; the base colour is always
    // set.
    if (text.isValid())
        p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, base);
    w->setPalette(p);
}

// The edit windows show their dates in bold.
QDateEdit* makeBoldDatePicker(QWidget* parent, const QString& name)
{
    QDateEdit* d = kv::ui::makeDatePicker(parent, name);
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    d->setFont(f);
    return d;
}

QDate storedDate(const QString& stored)
{
    const QDate iso = kv::core::fromIsoDate(stored);
    // ISO text first, then the app's other date text; invalid when neither reads, which callers
    // take as no stored date.
    return iso.isValid() ? iso : kv::core::parseDateText(stored);
}

} // namespace

EditWindow::EditWindow(kv::ui::AppContext& ctx, Direction d, QWidget* parent)
    : RecordDialog(parent), m_ctx(ctx), m_direction(d), m_db(ctx.db())
{
    // The window deletes itself after closing; done and closeEvent remove it from the registry
    // first.
    setAttribute(Qt::WA_DeleteOnClose);
    // The title bar shows the caption only: " Tamam" and Esc close the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(editWindowName(d));
    setWindowTitle(incoming() ? QStringLiteral("Gelen Evrak Düzenle") : QStringLiteral("Giden Evrak Düzenle"));
    build();
    // bindFields captures the boxes build() made, so it must run after build().
    bindFields();
    installKeyPreview();
    kv::ui::openCentred(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each tick swaps msj's colours, so one full blink takes 600 ms; done stops the timer.
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &EditWindow::blink);
    Timer1->start();
}

void EditWindow::build()
{
    const bool in = incoming();
    const auto [outer, left, right] = makeDocumentColumns(this);
    Text1 = kv::ui::makeBox(this, QStringLiteral("Text1"), {}, true);
    colour(Text1, Qt::red, kLightYellow);
    addField(left, 0, 0, QStringLiteral("Sıra No :"), Text1);
    ilk1s = makeBoldDatePicker(this, QStringLiteral("ilk1s"));
    TxtSaat = kv::ui::makeBox(this, QStringLiteral("TxtSaat"), {}, true);
    colour(TxtSaat, {}, kLightYellow);
    addField(left, 1, 0, QStringLiteral("Giriş Tarihi :"), ilk1s);
    addField(left, 1, 2, QStringLiteral("Saat :"), TxtSaat);
    Text3 = kv::ui::makeBox(this, QStringLiteral("Text3"));
    xpText2 = kv::ui::makeBox(this, QStringLiteral("xpText2"));
    addField(left, 2, 0, QStringLiteral("Eki :"), Text3);
    addField(left, 2, 2, QStringLiteral("Arşiv No:"), xpText2);
    keepRoomFor(TxtSaat, QStringLiteral("00:00:00"));
    keepRoomFor(xpText2, QStringLiteral("2011123199"));

    Text4 = makeMultiLineBox(this, QStringLiteral("Text4"));
    MyButton6 = makePickButton(this, QStringLiteral("MyButton6"));
    // The multi-line box spans grid columns 1–3, with its button top-aligned in column 4.
    addField(left, 3, 0, counterpartyLabel(m_direction), Text4, 3);
    left->addWidget(MyButton6, 3, 4, Qt::AlignTop);
    Text5 = makeMultiLineBox(this, QStringLiteral("Text5"));
    MyButton2 = makePickButton(this, QStringLiteral("MyButton2"));
    addField(left, 4, 0, QStringLiteral("Konusu / Özeti :"), Text5, 3);
    left->addWidget(MyButton2, 4, 4, Qt::AlignTop);
    if (in) {
        // Only incoming windows create Text15; bindFields and the tab order use it only for them.
        Text15 = kv::ui::makeBox(this, QStringLiteral("Text15"));
        addField(left, 5, 0, QStringLiteral("Evrak Vadesi (Gün) :"), Text15);
    }

    ilk2s = makeBoldDatePicker(this, QStringLiteral("ilk2s"));
    addField(right, 0, 0, QStringLiteral("Belge Tarihi :"), ilk2s);
    Text7 = kv::ui::makeBox(this, QStringLiteral("Text7"));
    addField(right, 1, 0, QStringLiteral("Sayı No :"), Text7);
    Text8 = makeMultiLineBox(this, QStringLiteral("Text8"));
    MyButton4 = makePickButton(this, QStringLiteral("MyButton4"));
    addField(right, 2, 0, QStringLiteral("Nereye Ait Olduğu :"), Text8);
    right->addWidget(MyButton4, 2, 2, Qt::AlignTop);
    Text9 = kv::ui::makeBox(this, QStringLiteral("Text9"));
    // The same kind button takes a different object name in each direction.
    secc = makePickButton(this, in ? QStringLiteral("secc") : QStringLiteral("cnsbut"), true);
    addField(right, 3, 0, QStringLiteral("Cinsi :"), Text9);
    right->addWidget(secc, 3, 2);
    Text10 = kv::ui::makeBox(this, QStringLiteral("Text10"));
    addField(right, 4, 0, QStringLiteral("İlgi / Cevap No :"), Text10);
    Text11 = kv::ui::makeBox(this, QStringLiteral("Text11"), {}, true);
    colour(Text11, {}, kLightYellow);
    addField(right, 5, 0, QStringLiteral("Görevli Personel :"), Text11);
    xpText1 = kv::ui::makeBox(this, QStringLiteral("xpText1"), {}, true);
    colour(xpText1, Qt::red, kYellow);
    // Incoming: under the right column; outgoing: in the left column's free last row.
    addField(in ? right : left, in ? 6 : 5, 0, QStringLiteral("Düzenleyen Personel :"), xpText1);

    auto* bottom = new QHBoxLayout;
    outer->addStretch(1); // the row along the bottom stays at the bottom
    outer->addLayout(bottom);
    bottom->addStretch();
    msj = new QLabel(QStringLiteral("Düzenleme Modu Açık"), this);
    msj->setObjectName(QStringLiteral("msj"));
    QFont mf(QStringLiteral("Trebuchet MS"));
    mf.setBold(true);
    msj->setFont(mf);
    msj->setAutoFillBackground(true);
    {
        QPalette p = msj->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        p.setColor(QPalette::Window, Qt::white);
        msj->setPalette(p);
    }
    bottom->addWidget(msj);
    // " Tamam" carries a tick at its left edge.
    const QImage tick = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16).toImage();
    MyButton1 = kv::ui::makeButton(this, {.objectName = QStringLiteral("MyButton1"), .caption = QStringLiteral(" Tamam"),
                                          .picture = tick});
    bottom->addWidget(MyButton1);

    kv::ui::onClick(MyButton1, [this] { tamam(); });
    // PickButtons goes summary, counterparty, department, kind, so MyButton2, MyButton6, MyButton4
    // and secc open those lists.
    connectPickButtons({MyButton2, MyButton6, MyButton4, secc}, [this](Lookup list) { openPickList(list); });

    // The first entry of each list is the control showEvent focuses.
    QList<QWidget*> order;
    if (in)
        order = {Text3, Text4, Text5, Text7, Text8, Text9, MyButton1, Text11, MyButton2, MyButton6,
                 MyButton4, Text1, xpText1, secc, ilk2s, ilk1s, Text10, Text15, TxtSaat, xpText2};
    else
        order = {MyButton4, Text3, Text4, Text5, Text7, Text8, Text9, MyButton1, MyButton6, MyButton2,
                 Text1, Text11, secc, xpText1, ilk2s, ilk1s, Text10, TxtSaat, xpText2};
    chainTabOrder(order);

    // The stored size for each direction; fitToStoredSize grows it only where captions or buttons
    // need more.
    const QSize storedSize = in ? kv::ui::pxSize(11640, 5295) : kv::ui::pxSize(11580, 4995);
    fitToStoredSize(this, storedSize);
}

void EditWindow::bindFields()
{
    // One-line and multi-line boxes alike.
    auto text = [this](const QString& field, auto* box) {
        // The last member ({}) is the value shown after loading, filled by fillFromRow.
        m_bindings.push_back({field, [box] { return box->text(); }, [box](const QString& v) { box->setText(v); }, {}});
    };
    // A row without a date shows today; left as it was, it stores no date.
    auto date = [this](const QString& field, QDateEdit* box, QDate& loaded, bool& stored) {
        m_bindings.push_back({field,
                              [box, &loaded, &stored] {
                                  // Example: a row with no entry date loads as today with stored
                                  // false. Left at today, the getter returns "", the same as when
                                  // loaded, so nothing is written; any other date is written as an
                                  // ISO date.
                                  const QDate d = box->date();
                                  if (!stored && d == loaded)
                                      return QString();
                                  return kv::core::isoDate(d);
                              },
                              [this, box, &loaded, &stored](const QString& v) {
                                  const QDate d = storedDate(v);
                                  stored = d.isValid();
                                  loaded = d.isValid() ? d : m_ctx.today();
                                  box->setDate(loaded);
                              },
                              {}});
    };
    text(QStringLiteral("SiraNo"), Text1);
    date(QStringLiteral("GirisTarih"), ilk1s, m_loadedEntryDate, m_entryDateStored);
    text(QStringLiteral("x"), TxtSaat);
    text(QStringLiteral("Eki"), Text3);
    text(QStringLiteral("xxx"), xpText2);
    // The counterparty's field name differs by direction.
    text(kv::core::directionTable(m_direction).counterpartyFieldName(), Text4);
    text(QStringLiteral("Ozu"), Text5);
    date(QStringLiteral("BelgeTarihi"), ilk2s, m_loadedDocumentDate, m_documentDateStored);
    text(QStringLiteral("No"), Text7);
    text(QStringLiteral("NereyeAitOldugu"), Text8);
    text(QStringLiteral("DosyaNo"), Text9);
    text(QStringLiteral("Muamele"), Text10);
    text(QStringLiteral("Personel"), Text11);
    if (Text15)
        text(QStringLiteral("Vade"), Text15);
    text(QStringLiteral("xx"), xpText1);
    // The date keys are kept in members, not boxes.
    auto kept = [this](const QString& field, QString& value) {
        // The kept keys load from the row like any field. recomputeKeys may replace them before
        // writeBack compares them.
        m_bindings.push_back({field, [&value] { return value; }, [&value](const QString& v) { value = v; }, {}});
    };
    kept(QStringLiteral("GirisTarih2"), tarih2txt);
    kept(QStringLiteral("BelgeTarihi2"), tarih3txt);
}

EditWindow* EditWindow::preset(kv::ui::AppContext& ctx, Direction d, const QString& siraNo, const QString& period,
                               const QString& user, QWidget* parent)
{
    EditWindow* w = ctx.windows().load<EditWindow>(editWindowName(d), [&]() -> EditWindow* {
        if (kv::core::isIncoming(d))
            return new IncomingEditWindow(ctx, parent);
        return new OutgoingEditWindow(ctx, parent);
    });
    // Command1 reads Text12 and txtYear, so they are set before setText13 can run it.
    w->Text12 = siraNo;
    w->txtYear = period;
    w->setText13(QStringLiteral("1"));
    // Set after the load, so a user different from the stored one differs from the recorded value
    // and is written back.
    w->xpText1->setText(user);
    return w;
}

void EditWindow::setText13(const QString& text)
{
    // The same text again does not reload the row.
    if (text == m_text13)
        return;
    m_text13 = text;
    Command1();
}

void EditWindow::Command1()
{
    // An empty number selects nothing (rather than the table's first row).
    m_row = kv::data::findDocumentForEdit(m_db, m_direction, Text12, txtYear);
    fillFromRow();
}

qint64 EditWindow::rowId() const
{
    // −1 when no row was found.
    return m_row ? m_row->value(QStringLiteral("id")).toLongLong() : -1;
}

void EditWindow::fillFromRow()
{
    for (Binding& b : m_bindings) {
        QString v;
        if (m_row) {
            // Field names of the row as the database spells them; compare without case.
            for (auto it = m_row->cbegin(); it != m_row->cend(); ++it)
                if (it.key().compare(b.field, Qt::CaseInsensitive) == 0) {
                    v = it.value().isNull() ? QString() : it.value().toString();
                    break;
                }
        }
        b.set(v);
        // Records the getter's result rather than the raw value, so a date stored in another text
        // form that reads the same is not rewritten.
        b.shown = b.get();
    }
}

void EditWindow::showEvent(QShowEvent* e)
{
    RecordDialog::showEvent(e);
    // Only a show by the program moves the focus, not one by the window system.
    if (!e->spontaneous()) {
        // The first control in tab order has the focus.
        if (incoming())
            Text3->setFocus();
        else
            MyButton4->setFocus();
    }
}

void EditWindow::blink()
{
    QPalette p = msj->palette();
    const QColor text = p.color(QPalette::WindowText);
    // Swaps text and background, so each timer tick inverts the label.
    p.setColor(QPalette::WindowText, p.color(QPalette::Window));
    p.setColor(QPalette::Window, text);
    msj->setPalette(p);
}

void EditWindow::recomputeKeys()
{
    // A key changes only when its date was stored or the user moved it; otherwise it keeps its
    // loaded value and is not written.
    if (m_entryDateStored || ilk1s->date() != m_loadedEntryDate)
        tarih2txt = kv::core::dateKey(ilk1s->date());
    if (m_documentDateStored || ilk2s->date() != m_loadedDocumentDate)
        tarih3txt = kv::core::dateKey(ilk2s->date());
}

void EditWindow::tamam()
{
    recomputeKeys();
    // close() on a visible dialog rejects it, so done() performs the write-back.
    close();
}

void EditWindow::writeBack()
{
    if (!m_row)
        return; // nothing was selected: nothing is written
    QVariantMap changed;
    for (const Binding& b : m_bindings) {
        const QString now = b.get();
        // Only fields whose value differs from the one recorded at load go into the update.
        if (now != b.shown)
            changed.insert(b.field, now);
    }
    if (changed.isEmpty())
        return;
    const kv::data::DbError err = kv::data::writeBackDocument(m_db, m_direction, rowId(), changed);
    // An engine error has been shown by the database layer; the expected refusals are told here.
    if (err.isDuplicate())
        m_ctx.prompter().critical(QStringLiteral("Hata"), kv::data::errorText(err));
    else if (err.isGone())
        m_ctx.prompter().critical(QStringLiteral("Hata"), QStringLiteral("Düzenlenen evrak kaydı bulunamadı."));
}

void EditWindow::closeEvent(QCloseEvent* e)
{
    // A hidden dialog's close does not reach done(), so this branch does its work; m_finished
    // keeps it to once.
    if (!isVisible() && !m_finished) {
        // Closed before it was shown: the same write-back as a visible window's.
        m_finished = true;
        recomputeKeys();
        writeBack();
        m_ctx.windows().forget(this);
    }
    RecordDialog::closeEvent(e);
}

void EditWindow::done(int r)
{
    // Whichever of done and closeEvent runs first does the write-back; the other skips it.
    if (!m_finished) {
        m_finished = true;
        Timer1->stop();
        // Whichever way the window closes, the keys follow the dates shown.
        recomputeKeys();
        writeBack();
        m_ctx.windows().forget(this);
    }
    RecordDialog::done(r);
}

void EditWindow::openPickList(Lookup list)
{
    // The caller tells the list which kind of window asked; no afterClose is given.
    openDocumentPickList(m_ctx, list, incoming() ? PickCaller::IncomingEdit : PickCaller::OutgoingEdit, m_direction,
                         this);
}

void EditWindow::setPickedText(Lookup list, const QString& text)
{
    // PickTargets goes summary, counterparty, department, kind, so Text5, Text4, Text8 and Text9.
    putPickedText({Text5, Text4, Text8, Text9}, list, text);
}

} // namespace kv::registration
