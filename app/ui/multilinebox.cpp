/*
 * MultiLineBox fixes its height to a given number of text lines, keeps LF line breaks internally,
 * hands out CR LF from text(), and accepts CR LF, CR or LF in setText.
 */
#include "ui/multilinebox.h"

#include <QFontMetrics>

namespace kv::ui {

MultiLineBox::MultiLineBox(QWidget* parent, int lines) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const QFontMetrics fm(font());
    // Example: 3 lines of 16 px, a frame of 1 and a margin of 4 give 48 + 2 + 8 = 58 px.
    setFixedHeight(fm.lineSpacing() * lines + 2 * frameWidth() + int(document()->documentMargin() * 2));
}

QString MultiLineBox::text() const
{
    QString t = toPlainText();
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

void MultiLineBox::setText(const QString& text)
{
    QString t = text;
    // CR LF becomes LF first, so it is not turned into two breaks when lone CRs are converted
    // next.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(t);
}

} // namespace kv::ui
