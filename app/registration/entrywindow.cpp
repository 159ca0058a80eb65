/*
 * Registers one new incoming or outgoing document, the direction fixed at construction. preset()
 * fetches the open window from the context's registry or builds one, then writes the user, empties
 * the counterparty and department, and sets a single period. Each showing from the program runs
 * activate(), which reads the next proposed sequence number and puts it in Text1 through topla().
 * kaydet() checks that number, computes the barcode and due date, derives the keys, checks the
 * required boxes in order and saves the row with the counter. It then either closes or clears the
 * boxes for the next document; done() drops the window from the registry.
 */
#include "registration/entrywindow.h"

#include "core/dates.h"
#include "core/duedate.h"
#include "data/registration.h"
#include "registration/windownames.h"
#include "ui/boxes.h"
#include "ui/controls.h"
#include "ui/geometry.h"
#include "ui/placement.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kv::registration {

using kv::core::Direction;
using kv::core::RequiredField;
using kv::data::Lookup;

namespace {

// Only the time of day is kept, on a 24-hour clock, so a moment at 9:05:07 in the morning gives
// "09:05:07"; the date part goes into the date pickers instead.
QString timeText(const QDateTime& t) { return t.time().toString(QStringLiteral("hh:mm:ss")); }

// What the save says when a required box is empty.
QString missingMessage(Direction d, RequiredField f)
{
    // Only the counterparty message depends on the direction; each of the other four required
    // fields has one message for both windows.
    switch (f) {
    case RequiredField::Counterparty:
        return kv::core::isIncoming(d) ? QStringLiteral("Nereden Geldiğini Yazın") : QStringLiteral("Nereye Gittiğini Yazın");
    case RequiredField::Summary: return QStringLiteral("Özeti Yazın");
    case RequiredField::Number: return QStringLiteral("Kayıt No Yazın");
    case RequiredField::Department: return QStringLiteral("Nereye Ait Olduğunu Yazın");
    case RequiredField::Kind: return QStringLiteral("Evrak Cinsini Yazın");
    }
    // Reached only for a value outside the five cases above; the caller then shows an empty
    // message.
    return {};
}

// The caption of `box` with its "SEÇ" button under it.
QWidget* labelWithPick(QWidget* parent, const QString& text, QWidget* box, vrbutton* button)
{
    // The wrapper takes the place of a plain caption in the grid's label column, so the pick
    // button sits under its caption.
    auto* w = new QWidget(parent);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    QLabel* label = alignRight(kv::ui::labelFor(w, text, box));
    label->setWordWrap(true); // a long caption takes two lines rather than the box's room
    v->addWidget(label);
    // The button was created with the window as parent; it is moved into the wrapper so the layout
    // places it under the caption.
    button->setParent(w);
    v->addWidget(button, 0, Qt::AlignRight);
    // The stretch keeps the caption and button at the top when the multi-line box beside them
    // makes the row taller.
    v->addStretch();
    return w;
}

} // namespace

EntryWindow::EntryWindow(kv::ui::AppContext& ctx, Direction d, QWidget* parent)
    : RecordDialog(parent), m_ctx(ctx), m_direction(d), m_db(ctx.db())
{
    // The window is destroyed when it closes; done() removes it from the registry first, so
    // preset() never returns a deleted window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setObjectName(entryWindowName(d));
    setWindowTitle(incoming() ? QStringLiteral("Gelen Evakın") : QStringLiteral("Giden Evrakın"));
    // build() must come first: it creates every box used below, and txtValue only for an incoming
    // window, which is why the filter is installed only when it exists.
    build();
    installKeyPreview();
    if (txtValue)
        txtValue->installEventFilter(this); // leaving the box computes the due date
    kv::ui::openCentred(this);

    // Load.
    const QDateTime now = m_ctx.clock().now();
    // txtDate is the day that cmdCalc counts the due period from; within this file it is set only
    // here, when the window is built.
    txtDate = now.date();
    ilk1s->setDate(now.date());
    ilk2s->setDate(now.date());
    TxtSaat->setText(timeText(now));
    // The institution name is read once and only goes onto the barcode label through
    // labelValues().
    txtKurum_ismi = kv::data::setting(m_db, QStringLiteral("kurumismi"));
}

