#include "MessageDialog.h"

#include "AccessibleRole.h"
#include "FixedWindowState.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace {
constexpr int kMargin = 12;
constexpr int kButtonWidth = 75;
// How long the box keeps checking its place after it is shown: long enough for the window
// manager to frame it, too short for a user to have moved it.
constexpr int kSettleStepMs = 25;
constexpr int kSettleSteps = 16;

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

// The widest line the text takes when wrapped at word boundaries to the given width. A word
// wider than that cannot be broken, and the box widens to it rather than cut it.
int wrappedWidth(const QFontMetrics &metrics, const QString &text, int limit)
{
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, limit, 1 << 20), Qt::TextWordWrap | Qt::AlignLeft, text);
    if (bounds.width() > limit)
        return bounds.width() + 1;
    return std::min(limit, bounds.width() + 1);
}
} // namespace

MessageDialog::MessageDialog(const QString &title, const QString &text, TMessageIcon icon,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , text_(new QLabel(text, this))
    , ok_(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    KeepFixedWindowState(this);
    SetAccessibleRole(this, QAccessible::AlertMessage);
    setFont(QApplication::font("QMessageBox"));

    text_->setObjectName(QStringLiteral("MessageText"));
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::NoTextInteraction);
    const int limit = targetScreen(parent)->geometry().width() / 2;
    const QFontMetrics metrics(font());
    if (metrics.horizontalAdvance(text) > limit) {
        text_->setWordWrap(true);
        text_->setFixedWidth(wrappedWidth(metrics, text, limit));
    }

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

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kMargin);
    column->addLayout(textRow);
    column->addWidget(ok_, 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);
    ok_->setFocus();
}

void MessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Until the window manager has framed the box its frame is unknown; the main window's frame
    // is the best guess.
    CentreOnScreen(parentWidget() ? frameMargins(*parentWidget()) : QMargins());
    settleSteps_ = 0;
    settle_.start(kSettleStepMs, this);
}

void MessageDialog::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != settle_.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    if (!isVisible()) {
        settle_.stop();
        return;
    }
    // The real frame becomes known some time after mapping, and not always before the first
    // paint, so the place is checked for a short while. A frame of nothing means the window
    // manager has not framed the box yet, or there is none and the guess of none was right.
    const QMargins frame = frameMargins(*this);
    if (!frame.isNull())
        CentreOnScreen(frame);
    if (++settleSteps_ == kSettleSteps)
        settle_.stop();
}

void MessageDialog::CentreOnScreen(const QMargins &frame)
{
    const QRect screen = targetScreen(parentWidget())->geometry();
    const QSize outer = size().grownBy(frame);
    // Not screen.center(): on an even-sized screen that is the pixel left of and above the middle.
    const QPoint corner = screen.topLeft() + QPoint((screen.width() - outer.width()) / 2,
                                                    (screen.height() - outer.height()) / 2);
    const QPoint client = corner + QPoint(frame.left(), frame.top());
    if (geometry().topLeft() != client)
        setGeometry(QRect(client, size()));
}
