#include "form/MessageDialog.h"

#include "controls/AccessibleRole.h"
#include "form/BoxCaption.h"
#include "platform/FinalFrame.h"
#include "platform/FixedWindowState.h"
#include "platform/OwnedWindowState.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace {
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;

// A fixed dialog frame: a caption with the close button alone, no minimise or maximise. Where
// the program draws the frame it asks the window system for none, and no button hint goes with
// that: Qt takes one as a request for a frame.
Qt::WindowFlags boxFlags()
{
    if (WindowFrame::DrawnByProgram())
        return Qt::Dialog | Qt::FramelessWindowHint;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

QScreen *targetScreen(const QWidget *parent)
{
    if (parent && parent->screen())
        return parent->screen();
    return QGuiApplication::primaryScreen();
}

// The window manager's frame around a top-level widget, as far as Qt knows it yet.
QMargins frameMargins(const QWidget &window)
{
    const QRect client = window.geometry();
    const QRect outer = window.frameGeometry();
    return {client.left() - outer.left(), client.top() - outer.top(),
            outer.right() - client.right(), outer.bottom() - client.bottom()};
}

// The lines of a text as a message box breaks it: at blanks only, so that a web address, a path
// or a hyphenated word stays whole and a no-break space holds; each line takes as many words as
// fit in the width, and a word wider than that stands on a line of its own. Qt's own word wrap
// would also break after slashes and hyphens. The blanks at a break are dropped.
QStringList wrapAtBlanks(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        const qsizetype size = paragraph.size();
        const auto wordEnd = [&](qsizetype from) {
            while (from < size && paragraph[from] != u' ')
                ++from;
            return from;
        };
        // Blanks that open a paragraph belong to its first line.
        qsizetype start = 0;
        while (start < size && paragraph[start] == u' ')
            ++start;
        qsizetype end = wordEnd(start);
        QString line = paragraph.left(end);
        while (end < size) {
            qsizetype next = end;
            while (next < size && paragraph[next] == u' ')
                ++next;
            if (next == size)
                break;
            const qsizetype nextEnd = wordEnd(next);
            const QString longer = line + paragraph.mid(end, nextEnd - end);
            if (metrics.horizontalAdvance(longer) <= width) {
                line = longer;
            } else {
                lines << line;
                line = paragraph.mid(next, nextEnd - next);
            }
            end = nextEnd;
        }
        lines << line;
    }
    return lines;
}

// How far the glyphs reach beyond the lines' advance and the font's ascent and descent, as
// italic and script faces do: room the label must leave so that no ink is cut.
QMargins inkOverhang(const QFontMetricsF &metrics, const QStringList &lines)
{
    qreal left = 0, top = 0, right = 0, bottom = 0;
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        const QRectF ink = metrics.boundingRect(line);
        left = std::max(left, -ink.left());
        right = std::max(right, ink.right() - metrics.horizontalAdvance(line));
        top = std::max(top, -ink.top() - metrics.ascent());
        bottom = std::max(bottom, ink.bottom() - metrics.descent());
    }
    return {int(std::ceil(left)), int(std::ceil(top)), int(std::ceil(right)),
            int(std::ceil(bottom))};
}
} // namespace

MessageDialog::MessageDialog(const QString &title, const QString &text, TMessageIcon icon,
                             QWidget *parent)
    : QDialog(parent, boxFlags())
    , message_(text)
    , text_(new QLabel(this))
    , ok_(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    KeepFixedWindowState(this);
    KeepShownWithOwner(this);
    SetAccessibleRole(this, QAccessible::AlertMessage);
    setFont(QApplication::font("QMessageBox"));

    text_->setObjectName(QStringLiteral("MessageText"));
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::NoTextInteraction);
    const QFontMetricsF metrics(text_->font());
    const QStringList lines =
        wrapAtBlanks(text, metrics, targetScreen(parent)->geometry().width() / 2);
    text_->setText(lines.join(u'\n'));
    text_->setContentsMargins(inkOverhang(metrics, lines));
    // A screen reader reads the message as written, not as broken into lines.
    text_->setAccessibleName(text);

    ok_->setObjectName(QStringLiteral("OkButton"));
    ok_->setDefault(true);
    ok_->setMinimumWidth(kButtonWidth);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto *textRow = new QHBoxLayout;
    textRow->setSpacing(kMargin);
    if (icon == TMessageIcon::Error) {
        auto *picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("MessageIcon"));
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size));
        picture->setAlignment(Qt::AlignTop);
        textRow->addWidget(picture);
    }
    textRow->addWidget(text_);

    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setSizeConstraint(QLayout::SetFixedSize);
    if (WindowFrame::DrawnByProgram())
        frame->addWidget(new BoxCaption(this));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kMargin);
    column->addLayout(textRow);
    column->addWidget(ok_, 0, Qt::AlignHCenter);
    frame->addLayout(column);
    ok_->setFocus();
}

void MessageDialog::done(int result)
{
    AwaitFramesDone(this);
    QDialog::done(result);
}

void MessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The box is not mapped yet. Where a window manager will frame it, the frame is not known
    // until the manager says so; until then the parent's frame is the best guess, and the box
    // takes its place for good when the answer comes (nativeEvent). Elsewhere the frame Qt knows
    // now is all there will be: offscreen's own, or none without a window manager.
    if (!WindowFrame::Reported()) {
        CentreOnScreen(frameMargins(*this));
        return;
    }
    if (const auto frame = WindowFrame::Of(*windowHandle())) {
        CentreOnScreen(*frame);
        return;
    }
    awaitingFrame_ = true;
    CentreOnScreen(parentWidget() ? frameMargins(*parentWidget()) : QMargins());
}

bool MessageDialog::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    // Placed once, by the first frame the window manager reports: a box the user has moved since
    // stays where the user put it.
    if (awaitingFrame_ && WindowFrame::ChangedIn(eventType, message, *windowHandle())) {
        if (const auto frame = WindowFrame::Of(*windowHandle())) {
            awaitingFrame_ = false;
            CentreOnScreen(*frame);
        }
    }
    return QDialog::nativeEvent(eventType, message, result);
}

void MessageDialog::CentreOnScreen(const QMargins &frame)
{
    const QRect screen = targetScreen(parentWidget())->geometry();
    // The layout's fixed size, not size(): until the window system has caught up with the
    // requests made so far, size() may hold one it reported for an earlier configuration.
    const QSize box = minimumSize();
    const QSize outer = box.grownBy(frame);
    // Not screen.center(): on an even-sized screen that is the pixel left of and above the middle.
    const QPoint corner = screen.topLeft() + QPoint((screen.width() - outer.width()) / 2,
                                                    (screen.height() - outer.height()) / 2);
    setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), box));
}