void EntryWindow::build()
{
    const bool in = incoming();
    const auto [outer, left, right] = makeDocumentColumns(this);

    // Left column.
    Text1 = kv::ui::makeBox(this, QStringLiteral("Text1"), {}, true);
    MyButton5 = kv::ui::makeButton(this, {.objectName = QStringLiteral("MyButton5"), .caption = QStringLiteral("<"),
                                          .toolTip = QStringLiteral("Sıra No Ver")});
    addField(left, 0, 0, QStringLiteral("Sıra No :"), Text1);
    left->addWidget(MyButton5, 0, 2, Qt::AlignLeft);

    ilk1s = kv::ui::makeDatePicker(this, QStringLiteral("ilk1s"));
    TxtSaat = kv::ui::makeBox(this, QStringLiteral("TxtSaat"), {}, true);
    addField(left, 1, 0, QStringLiteral("Giriş Tarihi :"), ilk1s);
    addField(left, 1, 2, QStringLiteral("Saat :"), TxtSaat);
    // Reserves the width of a full "hh:mm:ss" text, so the time box does not shrink below what
    // timeText() writes.
    keepRoomFor(TxtSaat, QStringLiteral("00:00:00"));

    Text3 = kv::ui::makeBox(this, QStringLiteral("Text3"), QStringLiteral(" "));
    // The archive hand-off is offered to the user, though the stored layout keeps the button disabled.
    belgeyukleBTN = kv::ui::makeButton(
        this, {.objectName = QStringLiteral("belgeyukleBTN"), .caption = QStringLiteral("EKLE"), .toolTip = QStringLiteral("Belge Ekle")});
    Text12 = kv::ui::makeBox(this, QStringLiteral("Text12"), QStringLiteral(" "));
    auto* ekiRow = new QHBoxLayout;
    // The attachment box takes the spare width (stretch 1) and the "EKLE" button keeps its own
    // size.
    ekiRow->addWidget(Text3, 1);
    ekiRow->addWidget(belgeyukleBTN);
    left->addWidget(alignRight(kv::ui::labelFor(this, QStringLiteral("Eki :"), Text3)), 2, 0);
    left->addLayout(ekiRow, 2, 1);
    addField(left, 2, 2, QStringLiteral("Arşiv No:"), Text12);

    Text4 = makeMultiLineBox(this, QStringLiteral("Text4"));
    MyButton6 = makePickButton(this, QStringLiteral("MyButton6"));
    left->addWidget(labelWithPick(this, counterpartyLabel(m_direction), Text4, MyButton6), 3, 0);
    left->addWidget(Text4, 3, 1, 1, 3);

    Text5 = makeMultiLineBox(this, QStringLiteral("Text5"));
    MyButton2 = makePickButton(this, QStringLiteral("MyButton2"));
    left->addWidget(labelWithPick(this, QStringLiteral("Konusu / Özeti :"), Text5, MyButton2), 4, 0);
    left->addWidget(Text5, 4, 1, 1, 3);

    // Right column.
    ilk2s = kv::ui::makeDatePicker(this, QStringLiteral("ilk2s"));
    addField(right, 0, 0, QStringLiteral("Belge Tarihi :"), ilk2s);
    Text7 = kv::ui::makeBox(this, QStringLiteral("Text7"));
    addField(right, 1, 0, QStringLiteral("Belge/Sayı No :"), Text7, 2);
    Text8 = makeMultiLineBox(this, QStringLiteral("Text8"));
    MyButton4 = makePickButton(this, QStringLiteral("MyButton4"));
    // The department caption differs by direction and comes from the direction table as UTF-8.
    right->addWidget(labelWithPick(this, QString::fromUtf8(kv::core::directionTable(m_direction).departmentLabel), Text8,
                                     MyButton4), 2, 0);
    right->addWidget(Text8, 2, 1, 1, 2);
    Text9 = kv::ui::makeBox(this, QStringLiteral("Text9"));
    vrbutton1 = makePickButton(this, QStringLiteral("vrbutton1"));
    addField(right, 3, 0, QStringLiteral("Cinsi :"), Text9);
    right->addWidget(vrbutton1, 3, 2);
    Text10 = kv::ui::makeBox(this, QStringLiteral("Text10"), QStringLiteral(" "));
    addField(right, 4, 0, QStringLiteral("İlgi / Cevap No :"), Text10, 2);
    Text11 = kv::ui::makeBox(this, QStringLiteral("Text11"), {}, true);
    addField(right, 5, 0, QStringLiteral("Görevli Personel :"), Text11, 2);

    // Bottom row: the period (incoming: inside the due-period group), then the buttons.
    auto* bottom = new QHBoxLayout;
    // The stretch before the bottom row takes the extra height, so the buttons stay at the foot of
    // the window.
    outer->addStretch(1); // the row along the bottom stays at the bottom
    outer->addLayout(bottom);
    txtYear = new QComboBox(this);
    txtYear->setObjectName(QStringLiteral("txtYear"));
    txtYear->setEditable(false);
    // txtValue, txtErg and txtErgWTN exist only here, in an incoming window; in an outgoing one
    // they stay null, and every use of them in this file is behind incoming() or a null check.
    if (in) {
        auto* group = new QGroupBox(QStringLiteral("Evrak Vadesi (Gün)"), this);
        group->setObjectName(QStringLiteral("vadeGroup"));
        auto* g = new QHBoxLayout(group);
        txtValue = kv::ui::makeBox(group, QStringLiteral("txtValue"), QStringLiteral("0"));
        txtErg = kv::ui::makeBox(group, QStringLiteral("txtErg"), {}, true);
        txtErgWTN = kv::ui::makeBox(group, QStringLiteral("txtErgWTN"), {}, true);
        // The period combo, created with the window as parent, moves into the group so the period
        // and the due period share one frame.
        txtYear->setParent(group);
        g->addWidget(alignRight(kv::ui::labelFor(group, QStringLiteral("Dönem :"), txtYear)));
        g->addWidget(txtYear);
        g->addWidget(alignRight(kv::ui::labelFor(group, QStringLiteral("Vade Günü :"), txtValue)));
        g->addWidget(txtValue);
        // The due date and its weekday have no caption of their own.
        txtErg->setAccessibleName(QStringLiteral("Vade Tarihi"));
        txtErgWTN->setAccessibleName(QStringLiteral("Vade Tarihinin Günü"));
        g->addWidget(txtErg);
        g->addWidget(txtErgWTN);
        bottom->addWidget(group);
        // The weekday follows every change of the due date, including the clearing that cmdCalc
        // does when the calculation fails.
        connect(txtErg, &QLineEdit::textChanged, this, [this](const QString& t) {
            txtErgWTN->setText(kv::core::turkishWeekday(kv::core::parseDateText(t)));
        });
    } else {
        bottom->addWidget(alignRight(kv::ui::labelFor(this, QStringLiteral("Dönem :"), txtYear)));
        bottom->addWidget(txtYear);
    }
    bottom->addStretch();
    yazdir = kv::ui::makeButton(this, {.objectName = QStringLiteral("yazdir"), .caption = QStringLiteral("Barkod Yazdır")});
    kaydet_ = kv::ui::makeButton(this, {.objectName = QStringLiteral("kaydet"),
                                        .caption = in ? QStringLiteral("Kaydet") : QStringLiteral(" Kaydet")});
    MyButton1 = kv::ui::makeButton(this, {.objectName = QStringLiteral("MyButton1"),
                                          .caption = in ? QStringLiteral("İptal") : QStringLiteral(" İptal")});
    bottom->addWidget(yazdir);
    bottom->addWidget(kaydet_);
    bottom->addWidget(MyButton1);

    // "<" reads the counter again, which is how the user recovers after the counter could not be
    // read.
    kv::ui::onClick(MyButton5, [this] { activate(); });
    kv::ui::onClick(kaydet_, [this] { kaydet(); });
    kv::ui::onClick(MyButton1, [this] { close(); });
    kv::ui::onClick(yazdir, [this] { printLabel(); });
    kv::ui::onClick(belgeyukleBTN, [this] { openArchive(); });
    // The four pick buttons share one handler; which list each of them opens is decided by
    // connectPickButtons.
    connectPickButtons({MyButton2, MyButton6, MyButton4, vrbutton1}, [this](Lookup list) { openPickList(list); });

    // Tab order, which Enter follows as well.
    QList<QWidget*> order;
    // The two orders differ: after Text10, an incoming window moves to the print button, while an
    // outgoing one moves to the staff box Text11.
    if (in)
        order = {Text1, Text3, Text4, Text5, Text7, Text8, Text9, Text10, yazdir, kaydet_, MyButton1, Text11, MyButton4,
                 MyButton6, MyButton2, MyButton5, vrbutton1, ilk2s, ilk1s, belgeyukleBTN, TxtSaat, txtErgWTN, txtErg,
                 txtYear, txtValue, Text12};
    else
        order = {Text1, Text3, Text4, Text5, Text7, Text8, Text9, Text10, Text11, kaydet_, MyButton1, MyButton4, MyButton6,
                 MyButton2, MyButton5, vrbutton1, yazdir, ilk2s, ilk1s, txtYear, TxtSaat, Text12, belgeyukleBTN};
    chainTabOrder(order);

    // The incoming window's stored size is larger in both directions than the outgoing one's.
    const QSize storedSize = in ? kv::ui::pxSize(11550, 5010) : kv::ui::pxSize(11535, 4950);
    fitToStoredSize(this, storedSize);
}

EntryWindow* EntryWindow::preset(kv::ui::AppContext& ctx, Direction d, const QString& user, const QString& period,
                                 QWidget* parent)
{
    // The factory runs only when no window of this name is loaded; otherwise the open window is
    // reused and its boxes are overwritten below.
    EntryWindow* w = ctx.windows().load<EntryWindow>(entryWindowName(d), [&]() -> EntryWindow* {
        if (kv::core::isIncoming(d))
            return new IncomingEntryWindow(ctx, parent);
        return new OutgoingEntryWindow(ctx, parent);
    });
    w->Text11->setText(user);
    w->Text11->setReadOnly(true);
    w->Text4->setText({});
    w->Text8->setText({});
    // The period list is rebuilt to hold exactly one item, which a save reads back through
    // currentText().
    w->txtYear->clear();
    w->txtYear->addItem(period);
    w->txtYear->setCurrentIndex(0);
    return w;
}

void EntryWindow::showEvent(QShowEvent* e)
{
    RecordDialog::showEvent(e);
    // Spontaneous shows come from the window system, for example when the window is restored from
    // minimised; only a show requested by the program proposes a fresh number and moves the focus
    // to it.
    if (!e->spontaneous()) {
        activate();
        Text1->setFocus();
    }
}

void EntryWindow::done(int r)
{
    // Closed: the next opening loads a new window.
    m_ctx.windows().forget(this);
    RecordDialog::done(r);
}

bool EntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only a txtValue that exists is watched, and the event always goes on to the base filter, so
    // the focus change itself still happens.
    if (txtValue && watched == txtValue && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the box within the window; not a switch to another window or a popup.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            cmdCalc();
    }
    return RecordDialog::eventFilter(watched, event);
}

void EntryWindow::activate()
{
    // The result is kept even on failure; m_counterRead decides whether topla() shows Text1a at
    // all.
    const kv::data::DbResult<qint64> proposed = kv::data::proposedSequenceNumber(m_db, m_direction);
    m_counterRead = proposed.ok();
    Text1a = proposed.value;
    topla();
}

void EntryWindow::topla()
{
    // A counter that could not be read (its error has been shown) proposes nothing rather than a
    // number that is surely taken; "<" and the next activation read it again.
    if (!m_counterRead) {
        // An empty Text1 is what numberMissing() tests, so an unread counter blocks both a save
        // and the archive window.
        Text1->clear();
        Text1->setPlaceholderText(QStringLiteral("okunamadı"));
        return;
    }
    Text1->setPlaceholderText({});
    Text1->setText(QString::number(Text1a));
}

void EntryWindow::Command1()
{
    // Built from the entry date as text and the sequence number; a Text1 that is not a number is
    // read as 0 by toLongLong().
    Text14 = kv::core::barcodeText(kv::core::dateText(ilk1s->date()), Text1->text().toLongLong());
}

void EntryWindow::cmdCalc()
{
    // Only incoming documents have a due date; for an outgoing one the due-date boxes do not
    // exist.
    if (!incoming())
        return;
    const kv::core::DueDate r = kv::core::calculateDueDate(txtDate, txtValue->text());
    // The period is written back as the calculation read it, so the box shows the value the due
    // date was computed from.
    txtValue->setText(r.periodText);
    if (r.ok) {
        txtErg->setText(r.dateText);
    } else {
        txtErg->setText({});
        m_ctx.prompter().show(kv::core::MsgIcon::Critical, {}, QString::fromUtf8(kv::core::kDueDateErrorText),
                              kv::core::MsgButtons::Ok);
    }
}

QWidget* EntryWindow::boxOf(RequiredField f) const
{
    // Must cover the same fields as firstMissingField() checks; an unlisted value gives nullptr.
    switch (f) {
    case RequiredField::Counterparty: return Text4;
    case RequiredField::Summary: return Text5;
    case RequiredField::Number: return Text7;
    case RequiredField::Department: return Text8;
    case RequiredField::Kind: return Text9;
    }
    return nullptr;
}

QString EntryWindow::textOf(RequiredField f) const
{
    // Gives kaydet() the text that firstMissingField() tests for each required field.
    switch (f) {
    case RequiredField::Counterparty: return Text4->text();
    case RequiredField::Summary: return Text5->text();
    case RequiredField::Number: return Text7->text();
    case RequiredField::Department: return Text8->text();
    case RequiredField::Kind: return Text9->text();
    }
    return {};
}

bool EntryWindow::numberMissing()
{
    // Without a number (the counter could not be read) there is nothing to save or archive under.
    if (!Text1->text().isEmpty())
        return false;
    m_ctx.prompter().show(kv::core::MsgIcon::Warning, QStringLiteral("Dikkat!!"),
                          QStringLiteral("Sıra No alınamadı. Veritabanı dosyası serbest kalınca "
                                         "\"<\" düğmesiyle numarayı yeniden alın."),
                          kv::core::MsgButtons::Ok);
    MyButton5->setFocus();
    return true;
}

void EntryWindow::kaydet()
{
    // The order matters: the number is checked before anything is derived, and the keys are
    // derived before the required check, so the derived members are updated even when the save
    // stops at an empty box.
    if (numberMissing())
        return;

    // 1-2: barcode, due date.
    Command1();
    cmdCalc();

    kv::data::NewDocument doc;
    doc.siraNo = Text1->text().toLongLong();
    doc.entryDate = ilk1s->date();
    doc.documentDate = ilk2s->date();
    doc.eki = Text3->text();
    doc.counterparty = Text4->text();
    doc.ozu = Text5->text();
    doc.no = Text7->text();
    doc.department = Text8->text();
    doc.kind = Text9->text();
    doc.muamele = Text10->text();
    doc.personel = Text11->text();
    doc.period = txtYear->currentText();
    doc.time = TxtSaat->text();
    doc.archiveRef = Text12->text();
    // Only an incoming document carries the due period and the due date; the outgoing document
    // leaves both unset.
    if (incoming()) {
        doc.vade = txtValue->text();
        doc.vadeGunu = txtErg->text();
    }

    // 3-6: month, date keys, archive number.
    const kv::data::DerivedKeys keys = kv::data::deriveKeys(doc);
    txtMonth = keys.month;
    tarih2txt = keys.entryKey;
    tarih3txt = keys.documentKey;
    if (incoming())
        tarih4txt = keys.dueKey;
    txtArsivNo = keys.archiveNo;

    // 7: required fields, in their order: the first empty one is named and gets the focus.
    if (const auto missing = kv::core::firstMissingField([this](RequiredField f) { return textOf(f); })) {
        m_ctx.prompter().show(kv::core::MsgIcon::Warning, QStringLiteral("Dikkat!!"), missingMessage(m_direction, *missing),
                              kv::core::MsgButtons::Ok);
        boxOf(*missing)->setFocus();
        return;
    }

    // 8: the row and the counter, together.
    const kv::data::DbError err = kv::data::saveNewDocument(m_db, m_direction, doc);
    if (err.isDuplicate()) {
        m_ctx.prompter().show(kv::core::MsgIcon::Information, QStringLiteral("Bilgi"),
                              QStringLiteral("BU EVRAK KAYITLARDA MEVCUT..."), kv::core::MsgButtons::Ok);
        return;
    }
    if (!err.ok())
        return; // an engine error, shown once by the database layer; every box keeps its value

    // 9-11.
    const bool again = m_ctx.prompter().askYesNo(kv::core::MsgIcon::Question,
                                                 QString::fromUtf8(kv::core::directionTable(m_direction).savedTitle),
                                                 QStringLiteral("Evrak Kaydedildi. Yeni Evrak Kaydı Yapmak İstiyor musunuz?"));
    if (!again) {
        close();
        return;
    }
    clearForNextDocument();
}

void EntryWindow::clearForNextDocument()
{
    // The boxes are reset to their values at construction: Text3 and Text10 to a single space, the
    // dates and time to now, while the staff box, the archive reference and the period are kept.
    const QDateTime now = m_ctx.clock().now();
    ilk1s->setDate(now.date());
    Text3->setText(QStringLiteral(" "));
    Text4->setText({});
    Text5->setText({});
    ilk2s->setDate(now.date());
    Text7->clear();
    Text8->setText({});
    Text9->clear();
    Text10->setText(QStringLiteral(" "));
    if (incoming()) {
        txtValue->setText(QStringLiteral("0"));
        // Incoming documents clear the derived archive number, while outgoing ones reset the
        // barcode text to a single space.
        txtArsivNo.clear();
    } else {
        Text14 = QStringLiteral(" ");
    }
    TxtSaat->setText(timeText(now));
    // activate() proposes the next number, and the signal tells listeners that the document list
    // for this direction has changed.
    activate();
    emit documentListChanged(m_direction);
}

kv::core::LabelValues EntryWindow::labelValues() const
{
    // The barcode comes from Text14, so Command1() must run before this; printLabel() does so.
    kv::core::LabelValues r;
    r.direction = m_direction;
    r.institution = txtKurum_ismi;
    r.counterparty = Text4->text();
    r.sequenceNo = Text1->text();
    r.entryDate = kv::core::dateText(ilk1s->date());
    r.entryTime = TxtSaat->text();
    r.summary = Text5->text();
    r.department = Text8->text();
    r.attachments = Text3->text();
    r.kind = Text9->text();
    r.barcode = Text14;
    if (kv::core::isIncoming(m_direction))
        r.documentLine = Text7->text() + QStringLiteral(" - ") + kv::core::dateText(ilk2s->date());
    return r;
}

void EntryWindow::printLabel()
{
    // The barcode and due date are brought up to date first, so the label shows the current boxes.
    Command1();
    cmdCalc();
    m_ctx.children(this).openModal(m_ctx.extensions().printBarcodeLabel(labelValues(), this));
}

void EntryWindow::openArchive()
{
    // Like a save, the archive window needs a number to file under.
    if (numberMissing())
        return;
    // The month, the date keys and the archive number as a save derives them, then the archive
    // window with this document's values.
    const kv::core::ArchiveOpening opening =
        kv::core::documentArchiveOpening(m_direction, txtYear->currentText(), ilk1s->date(), Text1->text().toLongLong());
    txtMonth = opening.txtMonth;
    tarih2txt = kv::core::dateKey(ilk1s->date());
    tarih3txt = kv::core::dateKey(ilk2s->date());
    txtArsivNo = opening.txtArsivNo;
    // Returning from a window of the program activates this one again.
    m_ctx.children(this).openModal(m_ctx.extensions().openArchive(opening, this), [this] { activate(); });
}

void EntryWindow::openPickList(Lookup list)
{
    // Returning from a window of the program activates this one again.
    openDocumentPickList(m_ctx, list, incoming() ? PickCaller::IncomingEntry : PickCaller::OutgoingEntry, m_direction,
                         this, [this] { activate(); });
}

void EntryWindow::setPickedText(Lookup list, const QString& text)
{
    // putPickedText picks the box among these four by the list the pick came from.
    putPickedText({Text5, Text4, Text8, Text9}, list, text);
}

} // namespace kv::registration
